// How long Sonavik's window takes to answer a slider step, with and without the tone panel "Lyden":
// from the slider's change to the window painted (the slider refresh, its value panels, and with
// the panel its model and its pictures), on Qt's offscreen platform. The panel must keep the
// window's answer within one frame at 60 Hz, so that a slider held down with an arrow key is
// followed without lag.
//
//   sonavik_panel_bench [--short]     (run it on one core: taskset -c 0 sonavik_panel_bench)
//
// Prints the median and the 99th percentile of each, the panel's share and the ratio; exits 1
// when the window with the panel needs more than a frame at the 99th percentile (not in --short,
// which only shows that it runs).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    std::printf("a frame at 60 Hz: %.3f ms\n", kFrameMs);
    if (tooSlow && !shortRun) {
        std::printf("the window with the panel needs more than a frame\n");
        return 1;
    }
    return 0;
}
