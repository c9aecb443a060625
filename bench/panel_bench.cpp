// How long Sonavik's window takes to answer the pupil, on Qt's offscreen platform:
// - a slider step, with and without the tone panel "Lyden": from the slider's change to the window
//   painted (the slider refresh, its value panels, and with the panel its model and its pictures);
// - a keystroke in a note field, with the panel, from the key to the window painted;
// - opening an instrument file, with the panel, from the open to the window painted.
// The panel must keep the window's answer within one frame at 60 Hz, so that a slider held down
// with an arrow key is followed without lag.
//
//   sonavik_panel_bench [--short]     (run it on one core: taskset -c 0 sonavik_panel_bench)
//
// Prints the median and the 99th percentile of each, the panel's share and the ratio; exits 1
// when the window with the panel needs more than a frame at the 99th percentile for a slider step
// (not in --short, which only shows that it runs).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/program_window.h"
#include "formats/sonavik_file.h"
#include "gui/look.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

struct Figures {
    double medianMs;
    double p99Ms;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * (ms.size() - 1)))];
    };
    return {at(0.5), at(0.99)};
}

// Times `steps` changes of partial 2's sine slider, each until the window has painted it.
std::vector<double> timeSteps(QWidget& top, int steps) {
    auto* slider = top.findChild<QScrollBar*>(QStringLiteral("pt21"));
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const auto started = Clock::now();
        slider->setValue(i % 2 == 0 ? -31 : -30);
        QCoreApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    return ms;
}

// The melody a pupil plays the most with: twenty notes, the sawtooth, the swelling vibrato at
// 44100 samples per second.
void heavyMelody(QWidget& top) {
    top.findChild<QPushButton*>(QStringLiteral("btnSavtak"))->click();
    top.findChild<QScrollBar*>(QStringLiteral("SBAntalToner"))->setValue(1);
    top.findChild<QLineEdit*>(QStringLiteral("EdModulationsFrekvens"))
        ->setText(QStringLiteral("5"));
    top.findChild<QLineEdit*>(QStringLiteral("EdModulationsdybde"))->setText(QStringLiteral("0.5"));
    auto* rate = top.findChild<QPushButton*>(QStringLiteral("BtSamplerate"));
    rate->click();
    rate->click();
}

// Times `keys` keystrokes in the frequency field of the last note, a digit typed and taken back in
// turn, each until the window has painted it.
std::vector<double> timeKeystrokes(QWidget& top, int keys) {
    auto* field = top.findChild<QLineEdit*>(QStringLiteral("EDToneF20"));
    field->setFocus();
    field->end(false);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(keys));
    for (int i = 0; i < keys; ++i) {
        const auto started = Clock::now();
        QTest::keyClick(field, i % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace);
        QCoreApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    return ms;
}

Figures measureKeystrokes(int keys) {
    sonavik::editor::SonavikWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not shown\n");
    heavyMelody(window);
    QCoreApplication::processEvents();
    timeKeystrokes(window, keys / 10);  // warm-up
    return figures(timeKeystrokes(window, keys));
}

