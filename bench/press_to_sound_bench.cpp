// Press to sound: the time from a press to the first sample of its sound at the device, beyond
// the program's own time before the sound (Sonavik's three 200 ms ticks after "SPIL!", the triad
// lesson's 500 ms tick before its first chord, nothing before a listening test's round), with the
// device still open from a sound just before, closed after its idle time, and for the first sound
// of a process.
//
// Timed on the device's own clock: SDL's disk driver writes each device buffer when it plays it,
// into a FIFO that a thread of this program reads; bench/unbuffered_capture (preloaded) opens the
// capture unbuffered, so every buffer arrives in a write of its own instead of in 4 KB bursts. A
// sample's time at the device is its buffer's arrival plus its place in the buffer at the
// device's rate. The press is a click on the window's button, offscreen, timed just before it.
//
// Usage (bench/press_to_sound.sh sets the environment):
//   press_to_sound_bench [--short]     all cases, printed as a table
//   press_to_sound_bench --one CASE    one press of a fresh process (sonavik, lesson, test)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program_window.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/listening_test_window.h"
#include "harmoval/view/tform1.h"
#include "sonavik/editor/tform1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint8_t kSdlSilence = 0x80;
// Every sound the cases play is at the programs' first rate.
constexpr int kRate = 11025;
constexpr int kDeviceBufferFrames = 256;  // audio::deviceBufferFrames(11025)

// What the disk driver writes into a FIFO, each read with the time it arrived; the devices that
// open one after the other write one stream.
class Capture {
  public:
    explicit Capture(std::string path) : path_(std::move(path)) {
        ::unlink(path_.c_str());
        if (::mkfifo(path_.c_str(), 0600) != 0) {
            std::perror("mkfifo");
            std::exit(2);
        }
        reader_ = std::thread([this] { read(); });
    }
    ~Capture() {
        stopping_ = true;
        // A reader waiting in open() for the next device is let go by a writer of our own.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        reader_.join();
        ::unlink(path_.c_str());
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::uint64_t size() const {
        const std::lock_guard lock(mutex_);
        return bytes_.size();
    }

    // The time at the device of the first byte from offset from on that is not SDL's silence.
    std::optional<Clock::time_point> firstSoundFrom(std::uint64_t from) const {
        const std::lock_guard lock(mutex_);
        for (std::uint64_t i = from; i < bytes_.size(); ++i) {
            if (bytes_[i] == kSdlSilence)
                continue;
            const auto chunk = std::upper_bound(
                chunks_.begin(), chunks_.end(), i,
                [](std::uint64_t offset, const Chunk& c) { return offset < c.end; });
            const std::uint64_t start = chunk == chunks_.begin() ? 0 : std::prev(chunk)->end;
            const auto inBuffer = std::chrono::duration<double>(double(i - start) / kRate);
            return chunk->arrived + std::chrono::duration_cast<Clock::duration>(inBuffer);
        }
        return std::nullopt;
    }

  private:
    struct Chunk {
        std::uint64_t end;  // one past its last byte in the stream
        Clock::time_point arrived;
    };

    void read() {
        std::vector<std::uint8_t> buffer(1 << 16);
        while (!stopping_) {
            const int fd = ::open(path_.c_str(), O_RDONLY);
            if (fd < 0)
                return;
            ssize_t n = 0;
            while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
                const auto now = Clock::now();
                const std::lock_guard lock(mutex_);
                bytes_.insert(bytes_.end(), buffer.begin(), buffer.begin() + n);
                chunks_.push_back({bytes_.size(), now});
            }
            ::close(fd);
        }
    }

    std::string path_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> bytes_;
    std::vector<Chunk> chunks_;
    std::thread reader_;
};

// A program's window with one press that ends in a sound, the program's own time before it, and
// how to stop the sound once it has begun.
struct Program {
    std::unique_ptr<app::ProgramWindow> window;
    std::function<void()> press;
    std::function<void()> stop;
    double ownMs = 0;
};

QPushButton* button(QWidget& in, const char* name) {
    auto* found = in.findChild<QPushButton*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "no button %s\n", name);
        std::exit(2);
    }
    return found;
}

// The program's own time from the press to the sound: Sonavik's three ticks, the lesson's one.
double ownMsOf(const std::string& name) {
    return name == "sonavik" ? 3 * 200 : name == "lesson" ? 500 : 0;
}

Program makeProgram(const std::string& name) {
    Program program;
    if (name == "sonavik") {
        auto* form = new sonavik::editor::TForm1;
        program.window = std::make_unique<app::ProgramWindow>(form);
        form->addMenus(*program.window);
        QPushButton* play = button(*form, "LydMS2");
        program.press = [play] { QTest::mouseClick(play, Qt::LeftButton); };
        program.stop = [form] { form->stopSound(); };
    } else {
        auto* form = new harmoval::TForm1;
        program.window = std::make_unique<app::ProgramWindow>(form);
        form->addMenus(*program.window);
        program.stop = [form] { form->stopSound(); };
        if (name == "lesson") {
            QPushButton* triad = button(*form, "BitBtn1");
            program.press = [triad] { QTest::mouseClick(triad, Qt::LeftButton); };
        } else {
            form->earTraining().openListeningTest();
            QPushButton* round = button(form->earTraining().listeningTest(), "btNyRunde");
            program.press = [round] { QTest::mouseClick(round, Qt::LeftButton); };
        }
    }
    program.ownMs = ownMsOf(name);
    program.window->show();
    if (!QTest::qWaitForWindowExposed(program.window.get()))
        std::fprintf(stderr, "the window did not show\n");
    return program;
}

