// The shared window kit: the widget helpers, the message box and its recorder, the keyboard scroll
// bar and the soak tests' engine, each against what the windows and their tests rely on.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/keyboard_scroll_bar.h"
#include "gui/look.h"
#include "gui/messages.h"
#include "gui/no_sound_note.h"
#include "gui/testing/find_child.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/pixels.h"
#include "gui/testing/posted_events.h"
#include "gui/testing/soak.h"
#include "gui/widgets.h"

namespace {

// Runs `act` on the application's modal widget once one is up (polling, as a modal exec() only
// returns to the caller when it is closed). Gives up after two seconds.
void whenModal(std::function<void(QWidget*)> act) {
    // The timer belongs to the application, not to this function, since whenModal returns before
    // the box is up. The caller arms it first and then makes the call that blocks; the ticks
    // arrive through the event loop which that call runs.
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    // The lambda keeps its own copy of act, as the parameter is gone by the first tick, and counts
    // through a shared pointer because a lambda that is not mutable cannot change what it captured
    // by value.
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Deletion waits until control is back in the event loop, so the timer, the lambda and
            // its copy of act stay alive while act runs, even though act usually closes the box.
            poll->deleteLater();
            act(modal);
        } else if (++*tries > 200) {
            // Ticks come every 10 ms, so the 201st, after about two seconds, ends the polling. act
            // has then not run and nothing reports it here; a caller has to check something that
            // act sets, as messageBox does with wasOpenWhenClosed.
            poll->deleteLater();
        }
    });
    poll->start(10);
}

}  // namespace