// Times `opens` openings of two instrument files in turn, the start-up's instrument with other
// partials (light) and twenty notes with vibrato at 44100 (heavy), each until the window has
// painted what it holds: the figures of both in turn, and of each file apart, as the heavy one
// costs many times more.
struct OpeningFigures {
    Figures both, light, heavy;
};
OpeningFigures measureOpening(int opens) {
    QTemporaryDir folder;
    formats::SonavikInstrument light;
    light.sinePositions = {-100, -50, -33, -25, -20, -17, -14, -12, -11, -10};
    light.dataLine = "{1,0,0.5,0,0.33,0,0.25,0,0.2,0,0.17,0,0.14,0,0.12,0,0.11,0,0.1,0}";
    light.envTimes = {"0", "0", "0"};
    light.envLevels = {"30", "0"};
    for (int n = 0; n < formats::kSonavikNotes; ++n)
        light.notes[n] = {std::to_string(220 + 55 * n), std::to_string(150 * n), "4000"};
    light.modFrequency = "0";
    light.modDepth = "0";
    formats::SonavikInstrument heavy = light;
    heavy.noteCount = 20;
    heavy.modFrequency = "5";
    heavy.modDepth = "0.5";
    heavy.sampleRate = 44100;
    heavy.sinePositions = {-100, 50, -33, 25, -20, 17, -14, 12, -11, 10};
    const QString paths[2] = {folder.filePath(QStringLiteral("a.sonavik")),
                              folder.filePath(QStringLiteral("b.sonavik"))};
    const formats::SonavikInstrument* instruments[2] = {&light, &heavy};
    for (int f = 0; f < 2; ++f) {
        QFile file(paths[f]);
        const std::string text = formats::writeSonavikFile(*instruments[f]);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()))
            std::fprintf(stderr, "the file was not written\n");
    }
    auto* window = new sonavik::editor::SonavikWindow;
    app::ProgramWindow shell{window};
    window->addMenus(shell);
    shell.show();
    if (!QTest::qWaitForWindowExposed(&shell))
        std::fprintf(stderr, "the window was not shown\n");
    QCoreApplication::processEvents();
    const auto run = [&](int count) {
        std::vector<double> ms;
        ms.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto started = Clock::now();
            if (!window->openFile(paths[i % 2]))
                std::fprintf(stderr, "the file was not opened\n");
            QCoreApplication::processEvents();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        return ms;
    };
    run(opens / 10);  // warm-up
    const std::vector<double> ms = run(opens);
    std::vector<double> lightMs, heavyMs;
    for (std::size_t i = 0; i < ms.size(); ++i)
        (i % 2 == 0 ? lightMs : heavyMs).push_back(ms[i]);
    return {figures(ms), figures(lightMs), figures(heavyMs)};
}

template <typename Window>
Figures measure(bool heavy, int steps) {
    Window window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not shown\n");
    if (heavy)
        heavyMelody(window);
    QCoreApplication::processEvents();
    timeSteps(window, steps / 10);  // warm-up
    return figures(timeSteps(window, steps));
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool shortRun = argc > 1 && std::strcmp(argv[1], "--short") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The choice to hide the panel must not come from the user's own settings.
    qputenv("XDG_CONFIG_HOME", "/nonexistent");
    QApplication application(argc, argv);
    gui::style::applyApplicationLook();
    const int steps = shortRun ? 50 : 2000;

    std::printf("%-40s %12s %12s\n", "slider step to painted", "median ms", "p99 ms");
    bool tooSlow = false;
    for (const bool heavy : {false, true}) {
        const char* melody = heavy ? "20 notes, vibrato, 44100" : "start-up";
        const Figures alone = measure<sonavik::editor::TForm1>(heavy, steps);
        const Figures with = measure<sonavik::editor::SonavikWindow>(heavy, steps);
        std::printf("%-40s %12.3f %12.3f\n", (std::string(melody) + ": window alone").c_str(),
                    alone.medianMs, alone.p99Ms);
        std::printf("%-40s %12.3f %12.3f\n", (std::string(melody) + ": with the panel").c_str(),
                    with.medianMs, with.p99Ms);
        std::printf("%-40s %12.3f %12.3f\n", "  the panel's share (difference)",
                    with.medianMs - alone.medianMs, with.p99Ms - alone.p99Ms);
        std::printf("%-40s %12.2f %12.2f\n", "  ratio (with / alone)",
                    with.medianMs / alone.medianMs, with.p99Ms / alone.p99Ms);
        tooSlow = tooSlow || with.p99Ms > kFrameMs;
    }
    const Figures keys = measureKeystrokes(shortRun ? 20 : 600);
    std::printf("%-40s %12.3f %12.3f\n", "keystroke in a note field to painted", keys.medianMs,
                keys.p99Ms);
    std::printf("%-40s %12s %12s\n", "  (20 notes, vibrato, 44100, with the panel)", "", "");
    const OpeningFigures opening = measureOpening(shortRun ? 10 : 300);
    std::printf("%-40s %12.3f %12.3f\n", "opening a .sonavik file to painted",
                opening.both.medianMs, opening.both.p99Ms);
    std::printf("%-40s %12.3f %12.3f\n", "  the light file", opening.light.medianMs,
                opening.light.p99Ms);
    std::printf("%-40s %12.3f %12.3f\n", "  the heavy file (20 notes, vibrato, 44100)",
                opening.heavy.medianMs, opening.heavy.p99Ms);
    std::printf("a frame at 60 Hz: %.3f ms\n", kFrameMs);
    if (tooSlow && !shortRun) {
        std::printf("the window with the panel needs more than a frame\n");
        return 1;
    }
    return 0;
}
