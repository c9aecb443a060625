#pragma once

#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The keyboard as the windows' tests drive it: keys to whatever has the focus, Tab until a
// control is reached, and every push button pressed by Enter.
namespace gui::testing {

// A key to whatever has the focus, as the keyboard delivers it; fails the test without a focus.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, k, modifiers);
}

// Tab until the focus is on what `reached` accepts; fails the test after `limit` Tabs (more than
// a round through the window).
template <typename Reached>
void tabTo(Reached reached, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
        if (QApplication::focusWidget() && reached(QApplication::focusWidget()))
            return;
        key(Qt::Key_Tab);
        if (QTest::currentTestFailed())
            return;
    }
    QFAIL("Tab did not reach the control");
}

// Every push button in window, at least `atLeast` of them, is pressed by Return and by the
// keypad's Enter as by Space.
inline void everyButtonPressesOnEnter(QWidget* window, int atLeast) {
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    QVERIFY(buttons.size() >= atLeast);
    for (QPushButton* b : buttons) {
        QSignalSpy clicked(b, &QPushButton::clicked);
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        // A button that starts a sound holds the second press until the sound has ended.
        QTRY_VERIFY2(clicked.count() == 2, qPrintable(b->objectName()));
    }
}

}  // namespace gui::testing
