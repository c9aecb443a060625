// What a slider step costs the consonance figures, on the calling thread alone: Sonavik's whole
// dissonance curve (1201 points of 10 x 10 partial pairs) and Harmoval's roughness of every third
// and fifth of the lattice and the key's triad (each with the partials that beat), against the
// partial-slider refresh they follow (OpdaterScrollbarsClick), measured interleaved in one run.
// Each figure is the median (and the range) of the rounds, in ms, and its ratio to the refresh.
//
// --rounds N (41): rounds of each. --short: 3 rounds, for continuous integration (no figure is
// checked).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "consonance/curve.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/roughness.h"
#include "sonavik/engine/instrument.h"
#include "sonavik/engine/partial_sliders.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

template <class Work>
double msFor(int repeats, Work work) {
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i)
        work(i);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / repeats;
}

volatile double sink = 0;

}  // namespace

int main(int argc, char** argv) {
    int rounds = 41;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            rounds = 3;
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
    }
    // A rich tone: all ten partials sounding, as a slider step leaves them.
    sonavik::Instrument document;
    for (int k = 1; k <= sonavik::kPartialCount; ++k)
        document.setPartialSliderPosition(k, sonavik::kSine, -100 / k);
    harmoval::TuningState tuning;
    harmoval::scrolTILcent(tuning, harmoval::presetPositions(harmoval::Preset::werck1));

    std::vector<double> refresh, curve, lattice;
    for (int r = 0; r < rounds; ++r) {
        refresh.push_back(msFor(200, [&](int i) {
            document.setPartialSliderPosition(3, sonavik::kSine, -30 - i % 40);
            sink =
                sink + sonavik::OpdaterScrollbarsClick(document.state, document)[3][sonavik::kSine];
        }));
        consonance::Magnitudes m{};
        for (int k = 1; k <= sonavik::kPartialCount; ++k)
            m[k - 1] = document.state.partialAmp[k][sonavik::kMagnitude];
        curve.push_back(msFor(5, [&](int i) {
            m[2] = 0.3 + 0.01 * i;
            sink = sink + consonance::dissonanceCurve(m, 261.63, 44100)[386];
        }));
        lattice.push_back(msFor(20, [&](int i) {
            m[2] = 0.3 + 0.01 * i;
            const consonance::Magnitudes scaled = harmoval::roughnessMagnitudes(m);
            double sum = 0;
            for (int c = 1; c <= 13; ++c) {
                for (const auto interval : {harmoval::Interval::third, harmoval::Interval::fifth})
                    sum +=
                        harmoval::intervalRoughness(tuning, scaled, c, interval, 11025).roughness;
            }
            sink = sink + sum + harmoval::triadRoughness(tuning, scaled, 1, 11025);
        }));
    }
    const Spread base = spreadOf(refresh);
    const auto row = [&](const char* what, const std::vector<double>& v) {
        const Spread s = spreadOf(v);
        std::printf("%-52s %8.4f ms (%.4f-%.4f)  %8.1f x the refresh\n", what, s.median, s.low,
                    s.high, s.median / base.median);
    };
    std::printf("%d rounds on one thread, median (range)\n", rounds);
    row("partial-slider refresh alone (OpdaterScrollbarsClick)", refresh);
    row("dissonance curve, 1201 points x 100 pairs", curve);
    row("lattice: 26 intervals with beats + the key's triad", lattice);
    return 0;
}
