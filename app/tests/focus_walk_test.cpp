// Every Tab stop of both programs, in each state their windows can be in, shows that it has the
// focus: the test walks the chain with Tab as a pupil does and counts the pixels around each stop
// that change when the focus comes to it. And every stop answers Space or the arrow keys.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "harmoval/view/tform1.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

namespace {

// The smallest mark that a pupil sees: a one-pixel frame around a small control has more.
constexpr int kLeastMarkPixels = 24;
// How far around a control its mark may be drawn.
constexpr int kMarkMargin = 4;

QString describe(const QWidget* widget) {
    return QStringLiteral("%1 (%2, \"%3\")")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
             widget->accessibleName());
}

// Gives the focus to the first stop of form's chain, as the first Tab into the window does.
void focusFirstStop(QWidget& form) {
    for (QWidget* w = form.nextInFocusChain(); w != &form; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The stops, in Tab order, starting from the first one after start.
std::vector<QWidget*> tabStops(QWidget& window) {
    std::vector<QWidget*> stops;
    QWidget* first = nullptr;
    for (int i = 0; i < 400; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr)
            break;
        if (focused == first)
            break;
        if (first == nullptr)
            first = focused;
        stops.push_back(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    Q_UNUSED(window);
    return stops;
}

// The pixels around widget that differ between the window painted with and without its focus.
int markPixels(QWidget& window, QWidget* widget) {
    const QRect around = QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())
                             .adjusted(-kMarkMargin, -kMarkMargin, kMarkMargin, kMarkMargin)
                             .intersected(window.rect());
    widget->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = window.grab(around).toImage();
    widget->clearFocus();
    QApplication::processEvents();
    const QImage unfocused = window.grab(around).toImage();
    widget->setFocus(Qt::TabFocusReason);
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x)
            changed += focused.pixel(x, y) != unfocused.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

// Whether the stop answers the keyboard: buttons take Space, sliders and scroll bars the arrows,
// fields typing; a control of our own says so by taking the keys (it accepts the events).
bool answersKeys(QWidget* widget) {
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
        qobject_cast<QLineEdit*>(widget))
        return widget->isEnabled();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    for (const int key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(widget, &press);
        if (press.isAccepted())
            return true;
    }
    return false;
}

}  // namespace

class FocusWalkTest : public QObject {
    Q_OBJECT

    // Walks the chain of window in its present state: every stop marked, every stop working.
    static void walk(QWidget& window, const QString& state) {
        QApplication::processEvents();
        const std::vector<QWidget*> stops = tabStops(window);
        QVERIFY2(!stops.empty(), qPrintable(state));
        QStringList faults;
        for (QWidget* stop : stops) {
            const int pixels = markPixels(window, stop);
            if (pixels < kLeastMarkPixels)
                faults << QStringLiteral("%1: no focus mark (%2 pixels change)")
                              .arg(describe(stop))
                              .arg(pixels);
        }
        for (QWidget* stop : stops) {
            if (!answersKeys(stop))
                faults << QStringLiteral("%1: a stop that answers neither Space nor the arrows")
                              .arg(describe(stop));
        }
        for (const QString& fault : faults)
            qInfo("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1, %2 stops:\n").arg(state).arg(stops.size()) +
                            faults.join(QLatin1Char('\n'))));
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    // Each state a window can be in, from a fresh window: the arrangements, a chosen tone, the
    // compared temperament, the listening test; in Sonavik each box folded out, the vibrato's
    // second view and the window without its panel.
    void harmovalsStops_data() {
        QTest::addColumn<QString>("state");
        for (const char* state : {"kvint", "kromatisk", "valgt tone", "sammenlignet", "lyttetest"})
            QTest::newRow(state) << QString::fromUtf8(state);
    }
    void harmovalsStops() {
        QFETCH(QString, state);
        auto* form = new harmoval::TForm1;
        app::ProgramWindow window(form);
        form->addMenus(window);
        gui::testing::MessageRecorder messages;
        messages.attach(form->messages());
        form->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        auto* arrangement = form->findChild<QPushButton*>(QStringLiteral("kromkvint"));
        QTRY_COMPARE(arrangement->text(), QStringLiteral("vis i KROMATISK opstilling"));
        QWidget* walked = &window;
        if (state == QStringLiteral("kromatisk"))
            arrangement->click();
        if (state == QStringLiteral("valgt tone"))
            QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("knap21")), Qt::LeftButton);
        if (state == QStringLiteral("sammenlignet"))
            window.findChild<QMenu*>(QStringLiteral("mnuSammenlign"))->actions()[1]->trigger();
        if (state == QStringLiteral("lyttetest")) {
            window.findChild<QAction*>(QStringLiteral("actLyttetest"))->trigger();
            QDialog* test = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                    test = dialog;
            }
            QVERIFY(test != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(test));
            walked = test;
        }
        focusFirstStop(*walked);
        walk(*walked, QStringLiteral("Harmoval, ") + state);
    }

    void sonaviksStops_data() {
        QTest::addColumn<QString>("pressed");
        for (const char* button : {"", "PtStor", "IndhyldStor", "btFS", "uden Lyden"})
            QTest::newRow(*button ? button : "foldet ind") << QString::fromUtf8(button);
    }
    void sonaviksStops() {
        QFETCH(QString, pressed);
        auto* form = new sonavik::editor::SonavikWindow;
        app::ProgramWindow window(form);
        form->addMenus(window);
        gui::testing::MessageRecorder messages;
        messages.attach(form->form().messages());
        form->form().setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        if (pressed == QStringLiteral("uden Lyden"))
            form->setTonePanelShown(false);
        else if (!pressed.isEmpty())
            form->findChild<QPushButton*>(pressed)->click();
        focusFirstStop(*form);
        walk(window, QStringLiteral("Sonavik, ") + (pressed.isEmpty() ? "foldet ind" : pressed));
        if (pressed == QStringLiteral("uden Lyden"))
            form->setTonePanelShown(true);
    }
};

QTEST_MAIN(FocusWalkTest)
#include "focus_walk_test.moc"
