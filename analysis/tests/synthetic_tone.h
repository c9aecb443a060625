#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

// Notes made in the tests with every property known: partials with their amplitudes, phases and
// inharmonicity, a vibrato, white noise and a linear attack/decay/sustain/release envelope.
namespace analysis::testing {

struct SyntheticPartial {
    double amplitude = 0;     // full scale, at the sustain level 1
    double phaseDegrees = 0;  // of a sine, at time 0
    double cents = 0;         // off k times the fundamental
};

struct SyntheticTone {
    int sampleRate = 44100;
    double fundamentalHz = 220;
    std::array<SyntheticPartial, 10> partials{};
    double seconds = 1.0;
    // The envelope in ms and levels (1 = the partials' own amplitudes); silence before the start
    // and after the release.
    double startMs = 0, attackMs = 0, decayMs = 0, releaseStartMs = 0, releaseMs = 0;
    double peakLevel = 1, sustainLevel = 1;
    double vibratoCents = 0, vibratoHz = 5.5;
    double noiseDb = -300;  // white noise's RMS relative to the tone's at level 1
    unsigned seed = 1;
};

inline double envelopeAt(const SyntheticTone& t, double ms) {
    const double attackEnd = t.startMs + t.attackMs, decayEnd = attackEnd + t.decayMs;
    const double releaseEnd = t.releaseStartMs + t.releaseMs;
    if (ms < t.startMs || ms >= releaseEnd)
        return 0;
    if (ms >= t.releaseStartMs)
        return t.releaseMs > 0 ? t.sustainLevel * (releaseEnd - ms) / t.releaseMs : 0;
    if (ms < attackEnd)
        return t.peakLevel * (ms - t.startMs) / t.attackMs;
    if (ms < decayEnd)
        return t.peakLevel + (t.sustainLevel - t.peakLevel) * (ms - attackEnd) / t.decayMs;
    return t.sustainLevel;
}

inline std::vector<float> synthesise(const SyntheticTone& t) {
    const auto n = static_cast<std::size_t>(t.seconds * t.sampleRate);
    std::vector<float> x(n);
    double rms = 0;
    for (const SyntheticPartial& p : t.partials)
        rms += p.amplitude * p.amplitude / 2;
    rms = std::sqrt(rms);
    std::mt19937 random(t.seed);
    std::normal_distribution<double> noise(0.0, rms * std::pow(10.0, t.noiseDb / 20));
    std::array<double, 10> phase{};
    for (int k = 1; k <= 10; ++k)
        phase[k - 1] = t.partials[k - 1].phaseDegrees * std::numbers::pi / 180;
    for (std::size_t i = 0; i < n; ++i) {
        const double seconds = static_cast<double>(i) / t.sampleRate;
        // The vibrato's frequency factor; its phase integrated exactly.
        const double vibrato = std::exp2(t.vibratoCents / 1200 *
                                         std::sin(2 * std::numbers::pi * t.vibratoHz * seconds));
        double v = 0;
        for (int k = 1; k <= 10; ++k) {
            const SyntheticPartial& p = t.partials[k - 1];
            const double f = k * t.fundamentalHz * std::exp2(p.cents / 1200) * vibrato;
            if (p.amplitude != 0 && f < t.sampleRate / 2.0)
                v += p.amplitude * std::sin(phase[k - 1]);
            phase[k - 1] += 2 * std::numbers::pi * f / t.sampleRate;
        }
        x[i] = static_cast<float>(v * envelopeAt(t, seconds * 1000) + noise(random));
    }
    return x;
}

}  // namespace analysis::testing