// One press: its sound's first sample at the device, beyond the program's own time, in ms; the
// sound is stopped once it has begun.
std::optional<double> pressOnce(Program& program, const Capture& capture) {
    const std::uint64_t from = capture.size();
    const auto pressed = Clock::now();
    program.press();
    const auto deadline = pressed + std::chrono::seconds(10);
    std::optional<Clock::time_point> first;
    while (!(first = capture.firstSoundFrom(from)) && Clock::now() < deadline)
        QTest::qWait(1);
    if (!first)
        return std::nullopt;
    program.stop();
    const double ms = std::chrono::duration<double, std::milli>(*first - pressed).count();
    return ms - program.ownMs;
}

std::string capturePath() {
    return "/tmp/press_to_sound_" + std::to_string(::getpid()) + ".fifo";
}

// A fresh process for one press: its first sound.
std::optional<double> pressInAFreshProcess(const std::string& name) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--one"), QString::fromStdString(name)});
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double ms = QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(ms) : std::nullopt;
}

struct Figures {
    double median = 0;
    double p99 = 0;
    double min = 0;
    std::size_t runs = 0;
};

Figures figuresOf(std::vector<double> excess) {
    std::sort(excess.begin(), excess.end());
    Figures f;
    f.runs = excess.size();
    if (excess.empty())
        return f;
    const auto at = [&](double q) {
        return excess[std::min(excess.size() - 1,
                               std::size_t(q * double(excess.size() - 1) + 0.5))];
    };
    f.median = at(0.5);
    f.p99 = at(0.99);
    f.min = excess.front();
    return f;
}

void print(const char* what, double ownMs, const Figures& f) {
    const double bufferMs = 1000.0 * kDeviceBufferFrames / kRate;
    std::printf("%-34s %6.0f %5zu %8.1f %8.1f %8.1f %9.2f %9.3f\n", what, ownMs, f.runs, f.median,
                f.p99, f.min, f.median / bufferMs, ownMs > 0 ? (ownMs + f.median) / ownMs : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string fifo = capturePath();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();

    const int one = static_cast<int>(args.indexOf(QStringLiteral("--one")));
    if (one > 0 && one + 1 < args.size()) {
        const Capture capture(fifo);
        Program program = makeProgram(args[one + 1].toStdString());
        const std::optional<double> excess = pressOnce(program, capture);
        program.window.reset();
        if (!excess)
            return 1;
        std::printf("%.3f\n", *excess);
        return 0;
    }

    const bool isShort = args.contains(QStringLiteral("--short"));
    const int openRuns = isShort ? 2 : 30;
    const int idleRuns = isShort ? 1 : 10;
    const int firstRuns = isShort ? 1 : 10;
    // Longer than the player's idle time (2 s) and the silence it plays before closing.
    constexpr int kIdleMs = 2600;

    std::printf(
        "Press to first sample at the device, beyond the program's own time (ms); the\n"
        "device buffer is %.1f ms; x own = (own + median) / own\n",
        1000.0 * kDeviceBufferFrames / kRate);
    std::printf("%-34s %6s %5s %8s %8s %8s %9s %9s\n", "case", "own", "runs", "median", "p99",
                "min", "/ buffer", "x own");
    const struct {
        const char* program;
        const char* caption;
    } programs[] = {{"sonavik", "\"SPIL!\""},
                    {"lesson", "the lesson's first chord"},
                    {"test", "a listening-test round"}};
    int failures = 0;
    for (const auto& p : programs) {
        std::vector<double> open, idle, first;
        {
            const Capture capture(fifo);
            Program program = makeProgram(p.program);
            // The first press opens the device; those that follow find it open.
            pressOnce(program, capture);
            QTest::qWait(300);
            for (int i = 0; i < openRuns; ++i) {
                if (const auto ms = pressOnce(program, capture))
                    open.push_back(*ms);
                else
                    ++failures;
                QTest::qWait(300);
            }
            for (int i = 0; i < idleRuns; ++i) {
                QTest::qWait(kIdleMs);
                if (const auto ms = pressOnce(program, capture))
                    idle.push_back(*ms);
                else
                    ++failures;
            }
            program.window.reset();
        }
        for (int i = 0; i < firstRuns; ++i) {
            if (const auto ms = pressInAFreshProcess(p.program))
                first.push_back(*ms);
            else
                ++failures;
        }
        const double ownMs = ownMsOf(p.program);
        print((std::string(p.caption) + ", device open").c_str(), ownMs, figuresOf(open));
        print((std::string(p.caption) + ", after idle").c_str(), ownMs, figuresOf(idle));
        print((std::string(p.caption) + ", first sound").c_str(), ownMs, figuresOf(first));
    }
    if (failures > 0)
        std::printf("%d presses found no sound\n", failures);
    return failures > 0 ? 1 : 0;
}
