/*
 * Builds and adjusts the plain Qt controls of a window: labels, buttons, radio buttons and timers,
 * each made as a child of the given parent, which then owns it. The setters for colour, font and
 * caption also serve the label maker, so a label made here and one changed later are sized by the
 * same steps. Enter and Return reach push buttons through one event filter shared by the buttons
 * of a window.
 */
#include "gui/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "platform/rounding.h"

namespace gui {
namespace {

// A push button outside a dialog leaves Enter and Return to its parent; this one presses it on
// the key's press, as a dialog's buttons do. A held key's repeats do not press it again.
class EnterPressesButton final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning false lets the event go on to the button as usual; true ends it here. Only a plain
    // Enter or Return press on a push button is taken.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // The Enter key of the numeric keypad carries KeypadModifier, so that one is ignored;
        // Ctrl+Enter and the like pass through.
        if (!button || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        // Repeats are swallowed too, not passed on, or a held key would travel on to the parent.
        return true;
    }
};

}  // namespace

void setTextColour(QWidget* widget, const QColor& colour) {
    // Works on a copy, so the other colour roles stay as they are; nothing changes on the widget
    // until setPalette.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void setFontPixels(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void setCaptionPixels(QLabel* label, int pixels) {
    setFontPixels(label, pixels);
    label->adjustSize();
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at,
                  const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    setTextColour(label, colour);
    // Must follow setFont: the label is sized to its caption in the font it has at that moment.
    setCaption(label, text);
    label->move(at);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

void pressButtonsOnEnter(QWidget* window) {
    // The window owns the filter, so it lives as long as the buttons it watches.
    auto* filter = new EnterPressesButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

QRadioButton* makeRadioButton(QWidget* parent, const QString& name, const QString& text,
                              QPoint at) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->adjustSize();
    button->move(at);
    return button;
}

int centredLeft(int x, int width) {
    // A whole number minus a half: exact in long double, and the rounding ties to even.
    return static_cast<int>(platform::roundHalfEven(x - width / 2.0L));
}

void applyWindowPalette(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, style::kButtonFace);
    palette.setColor(QPalette::Button, style::kButtonFace);
    palette.setColor(QPalette::WindowText, style::kWindowText);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QTimer* makeTimer(QObject* parent, const QString& name, int intervalMs, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

std::string decimalSeparator(const QWidget& widget) {
    return widget.locale().decimalPoint().toStdString();
}

}  // namespace gui
