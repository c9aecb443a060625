// The held chord at the device: SDL's disk driver writes what the device plays to a file at the
// pace of a real device. A slider key press changes the sound within 50 ms; the captured bytes
// are the lessons' chord while the tuning stays, and neither the change nor the stop leaves a
// jump or a run of silence.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "audio/sdl_player.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/sound/chords.h"
#include "harmoval/sound/tests/sound_fixture.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

int largestStep(const Bytes& b, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t i = from + 1; i < std::min(to, b.size()); ++i)
        step = std::max(step, std::abs(int{b[i]} - int{b[i - 1]}));
    return step;
}
std::size_t longestRun(const Bytes& b, std::size_t from, std::size_t to) {
    std::size_t longest = 0, run = 0;
    for (std::size_t i = from; i < std::min(to, b.size()); ++i) {
        run = i > from && b[i] == b[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

class HeldChordDeviceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString file_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("device.raw"));
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(file_));
        gui::style::applyApplicationLook();
    }

    void aKeyPressIsHeardWithin50msWithoutAJumpOrAGap() {
        auto window = std::make_unique<harmoval::TForm1>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        gui::testing::findOrFail<QPushButton>(window.get(), QStringLiteral("werck1"))->click();
        auto* e =
            gui::testing::findOrFail<harmoval::NodeShape>(window.get(), QStringLiteral("knap11"));
        QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
        const harmoval::FrequencyTable before = harmoval::exactFrequencyTable(window->tuning());
        const auto cents = window->tuning().cents;

        window->earTraining().startHeldChord();
        const auto started = Clock::now();
        QVERIFY2(window->earTraining().isHolding(), "the disk device did not open");
        QFile file(file_);
        // Let half a second play, then press End on E's slider, and let more play.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto pressed = Clock::now();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window->earTraining().isHolding());
        const harmoval::FrequencyTable after = harmoval::exactFrequencyTable(window->tuning());
        QVERIFY(after[5] != before[5]);
        window.reset();

        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        const Bytes captured(raw.begin(), raw.end());
        // The interval C-E as the lessons' renderer makes it, 4 s long, to find where it starts.
        const auto image =
            harmoval::sound::renderThreeVoiceChord(before, 11025, {1, 5, -25}, 4000, 20);
        const Bytes fixed(image.bytes().begin() + 46, image.bytes().end());
        const auto start =
            std::search(captured.begin(), captured.end(), fixed.begin(), fixed.begin() + 2000);
        QVERIFY2(start != captured.end(), "the held chord's first samples were not captured");
        const std::size_t s = static_cast<std::size_t>(start - captured.begin());
        // Up to the key press, byte for byte the lessons' chord, with no loop.
        std::size_t change = s;
        while (change < captured.size() && change - s < fixed.size() &&
               captured[change] == fixed[change - s])
            ++change;
        QVERIFY2(change - s > 4000, "the held chord changed before the key press");
        QVERIFY(change < captured.size());
        // What the device played before the press: C and E at the tuning's own frequencies from
        // C = 261.6 Hz, not the lessons' whole hertz (261 and 328 Hz here).
        {
            std::vector<int> heard;
            for (std::size_t i = s; i < change; ++i)
                heard.push_back(int{captured[i]} - 127);
            const double e = 261.6 * std::exp2(cents[5] / 1200);
            const double heardC = harmoval::sound::testing::peakHz(heard, 261.6, 11025);
            const double heardE = harmoval::sound::testing::peakHz(heard, e, 11025);
            qInfo("heard at the device: C %.3f Hz, E %.3f Hz (the tuning: 261.600, %.3f)", heardC,
                  heardE, e);
            QVERIFY(std::fabs(heardC - 261.6) <= 0.05);
            QVERIFY(std::fabs(heardE - e) <= 0.05);
        }
        // The disk driver plays at a device's pace from the moment it opens, and writes through
        // a buffered file: the sample's place in the stream says when the device played it, the
        // file's size does not. The first changed sample played this long after the key press:
        const double playedAtMs = (change - s) * 1000.0 / 11025;
        const double pressedAtMs =
            std::chrono::duration<double, std::milli>(pressed - started).count();
        const double delayMs = playedAtMs - pressedAtMs;
        qInfo(
            "key press to changed sound at the device: %.1f ms (the press %.1f ms after the "
            "chord began, the first changed sample %zu samples into it)",
            delayMs, pressedAtMs, change - s);
        QVERIFY2(delayMs <= 50, qPrintable(QStringLiteral("%1 ms").arg(delayMs)));

        // The chord from its start to its fade: no jump at the change larger than the wave's
        // own steps, and no run of equal bytes longer than its own.
        std::size_t end = captured.size();
        while (end > s && (captured[end - 1] == 127 || captured[end - 1] == 128))
            --end;
        const std::size_t near = change - 50, far = change + 160;
        QVERIFY(far < end);
        const int ownStep =
            std::max(largestStep(captured, s, near + 1), largestStep(captured, far - 1, end));
        const std::size_t ownRun =
            std::max(longestRun(captured, s, near), longestRun(captured, far, end));
        const int changeStep = largestStep(captured, near, far);
        const std::size_t changeRun = longestRun(captured, near, far);
        qInfo(
            "largest step: %d at the change, %d elsewhere; longest run of equal bytes: %zu at the "
            "change, %zu elsewhere; %zu samples held",
            changeStep, ownStep, changeRun, ownRun, end - s);
        QVERIFY(changeStep <= ownStep);
        QVERIFY(changeRun <= ownRun);
        // The wave's own flat stretches, where C and E nearly cancel, last a dozen samples or so;
        // a gap at the device would be a whole buffer (hundreds of samples) of one byte.
        QVERIFY(ownRun <= 16);
        // The stop: a fade to silence, no jump either.
        QVERIFY(largestStep(captured, end - 200, std::min(end + 2, captured.size())) <= ownStep);
    }

    // A device whose open never returns (SDL's disk driver on a FIFO nobody reads): the window
    // goes on answering while it is stuck, Esc ends the chord, and the chord is given up once
    // the lessons' player would give up its device.
    void aDeviceThatDoesNotOpenFreezesNothing() {
        // The stuck opens go on once this test reads the FIFO, and write to it as it closes.
        std::signal(SIGPIPE, SIG_IGN);
        const QString fifo = dir_.filePath(QStringLiteral("stuck.fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(fifo));
        auto window = std::make_unique<harmoval::TForm1>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        harmoval::EarTraining& ear = window->earTraining();

        // A ping every 10 ms; the longest time the window took to answer one.
        QTimer ping;
        ping.setInterval(10);
        auto last = Clock::now();
        double longestMs = 0;
        QObject::connect(&ping, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            longestMs =
                std::max(longestMs, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
        ping.start();
        ear.startHeldChord();  // returns, though the device does not open
        QVERIFY(ear.isHolding());
        QTest::qWait(300);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : window.get(), Qt::Key_Escape);
        QVERIFY(!ear.isHolding());

        ear.startHeldChord();
        QVERIFY(ear.isHolding());
        const auto deadline = audio::SdlPlayer::kDefaultDeviceDeadline;
        QTRY_VERIFY_WITH_TIMEOUT(!ear.isHolding(), int(deadline.count()) + 2000);
        ping.stop();
        qInfo("longest wait for the window while its device was stuck: %.1f ms", longestMs);
        // Unbounded before (the window never came back); bounded well below the deadline now.
        QVERIFY2(longestMs < 1000, qPrintable(QString::number(longestMs)));

        // Lets the stuck opens finish; they close their devices without asking for sound.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QTest::qWait(200);
        window.reset();
        ::close(reader);
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(file_));
    }
};

QTEST_MAIN(HeldChordDeviceTest)
#include "held_chord_device_test.moc"
