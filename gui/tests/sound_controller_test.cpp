// The windows' player through the real SDL2 player (SDL's disk driver writes what reaches the
// "device" to a file at the pace of playback): start() returns at once, the event loop goes on,
// the end is told when the device has played the sound, and the windows' input and timers are
// held until then and handled in order after it; the menu bar stays live, and its "Stop lyden"
// stops the sound. Run offscreen and on a real X server.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "audio/wav_image.h"
#include "gui/responsive_player.h"
#include "gui/stop_sound.h"
#include "gui/testing/posted_events.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::int32_t kRate = 8000;

std::filesystem::path capturePath() {
    return std::filesystem::temp_directory_path() /
           ("sound_controller_test_" + std::to_string(::getpid()) + ".raw");
}

Bytes captured() {
    std::ifstream in(capturePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sound of durationMs that never holds SDL's silence byte (0x80).
Bytes makeImage(std::int32_t durationMs) {
    const std::int32_t n = audio::wavSampleCount(durationMs, kRate);
    audio::WavImage image(kRate, n);
    for (std::int32_t i = 0; i < n; ++i)
        image.appendSample(i % 40 < 20 ? 50 : -50);
    return std::move(image).release();
}

// The bytes of the capture that are not SDL's silence.
std::size_t heardBytes(const Bytes& capture) {
    std::size_t heard = 0;
    for (const std::uint8_t byte : capture)
        heard += byte != 0x80 ? 1 : 0;
    return heard;
}

// Waits until the device has played the first `ms` of the sound that plays now, by its own clock.
void playedFor(const gui::ResponsivePlayer& player, std::int32_t ms) {
    const std::int64_t samples = audio::wavSampleCount(ms, kRate);
    QTRY_VERIFY_WITH_TIMEOUT(player.playedSamples().value_or(0) >= samples, 10000);
}

// A laid-out window (or area of a window): a button over a field, and a timer of its own.
struct LaidOut {
    std::unique_ptr<QWidget> owned;
    QWidget& window;
    QPushButton* button = new QPushButton(QStringLiteral("SPIL!"));
    QLineEdit* edit = new QLineEdit;
    QTimer* timer = new QTimer(&window);
    QStringList handled;

    explicit LaidOut(QWidget* parent = nullptr)
        : owned(parent ? nullptr : new QWidget), window(parent ? *new QWidget(parent) : *owned) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(edit);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, [this] { handled << "click"; });
        QObject::connect(edit, &QLineEdit::textEdited,
                         [this](const QString& text) { handled << text; });
        QObject::connect(timer, &QTimer::timeout, [this] { handled << "tick"; });
    }
    void clickButton() const {
        const QPointF centre = QPointF(button->rect().center());
        const QPointF global = button->mapToGlobal(centre);
        QCoreApplication::postEvent(
            button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                    Qt::LeftButton, {}));
        QCoreApplication::postEvent(
            button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                    Qt::NoButton, {}));
    }
    void type(Qt::Key key, const QString& text) const {
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, key, {}, text));
    }
};

}  // namespace

