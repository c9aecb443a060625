#include "consonance/roughness.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace consonance {
namespace {

// Past this many units of b1 s (f2 - f1) a pair adds less than e^-46 of its amplitude, below a
// double's rounding of any sum it joins: skipping its two exponentials changes no figure.
constexpr double kNegligibleExponent = 46;

}  // namespace

double pairRoughness(const Partial& a, const Partial& b) {
    const double strength = std::min(std::fabs(a.amplitude), std::fabs(b.amplitude));
    if (strength == 0 || a.hz <= 0 || b.hz <= 0 || a.hz == b.hz)
        return 0;
    const double low = std::min(a.hz, b.hz);
    const double distance = std::fabs(a.hz - b.hz);
    const double x = kXStar / (kS1 * low + kS2Hz) * distance;
    if (kB1 * x > kNegligibleExponent)
        return 0;
    return strength * (std::exp(-kB1 * x) - std::exp(-kB2 * x));
}

TonePartials harmonicPartials(const Magnitudes& magnitudes, double f0Hz, int sampleRate) {
    TonePartials partials{};
    const double rate = sampleRate;
    for (int k = 1; k <= kPartials; ++k) {
        double hz = k * f0Hz;
        if (sampleRate > 0 && hz >= rate / 2)
            hz = std::fabs(hz - rate * std::nearbyint(hz / rate));
        // Folded onto 0 Hz or onto half the rate, a sine partial is a constant or is sampled at its
        // zeros: nothing that beats or roughens.
        const bool sounds = hz > 0 && f0Hz > 0 && (sampleRate <= 0 || hz < rate / 2);
        partials[k - 1] = sounds ? Partial{hz, magnitudes[k - 1]} : Partial{};
    }
    return partials;
}

double intervalRoughness(std::span<const Partial> a, std::span<const Partial> b) {
    double sum = 0;
    for (const Partial& p : a) {
        for (const Partial& q : b)
            sum += pairRoughness(p, q);
    }
    return sum;
}

double chordRoughness(std::span<const TonePartials> tones) {
    double sum = 0;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        for (std::size_t j = i + 1; j < tones.size(); ++j)
            sum += intervalRoughness(tones[i], tones[j]);
    }
    return sum;
}

std::vector<Beat> beatingPartials(std::span<const Partial> a, std::span<const Partial> b) {
    std::vector<Beat> beats;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            const double strength = std::min(std::fabs(a[i].amplitude), std::fabs(b[j].amplitude));
            if (strength == 0 || a[i].hz <= 0 || b[j].hz <= 0)
                continue;
            const double rate = std::fabs(a[i].hz - b[j].hz);
            if (rate < kMinBeatHz || rate > kMaxBeatHz)
                continue;
            beats.push_back({static_cast<int>(i) + 1, static_cast<int>(j) + 1, rate, strength});
        }
    }
    std::sort(beats.begin(), beats.end(), [](const Beat& x, const Beat& y) {
        return std::tie(y.strength, x.rateHz, x.lower, x.upper) <
               std::tie(x.strength, y.rateHz, y.lower, y.upper);
    });
    return beats;
}

}  // namespace consonance
