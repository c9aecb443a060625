/*
 * Takes controls out of the pupil's reach while a task is open and puts them back afterwards.
 * TaskLocks notes a control's state before changing it, marks it with dynamic properties, and
 * undoes the changes in releaseAll(). The other parts go by those properties: the accessibility
 * factory gives marked sliders and text fields interfaces that set nothing, and an event filter
 * hides a control again when it is shown. Qt caches accessible interfaces, so lock() and
 * releaseAll() drop the cached one after changing the mark.
 */
#include "app/task_locks.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

namespace app {
namespace {

constexpr const char* kLockedProperty = "hsLockedByTask";
constexpr const char* kHiddenProperty = "hsHiddenByTask";

// A locked slider as a screen reader sees it: its value read as ever, but not set.
class LockedSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit LockedSlider(QAbstractSlider* slider)
        : QAccessibleWidget(slider, qobject_cast<QScrollBar*>(slider) != nullptr
                                        ? QAccessible::ScrollBar
                                        : QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the value interface lies at another address than
        // the object's start, and a void* carries no type to correct it.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

  private:
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(widget()); }
};

// A locked text field as a screen reader sees it: its text read, but no text interface that
// would let it be edited (Qt's own edits a read-only field).
class LockedField final : public QAccessibleWidget {
  public:
    explicit LockedField(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return static_cast<QLineEdit*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }
};

// Null sends Qt on to its other factories, so unlocked controls, and locked ones of other kinds,
// keep their usual interface. That lets the factory stay installed after a task is closed.
QAccessibleInterface* lockedControlFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->property(kLockedProperty).toBool())
        return nullptr;
    if (auto* slider = qobject_cast<QAbstractSlider*>(object))
        return new LockedSlider(slider);
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new LockedField(field);
    return nullptr;
}

class KeepHidden final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            watched->property(kHiddenProperty).toBool())
            static_cast<QWidget*>(watched)->hide();
        // The Show event still goes on to the control; the filter adds the hiding and swallows
        // nothing.
        return false;
    }
};

void forgetAccessibleInterface(QWidget& control) {
    if (qobject_cast<QAbstractSlider*>(&control) == nullptr &&
        qobject_cast<QLineEdit*>(&control) == nullptr)
        return;
    // The query makes an interface if there is none yet. Once it is deleted, the next query asks
    // the factory again, which reads the lock property as it stands then, so the property must be
    // changed before this call.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void TaskLocks::remember(QWidget& control) {
    // The first record wins. A control both locked and hidden would otherwise be recorded a second
    // time in its locked state, and releaseAll() would leave it locked.
    for (const Before& b : before_) {
        if (b.control == &control)
            return;
    }
    bool readOnly = false;
    if (const auto* edit = qobject_cast<QLineEdit*>(&control))
        readOnly = edit->isReadOnly();
    // isHidden() is the control's own setting, while isVisible() is also false when its window is
    // not shown yet; going by that, releaseAll() would hide the control for good.
    before_.push_back({&control, control.isEnabled(), !control.isHidden(), readOnly,
                       control.toolTip(), control.accessibleDescription()});
}

void TaskLocks::lock(QWidget& control, const QString& why) {
    static const bool installed = [] {
        QAccessible::installFactory(lockedControlFactory);
        return true;
    }();
    (void)installed;
    remember(control);
    control.setProperty(kLockedProperty, true);
    control.setEnabled(false);
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setReadOnly(true);
    control.setToolTip(why);
    control.setAccessibleDescription(why);
    // An interface made before the lock would go on setting values: made afresh from now on.
    forgetAccessibleInterface(control);
}

void TaskLocks::hide(QWidget& control) {
    remember(control);
    if (!keepHidden_)
        keepHidden_ = std::make_unique<KeepHidden>();
    control.setProperty(kLockedProperty, true);
    control.setProperty(kHiddenProperty, true);
    control.installEventFilter(keepHidden_.get());
    control.setEnabled(false);
    control.hide();
}

void TaskLocks::releaseAll() {
    for (const Before& b : before_) {
        if (b.control == nullptr)
            continue;
        QWidget& control = *b.control;
        // The marks and the filter go first: with them in place setVisible(true) would set off the
        // filter and hide the control again, and the next accessible interface would be a locked
        // one.
        control.setProperty(kLockedProperty, QVariant());
        control.setProperty(kHiddenProperty, QVariant());
        if (keepHidden_)
            control.removeEventFilter(keepHidden_.get());
        control.setEnabled(b.enabled);
        control.setVisible(b.visible);
        if (auto* edit = qobject_cast<QLineEdit*>(&control))
            edit->setReadOnly(b.readOnly);
        control.setToolTip(b.toolTip);
        control.setAccessibleDescription(b.description);
        forgetAccessibleInterface(control);
    }
    // With the list empty a second call, such as the destructor's, changes nothing.
    before_.clear();
}

// True for a hidden control as well, since hide() sets the same property.
bool isLockedControl(const QWidget& control) {
    return control.property(kLockedProperty).toBool();
}

}  // namespace app
