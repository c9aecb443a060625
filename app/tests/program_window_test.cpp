/*
 * Puts a small fixed-size form into an app::ProgramWindow and checks what passes between the two.
 * Size, title, icon and modified mark go from the form out to the window, while close requests go
 * from the window in to the form. Dropped files reach a handler through the event loop. Each test
 * that needs a window builds its own, so nothing carries over, and results that arrive later are
 * polled with the QTRY macros.
 */
#include "app/program_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "app/file_menu.h"
#include "gui/placement.h"
#include "gui/responsive_player.h"
#include "gui/testing/drop.h"
#include "gui/testing/posted_events.h"

namespace {

// A laid-out form as the programs build one: a fixed client size, a control at a given place,
// a title, and a say in whether it may close.
class Form : public QWidget {
  public:
    Form() {
        setWindowTitle(QStringLiteral("Formen"));
        setFixedSize(300, 200);
        control = new QWidget(this);
        // Four different numbers, so a swapped axis or a stray offset shows in the comparisons.
        control->setGeometry(17, 29, 40, 10);
    }
    QWidget* control;
    bool mayClose = true;
    // Counts refused requests as well as accepted ones.
    int closeRequests = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        // An event left unaccepted makes close() return false and keeps the window open.
        event->setAccepted(mayClose);
    }
};

}  // namespace