// QTest runs each private slot that returns nothing and takes no arguments as a test, first
// calling the slot of the same name with _data, if there is one, for its rows. The static helpers
// among the slots take arguments, so they are not run as tests.
class KitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    // ------------------------------------------------------------------ widgets

    void centredLeftTiesToEven_data() {
        // The left edge is x - width / 2 with halves rounded to the even neighbour. Whole-number
        // division would not do: for x 100 and width 27 it gives 100 - 13 = 87, where 86.5 has to
        // become 86, and for x 0 and width 3 it gives -1 instead of -2.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::newRow("even width") << 100 << 26 << 87;
        QTest::newRow("87.5 ties up to 88") << 100 << 25 << 88;
        QTest::newRow("86.5 ties down to 86") << 100 << 27 << 86;
        QTest::newRow("-0.5 ties to 0") << 0 << 1 << 0;
        QTest::newRow("-1.5 ties to -2") << 0 << 3 << -2;
        QTest::newRow("no width") << 5 << 0 << 5;
    }
    void centredLeftTiesToEven() {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(int, left);
        QCOMPARE(gui::centredLeft(x, width), left);
    }

    void labelsFitTheirCaptions() {
        // The parent has no layout and is never shown, so the label's size comes from the helpers
        // alone. After each change of caption or font size it must equal the size hint again,
        // while the position stays.
        QWidget parent;
        QLabel* label = gui::makeLabel(&parent, QStringLiteral("Label1"), QStringLiteral("Kort"),
                                       {12, 34}, gui::style::font(13, true), gui::style::kRed);
        QCOMPARE(gui::testing::findOrFail<QLabel>(&parent, QStringLiteral("Label1")), label);
        QCOMPARE(label->text(), QStringLiteral("Kort"));
        QCOMPARE(label->pos(), QPoint(12, 34));
        QCOMPARE(label->font().pixelSize(), 13);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), gui::style::kRed);
        QCOMPARE(label->size(), label->sizeHint());

        const int shortWidth = label->width();
        gui::setCaption(label, QStringLiteral("En meget længere tekst"));
        QVERIFY(label->width() > shortWidth);
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->pos(), QPoint(12, 34));

        // Measured again after the caption has changed, so that the next comparison is between two
        // font sizes of the same text.
        const int smallWidth = label->width();
        gui::setCaptionPixels(label, 19);
        QCOMPARE(label->font().pixelSize(), 19);
        QVERIFY(label->font().bold());  // only the size changes
        QVERIFY(label->width() > smallWidth);
        QCOMPARE(label->size(), label->sizeHint());

        gui::setTextColour(label, gui::style::kWindowText);
        QCOMPARE(label->palette().color(QPalette::WindowText), gui::style::kWindowText);
    }

    void buttonsStandWhereTheyAreLaidOut() {
        QWidget parent;
        QPushButton* button = gui::makeButton(&parent, QStringLiteral("knap"),
                                              QStringLiteral("SPIL!"), QRect(10, 20, 91, 17));
        QCOMPARE(button->objectName(), QStringLiteral("knap"));
        QCOMPARE(button->text(), QStringLiteral("SPIL!"));
        // A push button keeps the exact rectangle it was given, whatever its caption would need;
        // the radio button below gets only a position and takes its size from its size hint.
        QCOMPARE(button->geometry(), QRect(10, 20, 91, 17));
        QRadioButton* radio = gui::makeRadioButton(&parent, QStringLiteral("rb"),
                                                   QStringLiteral("Vis noget"), {32, 88});
        QCOMPARE(radio->objectName(), QStringLiteral("rb"));
        QCOMPARE(radio->pos(), QPoint(32, 88));
        QCOMPARE(radio->size(), radio->sizeHint());
    }

    // The note that no sound device was found: once per run, under the laid-out area of the
    // window, which grows by its height; no control moves or is covered, and nothing is modal.
    void noSoundNoteUnderTheLaidOutArea() {
        QWidget window;
        // The button's bottom edge, 170 + 30 = 200, is the window's own. A note 20 high must
        // therefore lie at y = 200, and the window must grow to 220 for it to be seen without
        // covering the button.
        window.setFixedSize(300, 200);
        auto* bottom = gui::makeButton(&window, QStringLiteral("bottom"), QStringLiteral("OK"),
                                       QRect(10, 170, 280, 30));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(gui::mainWindowForNote(), &window);

        QVERIFY(gui::showNoSoundNoteOnce(&window));
        auto* note = window.findChild<QLabel*>(QStringLiteral("noSoundNote"));
        QVERIFY(note);
        QCOMPARE(
            note->text(),
            QStringLiteral("Der blev ikke fundet nogen lydenhed, så programmet kører uden lyd."));
        QVERIFY(note->isVisible());
        QCOMPARE(window.size(), QSize(300, 220));
        // Equal minimum and maximum sizes mean that the window is still of fixed size after it has
        // grown.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(note->geometry(), QRect(0, 200, 300, 20));
        QCOMPARE(bottom->geometry(), QRect(10, 170, 280, 30));
        QVERIFY(!note->geometry().intersects(bottom->geometry()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // Once per run.
        QVERIFY(!gui::showNoSoundNoteOnce(&window));
        // The refused second call must leave no trace: still one label of that name, and no
        // further 20 pixels on the window.
        QCOMPARE(window.findChildren<QLabel*>(QStringLiteral("noSoundNote")).size(), 1);
        QCOMPARE(window.size(), QSize(300, 220));
    }

    // Enter and Return press a focused push button, a text button and a picture button alike,
    // once per press of the key; Space still does. Nothing else reacts to them.
    void enterPressesTheFocusedPushButton_data() {
        // The expected presses are those of a push button. The radio button's answer is not in the
        // table; the test derives it from the key.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Enter on the keypad")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Ctrl+Return")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << 0;
    }
    void enterPressesTheFocusedPushButton() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, presses);
        QWidget window;
        QPushButton* text = gui::makeButton(&window, QStringLiteral("tekst"),
                                            QStringLiteral("Trompet"), QRect(8, 8, 75, 17));
        QPushButton* picture =
            gui::makeButton(&window, QStringLiteral("billede"), QString(), QRect(8, 32, 64, 48));
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::red);
        picture->setIcon(QIcon(pixmap));
        QRadioButton* radio =
            gui::makeRadioButton(&window, QStringLiteral("rb"), QStringLiteral("En"), {8, 88});
        // Called once, on the window and with both buttons already in place; the test says nothing
        // of buttons added afterwards.
        gui::pressButtonsOnEnter(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (QPushButton* button : {text, picture}) {
            // Counted afresh for each button, so a key that pressed one button twice and the other
            // not at all could not pass.
            int clicks = 0;
            QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
            button->setFocus();
            QTest::keyClick(button, Qt::Key(key), modifiers);
            QCOMPARE(clicks, presses);
        }
        radio->setFocus();
        QTest::keyClick(radio, Qt::Key(key), modifiers);
        // The radio button starts unchecked, so being checked shows that the key acted on it.
        // Space alone may do that; Return and Enter must leave it as it was.
        QCOMPARE(radio->isChecked(), key == Qt::Key_Space);
    }

    // A held Enter presses once; a disabled button is not pressed at all.
    void enterRepeatsAndDisabledButtonsPressNothing() {
        QWidget window;
        QPushButton* button = gui::makeButton(&window, QStringLiteral("knap"),
                                              QStringLiteral("SPIL!"), QRect(8, 8, 75, 17));
        gui::pressButtonsOnEnter(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        button->setFocus();
        // The last argument marks the event as an auto-repeat, which keyClick does not offer, so
        // the event is built by hand and sent straight to the button. The first press of the held
        // key is not sent, hence 0 clicks and not 1.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(button, &held);
        QCOMPARE(clicks, 0);
        // The same counter goes on, so it must still be 0 after a real Return on the disabled
        // button.
        button->setEnabled(false);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks, 0);
    }

    // The classic group box: the caption stands in from the left edge, the etched frame line
    // runs through its middle and stops short of it on both sides, and below the line the frame
    // keeps to the box's edges, so controls laid out from 16 px down stay clear of it.
    void groupBoxFrameRunsThroughTheCaptionsMiddle_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        // The first caption leaves room for the line on both sides. The second is there for the
        // case where little or nothing of the line is left to the right of it.
        QTest::newRow("Toner/melodi") << QStringLiteral("Toner/melodi") << QSize(320, 160);
        QTest::newRow("a caption as wide as the box")
            << QStringLiteral("Partialtoner - grundtone/overtoner") << QSize(150, 60);
    }
    void groupBoxFrameRunsThroughTheCaptionsMiddle() {
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QWidget window;
        // groupBoxFramePixels tells the frame from the background only by the palette's Window
        // colour, so the colours are set before anything is measured.
        gui::applyWindowPalette(&window);
        window.setFont(gui::style::font(gui::style::kDefaultPixels));
        auto* box = new QGroupBox(caption, &window);
        box->setAutoFillBackground(true);
        box->setGeometry(QRect(QPoint(16, 48), size));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect text = gui::testing::groupBoxCaptionRect(*box);
        const std::vector<QPoint> frame = gui::testing::groupBoxFramePixels(*box);
        QVERIFY(!frame.empty());
        // The stretch that must stay free of frame pixels: the caption's rectangle widened by the
        // gap to the left and right, in the box's own coordinates. It can begin left of 0 when the
        // caption starts close to the edge.
        const QRect open =
            text.adjusted(-gui::style::kGroupBoxCaptionGap, 0, gui::style::kGroupBoxCaptionGap, 0);
        int lineLeftOfCaption = 0;
        int lineRightOfCaption = 0;
        // Each frame pixel must lie outside the opening, not above row 6, and on one of the four
        // edges, each two pixels thick. For the 320 x 160 box these are rows 6 and 7, rows 158 and
        // 159, columns 0 and 1, and columns 318 and 319.
        for (const QPoint& p : frame) {
            QVERIFY2(!open.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            QVERIFY2(p.y() >= 6, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            const bool edge =
                p.y() <= 7 || p.y() >= size.height() - 2 || p.x() <= 1 || p.x() >= size.width() - 2;
            QVERIFY2(edge, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            // Only the upper of the line's two rows is counted, so each column adds at most one
            // and the totals are widths in pixels.
            if (p.y() == 6) {
                lineLeftOfCaption += p.x() < open.left() ? 1 : 0;
                lineRightOfCaption += p.x() > open.right() ? 1 : 0;
            }
        }
        // The line has to be unbroken from the edge to the opening: columns 0 to open.left() - 1
        // are open.left() pixels. With an opening that starts at or before the edge, none are
        // expected.
        QCOMPARE(lineLeftOfCaption, std::max(open.left(), 0));
        // right() is the last column inside the rectangle, so right() + 1 is the first one past
        // the caption. The right part of the line is asked for only if that column lies before the
        // two of the right edge.
        if (text.right() + 1 < size.width() - 2)
            QVERIFY(lineRightOfCaption > 0);
        // The caption is drawn where the style says, its middle on the line.
        QVERIFY(text.top() <= 6 && text.bottom() >= 7);
        // A gap in the line does not prove that the caption was painted. More than ten dark pixels
        // inside its rectangle do, whatever the font's exact shapes.
        const QImage alone = gui::testing::groupBoxAlone(*box);
        QVERIFY(gui::testing::countPixels(alone.copy(text), gui::testing::isDark) > 10);
        // The indent can be held to only when the caption fits with that much room on both sides;
        // for a wider caption its left edge is left unchecked.
        if (size.width() > text.width() + 2 * gui::style::kGroupBoxCaptionIndent)
            QCOMPARE(text.left(), gui::style::kGroupBoxCaptionIndent);
    }

    void timersAreMadeStopped() {
        // Finding a timer by name under the owner shows that it is the owner's child and so is
        // deleted with it. Without the last argument a timer repeats; with true it fires once.
        QObject owner;
        QTimer* tick = gui::makeTimer(&owner, QStringLiteral("Timer1"), 200);
        QTimer* once = gui::makeTimer(&owner, QStringLiteral("Timer2"), 50, true);
        QCOMPARE(owner.findChild<QTimer*>(QStringLiteral("Timer1")), tick);
        QCOMPARE(tick->interval(), 200);
        QVERIFY(!tick->isSingleShot());
        QVERIFY(!tick->isActive());
        QCOMPARE(once->interval(), 50);
        QVERIFY(once->isSingleShot());
        QVERIFY(!once->isActive());
    }

    void windowPalette() {
        QWidget window;
        gui::applyWindowPalette(&window);
        QCOMPARE(window.palette().color(QPalette::Window), gui::style::kButtonFace);
        QCOMPARE(window.palette().color(QPalette::Button), gui::style::kButtonFace);
        QCOMPARE(window.palette().color(QPalette::WindowText), gui::style::kWindowText);
        // A child widget paints its own background only with this set; without it the palette's
        // Window colour would not fill the widget.
        QVERIFY(window.autoFillBackground());
    }

    void decimalSeparatorFollowsTheWidgetsLocale() {
        QWidget widget;
        // The locale is set on the widget and not as the application's default, so the result
        // cannot depend on the machine that runs the test.
        widget.setLocale(QLocale(QLocale::Danish, QLocale::Denmark));
        QCOMPARE(gui::decimalSeparator(widget), std::string(","));
        widget.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(gui::decimalSeparator(widget), std::string("."));
    }

    // ------------------------------------------------------------------ messages

    // Without a recorder the pupil gets a modal box with the title, the text, no icon and one
    // OK button, and show() returns only when it has been closed.
    void messageBox() {
        QWidget window;
        window.show();
        gui::Messages messages(&window, QStringLiteral("Radadiduda1"));
        QString title;
        QString text;
        // Starts as an icon the box must not have. If the lambda never ran, the comparison with
        // NoIcon would fail and not pass by chance.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QList<QAbstractButton*> buttons;
        QWidget* parent = nullptr;
        bool wasOpenWhenClosed = false;
        // Armed before show(), which blocks until the box is closed. For the same reason the
        // lambda may hold this function's locals by reference: they are all alive while show()
        // waits.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // The buttons belong to the box, so after it has closed only the length of this list
            // is used, not what it points to.
            buttons = box->buttons();
            parent = box->parentWidget();
            wasOpenWhenClosed = box->isVisible();
            // This comes last because it ends the modal loop and lets show() return; all that is
            // to be compared has been copied from the box by then.
            box->button(QMessageBox::Ok)->click();
        });
        messages.show(QStringLiteral("Det er den eneste tone du IKKE kan flytte."));
        QVERIFY(wasOpenWhenClosed);
        QCOMPARE(title, QStringLiteral("Radadiduda1"));
        QCOMPARE(text, QStringLiteral("Det er den eneste tone du IKKE kan flytte."));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(parent, &window);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A recorder gets each message, in order, instead of the box; a null one brings the box back.
    void recorderTakesTheBoxesPlace() {
        QWidget window;
        gui::Messages messages(&window, QStringLiteral("Sonavik"));
        gui::testing::MessageRecorder recorder;
        recorder.attach(messages);
        // No whenModal is armed here: with a recorder attached, show() must return without opening
        // a box that somebody has to close.
        messages.show(QStringLiteral("en"));
        messages.show(QStringLiteral("to"));
        QCOMPARE(recorder.messages().size(), std::size_t{2});
        QCOMPARE(recorder.messages()[0].title, QStringLiteral("Sonavik"));
        QCOMPARE(recorder.messages()[0].text, QStringLiteral("en"));
        QCOMPARE(recorder.messages()[1].text, QStringLiteral("to"));
        recorder.clear();
        QVERIFY(recorder.messages().empty());

        messages.setRecorder(nullptr);
        window.show();
        bool boxShown = false;
        whenModal([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxShown = true;
                box->button(QMessageBox::Ok)->click();
            }
        });
        // The box must be back, and the recorder, emptied above, must stay empty: a message goes
        // to one of the two, not to both.
        messages.show(QStringLiteral("tre"));
        QVERIFY(boxShown);
        QVERIFY(recorder.messages().empty());
    }

    // ------------------------------------------------------------------ keyboard scroll bar

    void verticalKeys_data() {
        QTest::addColumn<int>("key");
        // For example, PageUp takes 50 to 40 by one page step, and Left takes it to 49 by a single
        // step, just as Up does.
        QTest::addColumn<int>("value");  // from 50 in 0 ... 100, steps 1 and 10
        QTest::newRow("Up") << int(Qt::Key_Up) << 49;
        QTest::newRow("Left as Up") << int(Qt::Key_Left) << 49;
        QTest::newRow("Down") << int(Qt::Key_Down) << 51;
        QTest::newRow("Right as Down") << int(Qt::Key_Right) << 51;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 40;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 60;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 100;
    }
    void verticalKeys() {
        QFETCH(int, key);
        QFETCH(int, value);
        gui::KeyboardScrollBar bar(Qt::Vertical, nullptr);
        setUp(bar);
        QTest::keyClick(&bar, static_cast<Qt::Key>(key));
        QCOMPARE(bar.value(), value);
    }

    // On a horizontal bar the thumb follows Left and Right (Qt's own bar steps the other way).
    void horizontalLeftAndRightMoveTheThumbTheirWay() {
        gui::KeyboardScrollBar bar(Qt::Horizontal, nullptr);
        setUp(bar);
        QTest::keyClick(&bar, Qt::Key_Left);
        // Checked between the keys, as one Left and one Right would cancel each other out. From 49
        // the two Rights that follow go past the start to 51.
        QCOMPARE(bar.value(), 49);
        QTest::keyClick(&bar, Qt::Key_Right);
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.value(), 51);
    }

    // Every other key of a horizontal bar answers as Qt's own does.
    void horizontalKeysAreQts_data() {
        QTest::addColumn<int>("key");
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                            Qt::Key_Home, Qt::Key_End}) {
            QTest::addRow("%s", qPrintable(QKeySequence(key).toString())) << int(key);
        }
    }
    // The expected value is not written down but taken from a plain QScrollBar given the same
    // setup and the same key, so the test follows the Qt it is built with.
    void horizontalKeysAreQts() {
        QFETCH(int, key);
        gui::KeyboardScrollBar bar(Qt::Horizontal, nullptr);
        QScrollBar qts(Qt::Horizontal);
        setUp(bar);
        setUp(qts);
        QTest::keyClick(&bar, static_cast<Qt::Key>(key));
        QTest::keyClick(&qts, static_cast<Qt::Key>(key));
        QCOMPARE(bar.value(), qts.value());
        // Two bars that both ignored the key would also agree, so the value must have left its
        // start of 50.
        QVERIFY(bar.value() != 50);
    }

    // A key that cannot move the bar raises no change.
    void keysAtAnEndRaiseNoChange() {
        gui::KeyboardScrollBar bar(Qt::Vertical, nullptr);
        setUp(bar);
        // Moved to the end before the counter is connected, since going from 50 to 0 is itself a
        // change and would be counted.
        bar.setValue(0);
        int changes = 0;
        connect(&bar, &QScrollBar::valueChanged, this, [&] { ++changes; });
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home})
            QTest::keyClick(&bar, key);
        QCOMPARE(changes, 0);
    }

    // A click gives the bar the keyboard, so the keys that follow reach it.
    void aClickGivesTheKeyboard() {
        QWidget window;
        window.resize(200, 200);
        auto* other = new QPushButton(QStringLiteral("anden"), &window);
        other->setGeometry(100, 10, 80, 25);
        auto* bar = new gui::KeyboardScrollBar(Qt::Vertical, &window);
        bar->setGeometry(10, 10, 17, 137);
        setUp(*bar);
        window.show();
        // Qt reports a focus widget only in the active window, so the test waits for activation
        // and not just for the window to be exposed.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus is put elsewhere first, so that finding it on the bar afterwards is the
        // click's doing.
        other->setFocus();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->rect().center());
        QCOMPARE(QApplication::focusWidget(), bar);
    }

    void noContextMenu() {
        QWidget window;
        auto* bar = new gui::KeyboardScrollBar(Qt::Vertical, &window);
        bar->setGeometry(10, 10, 17, 137);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool menuShown = false;
        // A menu run with exec() would keep sendEvent from returning. The timer still ticks inside
        // such a menu's loop, notes the popup and closes it, so the test fails instead of hanging.
        auto* poll = new QTimer(&window);
        connect(poll, &QTimer::timeout, this, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuShown = true;
                popup->close();
            }
        });
        poll->start(10);
        const QPoint at = bar->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &event);
        // Gives a menu that was only posted the chance to appear. The two checks then cover both
        // cases: one that the timer saw and closed, and one that is still open.
        gui::testing::handlePostedEvents();
        QVERIFY(!menuShown);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // ------------------------------------------------------------------ the soak engine

    // Actions that log their name and a detail drawn from the run.
    static std::vector<gui::testing::SoakAction> namedActions(const std::vector<int>& weights) {
        std::vector<gui::testing::SoakAction> table;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            // The index is captured by value, as the loop variable is gone when the action runs.
            // The logged detail is a further draw from the run's generator, so comparing two logs
            // compares the details as well as the choices. An entry looks like "a1 537".
            table.push_back({weights[i], [i](gui::testing::SoakRun& run) {
                                 run.log("a" + std::to_string(i) + " " +
                                         std::to_string(run.pick(1000)));
                             }});
        }
        return table;
    }
    static std::map<std::string, int> countByName(const std::vector<std::string>& log) {
        std::map<std::string, int> counts;
        for (const std::string& entry : log)
            ++counts[entry.substr(0, entry.find(' '))];
        return counts;
    }

    void soakRunReplaysItsSeed() {
        const auto logOf = [](unsigned seed) {
            gui::testing::SoakRun run(seed, 200);
            const std::string failure = run.run(namedActions({1, 2, 3}), [] { return ""; });
            // A failed run gives back its report as the only entry, so it fails the size check
            // below with 1 instead of 200.
            return failure.empty() ? run.logged() : std::vector<std::string>{failure};
        };
        const std::vector<std::string> first = logOf(5);
        QCOMPARE(first.size(), std::size_t{200});
        QVERIFY(first == logOf(5));
        QVERIFY(first != logOf(6));
    }

    void soakChoosesByWeight() {
        gui::testing::SoakRun run(3, 8000);
        // The weights add up to 4, so choose draws 0 to 3: the action of weight 0 can never be
        // taken, a1 takes 0, and a2 takes 1 to 3. Of 8000 draws a quarter, 2000, should go to a1.
        // The seed is fixed, so the counts do not vary from run to run.
        QVERIFY(run.run(namedActions({0, 1, 3}), [] { return ""; }).empty());
        const std::map<std::string, int> counts = countByName(run.logged());
        QVERIFY(!counts.contains("a0"));
        // 2000 and 6000 expected; a few per cent either way.
        QVERIFY2(counts.at("a1") > 1850 && counts.at("a1") < 2150,
                 std::to_string(counts.at("a1")).c_str());
        QCOMPARE(counts.at("a1") + counts.at("a2"), 8000);
    }

    // A favoured action takes half of the draws while it is favoured, and its weight otherwise.
    void soakFavouredActionTakesHalfTheDraws() {
        bool waiting = true;
        std::vector<gui::testing::SoakAction> table = namedActions({1, 1});
        // With weight 0 this action can be taken only through its favoured condition, which reads
        // waiting anew before each draw.
        table.push_back({0, [](gui::testing::SoakRun& run) { run.log("wait"); },
                         [&waiting] { return waiting; }});
        gui::testing::SoakRun run(11, 4000);
        QVERIFY(run.run(table,
                        [&] {
                            // Run after each action has logged its one entry, so the flag falls
                            // right after the 2000th. Entries 0 to 1999 were drawn while the
                            // action was favoured, the rest without.
                            waiting = run.logged().size() < 2000;
                            return "";
                        })
                    .empty());
        const std::vector<std::string>& log = run.logged();
        const auto waits = [&](std::size_t from, std::size_t to) {
            return std::count(log.begin() + from, log.begin() + to, "wait");
        };
        // Half of 2000 draws is 1000, and a tenth either way is allowed. The second half allows no
        // deviation, since a weight of 0 leaves nothing to chance.
        QVERIFY2(waits(0, 2000) > 900 && waits(0, 2000) < 1100,
                 std::to_string(waits(0, 2000)).c_str());
        QCOMPARE(waits(2000, 4000), 0);
    }

    // The report names the seed, the action that broke something and what, the command that
    // replays the run up to it, and every action taken; no further action is taken.
    void soakStopsAtTheFirstBrokenAction() {
        // Twenty actions are planned and the third breaks, so the report must tell the two numbers
        // apart: "3 of 20", but a replay of only 3. pick(1) can give nothing but 0, which makes
        // the log's text predictable.
        gui::testing::SoakRun run(9, 20);
        int bookkept = 0;
        const std::string failure = run.run(
            {{1, [](gui::testing::SoakRun& r) { r.log("step " + std::to_string(r.pick(1))); }}},
            [&] { return run.logged().size() == 3 ? "the third broke" : ""; }, [&] { ++bookkept; });
        QCOMPARE(QString::fromStdString(failure),
                 QStringLiteral("seed 9, action 3 of 20: the third broke\n"
                                "replay with HS_SOAK_SEEDS=9 HS_SOAK_ACTIONS=3\n"
                                "actions:\n  1 step 0\n  2 step 0\n  3 step 0"));
        QCOMPARE(run.logged().size(), std::size_t{3});
        // The bookkeeping runs before the check for what broke, so it has also been done for the
        // third action.
        QCOMPARE(bookkept, 3);
    }

    // The knobs of a longer run; the test's own values where they are unset or make no sense.
    void soakKnobs_data() {
        QTest::addColumn<QByteArray>("seeds");
        QTest::addColumn<QByteArray>("actions");
        QTest::addColumn<std::vector<unsigned>>("expectedSeeds");
        QTest::addColumn<int>("expectedActions");
        QTest::newRow("unset") << QByteArray() << QByteArray() << std::vector<unsigned>{1, 2}
                               << 600;
        QTest::newRow("set") << QByteArray("7, 8") << QByteArray("20000")
                             << std::vector<unsigned>{7, 8} << 20000;
        QTest::newRow("no count") << QByteArray("3") << QByteArray("0") << std::vector<unsigned>{3}
                                  << 600;
        QTest::newRow("negative") << QByteArray() << QByteArray("-5") << std::vector<unsigned>{1, 2}
                                  << 600;
        QTest::newRow("not a number")
            << QByteArray() << QByteArray("many") << std::vector<unsigned>{1, 2} << 600;
    }
    void soakKnobs() {
        QFETCH(QByteArray, seeds);
        QFETCH(QByteArray, actions);
        QFETCH(std::vector<unsigned>, expectedSeeds);
        QFETCH(int, expectedActions);
        // An empty value stands for an unset variable in the rows: soakSeeds looks for empty text,
        // and an empty text is not a number for soakActions. The space in "7, 8" is trimmed away
        // before conversion.
        qputenv("HS_SOAK_SEEDS", seeds);
        qputenv("HS_SOAK_ACTIONS", actions);
        // Both results are read and the variables removed before anything is checked, because a
        // failing QVERIFY or QCOMPARE returns at once and would leave them set for later tests.
        const std::vector<unsigned> gotSeeds = gui::testing::soakSeeds({1, 2});
        const int gotActions = gui::testing::soakActions(600);
        qunsetenv("HS_SOAK_SEEDS");
        qunsetenv("HS_SOAK_ACTIONS");
        QVERIFY(gotSeeds == expectedSeeds);
        QCOMPARE(gotActions, expectedActions);
    }

    // The menu bar's overflow button gets its icon only when it is drawn; it must then be
    // Fusion's, in each direction of writing.
    void overflowIconIsFusions() {
        // The factory hands over a new style that the caller owns. It serves only as the reference
        // and is not installed on the application.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QMenuBar bar;
            bar.setLayoutDirection(direction);
            // The button is a part of Qt's own menu bar and can be reached only by its internal
            // object name; the check after it fails plainly if a Qt does not have it.
            auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
            QVERIFY(overflow);
            const QIcon expected =
                fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar);
            // Two icons without a picture would compare equal below, so an empty one is ruled out
            // first.
            QVERIFY(!overflow->icon().isNull());
            // QIcon has no comparison of its own, so the icons are compared by the pixels they
            // give at 16 and then by the size they offer when asked for 64.
            QCOMPARE(overflow->icon().pixmap(16).toImage(), expected.pixmap(16).toImage());
            QCOMPARE(overflow->icon().actualSize(QSize(64, 64)),
                     expected.actualSize(QSize(64, 64)));
        }
    }

  private:
    // Takes the base class so that Qt's own bar can be given the same state. From 50 in 0 to 100 a
    // single step or a page of 10 has room both ways, so no result is cut off at an end.
    static void setUp(QScrollBar& bar) {
        bar.setRange(0, 100);
        bar.setSingleStep(1);
        bar.setPageStep(10);
        bar.setValue(50);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(KitTest)
#include "kit_test.moc"
