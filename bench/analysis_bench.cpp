// The analysis of a recorded note: a 2 s recording at 48000 Hz analysed whole (pitch, ten
// partials, envelope) on one core, and one frame of the live spectrogram, against the time they
// have: 50 ms for the analysis, a thirtieth of a second for a frame of the live picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/spectrum.h"
#include "analysis/tone_analysis.h"

namespace {

std::vector<float> note(int rate, double seconds) {
    std::vector<float> x(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = std::min({1.0, t / 0.05, (seconds - t) / 0.1});
        double v = 0;
        for (int k = 1; k <= 10; ++k)
            v += std::sin(2 * std::numbers::pi * 196.0 * k * t + k) / k;
        x[i] = static_cast<float>(0.3 * envelope * v);
    }
    return x;
}

void analysis2sAt48000(benchmark::State& state) {
    const std::vector<float> x = note(48000, 2.0);
    for (auto _ : state) {
        auto outcome = analysis::analyseTone(x, 48000);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["budget_ms"] = 50;
}
BENCHMARK(analysis2sAt48000)->Unit(benchmark::kMillisecond);

// One column of the live spectrogram: 2048 samples at 48000 Hz, the bins up to 5 kHz.
void liveSpectrogramFrame(benchmark::State& state) {
    const std::vector<float> x = note(48000, 2048.0 / 48000);
    for (auto _ : state) {
        auto frame = analysis::spectrogram(x, 48000, 2048, 2048, 214);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["budget_ms"] = 1000.0 / 30;
}
BENCHMARK(liveSpectrogramFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
