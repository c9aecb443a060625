#include "gui/responsive_player.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <array>
#include <functional>
#include <memory>

#include "gui/testing/posted_events.h"

enum class Route { Window, Posted, XServer };
Q_DECLARE_METATYPE(Route)

namespace {

const std::array<std::uint8_t, 46> kAnyImage{};

// A sound of durationMs that blocks as the SDL2 player does, calling the wait hook every 5 ms.
// `during` runs once 20 ms in, with much of the sound still to come; `atEnd` just before the
// sound ends, still inside the player.
gui::ResponsivePlayer::BlockingPlayer fakeSound(
    int durationMs, std::function<void()> during, std::function<void()> atEnd = [] {}) {
    return [=](std::span<const std::uint8_t>, const std::function<void()>& waitHook) {
        QElapsedTimer clock;
        clock.start();
        bool duringRan = false;
        while (clock.elapsed() < durationMs) {
            if (waitHook)
                waitHook();
            if (!duringRan && clock.elapsed() >= 20) {
                during();
                duringRan = true;
            }
            QThread::msleep(5);
        }
        atEnd();
    };
}

const auto nothing = [] {};

class PaintCounter final : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class CloseCounter final : public QWidget {
  public:
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

}  // namespace

class ResponsivePlayerTest final : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        qInfo() << "event dispatcher:"
                << QAbstractEventDispatcher::instance()->metaObject()->className();
    }

    // A click or a key press made while the sound plays is handled after the handler that played
    // the sound has returned, and in the order they were made.
    void inputDuringPlaybackIsHandledAfterTheSound_data() {
        QTest::addColumn<Route>("route");
        QTest::newRow("through the window") << Route::Window;
        QTest::newRow("posted to the widgets") << Route::Posted;
        QTest::newRow("through the X server") << Route::XServer;
    }
    void inputDuringPlaybackIsHandledAfterTheSound() {
        QFETCH(Route, route);
        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        if (route == Route::XServer &&
            (QGuiApplication::platformName() != "xcb" || xdotool.isEmpty())) {
            QSKIP("needs the xcb platform and xdotool");
        }
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton("SPIL!");
        auto* edit = new QLineEdit;
        button->setFocusPolicy(Qt::NoFocus);  // so the key after the click still goes to edit
        layout->addWidget(button);
        layout->addWidget(edit);
        QStringList handled;
        connect(button, &QPushButton::clicked, [&] { handled << "click"; });
        connect(edit, &QLineEdit::textEdited, [&](const QString& text) { handled << text; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        edit->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QStringList handledDuringSound{"not reached"};
        gui::ResponsivePlayer player(fakeSound(
            300,
            [&] {
                const QPoint centre = button->rect().center();
                if (route == Route::XServer) {
                    // Real input: the X server queues it for the window like a pupil's click.
                    const QPoint global = button->mapToGlobal(centre);
                    QProcess::execute(xdotool,
                                      {"mousemove", QString::number(global.x()),
                                       QString::number(global.y()), "click", "1", "key", "a"});
                } else if (route == Route::Posted) {
                    const QPointF global = button->mapToGlobal(QPointF(centre));
                    QCoreApplication::postEvent(
                        button, new QMouseEvent(QEvent::MouseButtonPress, QPointF(centre), global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                    QCoreApplication::postEvent(
                        button, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(centre), global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
                    QCoreApplication::postEvent(
                        edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
                } else {
                    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                      button->mapTo(&window, centre));
                    QTest::keyClick(window.windowHandle(), Qt::Key_A);
                }
            },
            [&] { handledDuringSound = handled; }));

        player.play(kAnyImage);
        QCOMPARE(handledDuringSound, QStringList());
        // Nor before the handler that played the sound has returned.
        QCOMPARE(handled, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(handled, (QStringList{"click", "a"}), 1000);
    }

    // A timer that falls due during the sound ticks once right after it, and then in its rhythm
    // again: missed ticks are not made up.
    void timerThatFallsDueTicksOnceAfterTheSound() {
        QTimer timer;
        timer.setInterval(200);
        int ticks = 0;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        int ticksDuringSound = -1;
        const auto countTicks = [&] { ticksDuringSound = ticks; };
        gui::ResponsivePlayer player(fakeSound(700, nothing, countTicks));

        timer.start();
        player.play(kAnyImage);
        QCOMPARE(ticksDuringSound, 0);
        QCOMPARE(ticks, 0);
        // Three ticks fell due; the first look after the sound must find exactly one.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 150);
        QCOMPARE(ticks, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 2, 1000);
    }

    // Where a platform's dispatcher does deliver timer events during the wait, they are held
    // too: none reaches the timer during the sound, and one tick comes after it.
    void timerEventsDeliveredDuringTheSoundAreHeld() {
        QTimer timer;
        timer.setInterval(60 * 1000);
        int ticks = 0;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        int ticksDuringSound = -1;
        gui::ResponsivePlayer player(fakeSound(
            100,
            [&] {
                for (int i = 0; i < 3; ++i) {
                    QTimerEvent due(timer.timerId());
                    QCoreApplication::sendEvent(&timer, &due);
                }
            },
            [&] { ticksDuringSound = ticks; }));

        player.play(kAnyImage);
        QCOMPARE(ticksDuringSound, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 1000);
        gui::testing::handlePostedEvents();
        QCOMPARE(ticks, 1);
    }

    // The window repaints while the sound plays.
    void windowPaintsDuringPlayback() {
        PaintCounter window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        const int paintsBefore = window.paints;
        int paintsDuringSound = -1;
        const auto repaint = [&] { window.update(); };
        const auto countPaints = [&] { paintsDuringSound = window.paints; };
        gui::ResponsivePlayer player(fakeSound(200, repaint, countPaints));

        player.play(kAnyImage);
        QVERIFY2(paintsDuringSound > paintsBefore, "no paint while the sound played");
    }

    // The desktop's close button during a sound closes the window after the handler that played
    // the sound has returned, never under it.
    void closeDuringPlaybackIsHonouredAfterTheSound() {
        CloseCounter window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool visibleAtEnd = false;
        int closesAtEnd = -1;
        gui::ResponsivePlayer player(fakeSound(
            200, [&] { window.windowHandle()->close(); },
            [&] {
                visibleAtEnd = window.isVisible();
                closesAtEnd = window.closes;
            }));

        player.play(kAnyImage);
        QVERIFY(visibleAtEnd);
        QCOMPARE(closesAtEnd, 0);
        QVERIFY(window.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 1000);
        QCOMPARE(window.closes, 1);
    }

    // isPlaying is true exactly while the player plays.
    void isPlayingOnlyDuringTheSound() {
        gui::ResponsivePlayer* self = nullptr;
        bool playingDuring = false;
        const auto askPlaying = [&] { playingDuring = self->isPlaying(); };
        gui::ResponsivePlayer player(fakeSound(30, nothing, askPlaying));
        self = &player;
        QVERIFY(!player.isPlaying());
        player.play(kAnyImage);
        QVERIFY(playingDuring);
        QVERIFY(!player.isPlaying());
    }
};

QTEST_MAIN(ResponsivePlayerTest)
#include "responsive_player_test.moc"