class SoundControllerTest final : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // qputenv, not setenv: QtTest's watchdog thread reads the environment through Qt at each
        // test function, and only Qt's own lock keeps a write from moving the table under it.
        qputenv("SDL_AUDIODRIVER", "disk");
        std::filesystem::remove(capturePath());
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(capturePath().string()));
    }
    void cleanup() { std::filesystem::remove(capturePath()); }

    // start() returns before the sound has been heard; input and a timer's tick that come
    // meanwhile wait for the end, which comes once the device has played the whole sound, and
    // are handled after it in the order they came.
    void startReturnsAndTheHeldInputFollowsTheEnd() {
        LaidOut laidOut;
        laidOut.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&laidOut.window));
        laidOut.edit->setFocus();
        const Bytes image = makeImage(400);
        {
            gui::ResponsivePlayer player;
            bool ended = false;
            player.start(image, [&] {
                ended = true;
                laidOut.handled << "ended";
            });
            QVERIFY(!ended);
            QVERIFY(player.isPlaying());
            // The event loop runs on: the input arrives while the sound plays, the timer falls
            // due after it.
            playedFor(player, 100);
            laidOut.clickButton();
            laidOut.type(Qt::Key_A, QStringLiteral("a"));
            laidOut.timer->setSingleShot(true);
            laidOut.timer->start(30);
            playedFor(player, 200);
            QVERIFY(!ended);
            QCOMPARE(laidOut.handled, QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(ended, 5000);
            QTRY_COMPARE(laidOut.handled.size(), 4);
            gui::testing::handlePostedEvents();
            // One tick for the timer that fell due, after the end; the input in its order.
            QCOMPARE(laidOut.handled.indexOf("tick") > 0, true);
            QCOMPARE(laidOut.handled.removeAll("tick"), 1);
            QCOMPARE(laidOut.handled, (QStringList{"ended", "click", "a"}));
            QVERIFY(!player.isPlaying());
            QVERIFY(!player.lastSoundStopped());
        }
        QCOMPARE(heardBytes(captured()), image.size() - audio::kWavHeaderBytes);
    }

    // Esc stops the sound and goes no further; a close request stops it too, and the window
    // closes after the end.
    void escAndCloseStopTheSound_data() {
        QTest::addColumn<bool>("close");
        QTest::newRow("Esc") << false;
        QTest::newRow("close") << true;
    }
    void escAndCloseStopTheSound() {
        QFETCH(bool, close);
        LaidOut laidOut;
        laidOut.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&laidOut.window));
        gui::ResponsivePlayer player;
        bool ended = false;
        bool visibleAtEnd = false;
        player.start(makeImage(3000), [&] {
            ended = true;
            visibleAtEnd = laidOut.window.isVisible();
        });
        playedFor(player, 200);
        if (close)
            laidOut.window.windowHandle()->close();
        else
            laidOut.type(Qt::Key_Escape, {});
        QTRY_VERIFY_WITH_TIMEOUT(ended, 1500);
        QVERIFY(player.lastSoundStopped());
        QVERIFY(visibleAtEnd);
        QTRY_COMPARE(laidOut.window.isVisible(), !close);
        gui::testing::handlePostedEvents();
        QCOMPARE(laidOut.handled, QStringList());
        QVERIFY2(heardBytes(captured()) < std::size_t(audio::wavSampleCount(1500, kRate)),
                 "the sound went on after it was stopped");
    }

    // On a real X server, where the pupil's click arrives through it: the menu bar opens while
    // the sound plays, and its "Stop lyden" stops the sound, while a click on the laid-out area
    // waits for the end.
    void theMenuBarAnswersDuringTheSound() {
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || xdotool.isEmpty())
            QSKIP("needs the xcb platform and xdotool");
        QMainWindow window;
        auto laidOut = std::make_unique<LaidOut>(&window);
        window.setCentralWidget(&laidOut->window);
        gui::ResponsivePlayer player;
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Lyd"));
        QAction* stop = gui::addStopSoundAction(*menu, [&player] { player.stop(); });
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        bool ended = false;
        bool openedBeforeTheEnd = false;
        QObject::connect(menu, &QMenu::aboutToShow, [&] { openedBeforeTheEnd = !ended; });
        stop->setEnabled(true);
        player.start(makeImage(4000), [&] {
            ended = true;
            stop->setEnabled(false);
        });
        playedFor(player, 200);
        const auto clickAt = [&](QWidget* widget, QPoint at) {
            const QPoint global = widget->mapToGlobal(at);
            QProcess::execute(xdotool, {"mousemove", QString::number(global.x()),
                                        QString::number(global.y()), "click", "1"});
        };
        clickAt(laidOut->button, laidOut->button->rect().center());
        const QRect title = window.menuBar()->actionGeometry(menu->menuAction());
        clickAt(window.menuBar(), title.center());
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        QVERIFY(openedBeforeTheEnd);
        QVERIFY(!ended);
        clickAt(menu, menu->actionGeometry(stop).center());
        QTRY_VERIFY_WITH_TIMEOUT(ended, 2000);
        QVERIFY(player.lastSoundStopped());
        // The click on the button came before the menu's, and is handled after the sound.
        QTRY_COMPARE(laidOut->handled, QStringList{"click"});
        QVERIFY2(heardBytes(captured()) < std::size_t(audio::wavSampleCount(3000, kRate)),
                 "the sound was not stopped from the menu");
    }
};

QTEST_MAIN(SoundControllerTest)
#include "sound_controller_test.moc"