// Qt Test runs each private slot as one test; a failed QVERIFY or QCOMPARE returns from the slot
// at once.
class ProgramWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void formKeepsItsCoordinatesBelowTheBar() {
        auto* form = new Form;
        app::ProgramWindow window(form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.form(), form);
        QCOMPARE(form->control->geometry(), QRect(17, 29, 40, 10));
        QCOMPARE(form->geometry(), QRect(0, app::kMenuBarHeight, 300, 200));
        QCOMPARE(window.menuBar()->geometry(), QRect(0, 0, 300, app::kMenuBarHeight));
        // Only y shifts: the control's 29 within the form grows by the height of the bar, and x
        // stays 17.
        QCOMPARE(form->control->mapTo(&window, QPoint(0, 0)), QPoint(17, 29 + app::kMenuBarHeight));
        // A fixed form makes a fixed window.
        QCOMPARE(window.minimumSize(), QSize(300, 200 + app::kMenuBarHeight));
        QCOMPARE(window.maximumSize(), QSize(300, 200 + app::kMenuBarHeight));
    }

    void menusKeepTheirOrderWithHelpLast() {
        app::ProgramWindow window(new Form);
        QMenu* file = window.menu(QStringLiteral("&Filer"));
        // Asked for second but expected last, so menus added later must go in before it.
        QMenu* help = window.menu(QStringLiteral("&Hjælp"));
        QMenu* view = window.menu(QStringLiteral("&Vis"));
        QMenu* extra = window.menu(QStringLiteral("&Lyd"));
        // A known caption gives back its existing menu; a new one each time would leave six
        // captions below instead of four.
        QCOMPARE(window.menu(QStringLiteral("&Filer")), file);
        QCOMPARE(window.menu(QStringLiteral("&Hjælp")), help);

        QStringList captions;
        for (QAction* action : window.menuBar()->actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{"&Filer", "&Vis", "&Lyd", "&Hjælp"}));
        QCOMPARE(view->title(), QStringLiteral("&Vis"));
        QCOMPARE(extra->parent(), window.menuBar());
    }

    void titleIconAndModifiedMarkFollowTheForm() {
        auto* form = new Form;
        app::ProgramWindow window(form);
        // This title was set in the form's constructor, before the window existed, so the window
        // has to take it over when built, not just follow later changes.
        QCOMPARE(window.windowTitle(), QStringLiteral("Formen"));

        form->setWindowTitle(QStringLiteral("melodi.sonavik[*] – Sonavik"));
        // The [*] placeholder must arrive intact, since Qt puts the modified mark in its place.
        QCOMPARE(window.windowTitle(), QStringLiteral("melodi.sonavik[*] – Sonavik"));
        form->setWindowModified(true);
        QVERIFY(window.isWindowModified());
        form->setWindowModified(false);
        QVERIFY(!window.isWindowModified());

        QPixmap red(16, 16);
        red.fill(Qt::red);
        form->setWindowIcon(QIcon(red));
        QVERIFY(!window.windowIcon().isNull());
    }

    void closeRequestsGoToTheForm() {
        auto* form = new Form;
        app::ProgramWindow window(form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        form->mayClose = false;
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(form->closeRequests, 1);

        form->mayClose = true;
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(form->closeRequests, 2);
    }

    // The desktop's close button pressed during a sound closes the window only after the handler
    // that plays it has returned.
    void closeDuringASoundWaitsForItsEnd() {
        auto* form = new Form;
        app::ProgramWindow window(form);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool visibleAfterRequest = false;
        const auto player = [&](std::span<const std::uint8_t>, const std::function<void()>& hook) {
            // Goes through the native window, as the desktop does; windowHandle() is null until
            // the window has been created, hence the show() above.
            window.windowHandle()->close();
            hook();
            // Read after the hook, where a close carried out at once would already have hidden the
            // window.
            visibleAfterRequest = window.isVisible();
        };
        gui::ResponsivePlayer responsive(player);
        const std::uint8_t image[1] = {0};
        responsive.play(image);
        QVERIFY(visibleAfterRequest);
        // Still zero after play() returns: the request waits until QTRY_VERIFY runs the event
        // loop.
        QCOMPARE(form->closeRequests, 0);
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(form->closeRequests, 1);
    }

    // A file name in any bytes leads back to its file, and shows what it can.
    void fileNamesKeepTheirBytes() {
        const QByteArray names[] = {
            "/tmp/plain.scl",        "/tmp/sk\xC3\xA6la.scl",
            "/tmp/sk\xE6la.scl",     "/tmp/\xC3",
            "/tmp/\xC0\xAF.scl",     "/tmp/\xED\xA0\x80.scl",
            "/tmp/\xF0\x9D\x85\x9E", "/tmp/\xFF\xFE\x80",
        };
        for (const QByteArray& name : names) {
            const QString path = app::pathFromSystem(name);
            QCOMPARE(app::systemPathBytes(path), name);
            // 0xDCE6 is a lone low surrogate, which is no valid character and must not reach
            // displayed text.
            QVERIFY(!app::printable(path).contains(QChar(0xDCE6)));
        }
        // The folder is dropped, and the byte that is not valid UTF-8 shows as the replacement
        // character.
        QCOMPARE(app::shownFileName(app::pathFromSystem("/tmp/sk\xE6la.scl")),
                 QStringLiteral("sk\uFFFDla.scl"));
        QCOMPARE(app::pathFromSystem("/tmp/sk\xC3\xA6la.scl"), QStringLiteral("/tmp/skæla.scl"));
    }

    // A dropped file goes to the window's handler, but not while it says no (a sound plays).
    void droppedFilesAreOpened() {
        app::ProgramWindow window(new Form);
        QStringList opened;
        bool mayDrop = true;
        // Captured by reference, so changing mayDrop later changes the answer without registering
        // again.
        const auto may = [&] { return mayDrop; };
        const auto open = [&](const QString& path) { opened << path; };
        window.acceptFileDrops(may, open);
        QVERIFY(window.acceptDrops());

        const auto drop = [&] {
            return gui::testing::dropUrls(window,
                                          {QUrl(QStringLiteral("https://example.org/x.sonavik")),
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/a.sonavik")),
                                           QUrl::fromLocalFile(QStringLiteral("/tmp/b.sonavik"))});
        };
        QVERIFY(drop());
        // Not inside the drop: its messages would show while the drag still waits for them.
        QVERIFY(opened.isEmpty());
        // Of the three URLs the web address is skipped and only the first local file is opened.
        QTRY_COMPARE(opened, QStringList{QStringLiteral("/tmp/a.sonavik")});
        mayDrop = false;
        QVERIFY(!drop());
        // Lets anything the refused drop might have posted run before the count is checked.
        gui::testing::handlePostedEvents();
        QCOMPARE(opened.size(), 1);
    }

    // A form laid out partly below the screen opens moved up just far enough for the whole window.
    void windowIsPlacedOnTheScreen() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        auto* form = new Form;
        // Moved before the window is built, because the window takes its place from the form. With
        // 200 rows starting about 100 above the bottom edge, the form's lower half is off the
        // screen.
        form->move(available.left() + 10, available.bottom() - 100);
        app::ProgramWindow window(form);
        // size() leaves out the frame, so its margins are added to get the full outer height.
        const QSize outer = window.size().grownBy(gui::kClassicSizeableFrame);
        // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 1039 and an outer
        // height of 260, the window goes to y = 780 and ends on row 1039.
        QCOMPARE(window.pos(),
                 QPoint(available.left() + 10, available.bottom() + 1 - outer.height()));
    }
};

// Supplies main() with the application object that widgets need; the moc include follows because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ProgramWindowTest)
#include "program_window_test.moc"
