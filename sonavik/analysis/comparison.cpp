/*
 * Turns one analysed note into two sounds to compare by ear: the stretch cut from the recording
 * and the same stretch synthesised from the analysis. Both take their start and length from the
 * envelope through one shared calculation, so they cover the same part of the note. Samples stay
 * floating point until the power and peak of both are known, and only then are they scaled and
 * written as 8-bit images. No state is kept between calls.
 */
#include "sonavik/analysis/comparison.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/wav_image.h"

namespace sonavik {
namespace {

// Each note lasts at most this long: long enough to hear the attack and the sustain, short
// enough to hold both in the ear.
constexpr double kLongestNoteSeconds = 3.0;
constexpr double kLoudestSwing = 120.0;

struct Span {
    std::size_t begin = 0;
    std::size_t count = 0;
};

// The note's place in the recording, in samples. With a start at 100 ms, a release from 900 ms
// lasting 300 ms and a rate of 11025, it begins at sample 1102 and holds 12127 samples (1100 ms);
// both are rounded down. An end before the start gives a count of 0.
Span noteSpan(const analysis::ToneAnalysis& tone, int sampleRate, double maxSeconds) {
    const analysis::EnvelopeFit& e = tone.envelope;
    const double endMs = e.releaseStartMs + e.releaseMs;
    const double ms = std::clamp(endMs - e.startMs, 0.0, maxSeconds * 1000);
    return {static_cast<std::size_t>(std::max(0.0, e.startMs) * sampleRate / 1000),
            static_cast<std::size_t>(ms * sampleRate / 1000)};
}

// Here ms counts from the note's start, whereas releaseStartMs counts from the recording's, hence
// the subtraction. The release is tested first, so it takes precedence over an attack or decay
// that would run past it.
double envelopeAt(const analysis::EnvelopeFit& e, double ms) {
    const double attackEnd = e.attackMs;
    const double decayEnd = attackEnd + e.decayMs;
    const double releaseStart = e.releaseStartMs - e.startMs;
    if (ms < 0 || ms >= releaseStart + e.releaseMs)
        return 0;
    if (ms >= releaseStart)
        return e.releaseMs > 0 ? e.sustainLevel * (releaseStart + e.releaseMs - ms) / e.releaseMs
                               : 0;
    // An attack of 0 ms never gets to this division, as negative times have already returned; the
    // decay below is protected the same way.
    if (ms < attackEnd)
        return e.peakLevel * ms / e.attackMs;
    // With peak 0.8, sustain 0.4, attack 10 ms and decay 100 ms, the level at 60 ms is 0.8 - 0.4 *
    // 50 / 100 = 0.6.
    if (ms < decayEnd)
        return e.peakLevel + (e.sustainLevel - e.peakLevel) * (ms - attackEnd) / e.decayMs;
    return e.sustainLevel;
}

std::vector<std::uint8_t> image(std::span<const float> x, double gain, int sampleRate) {
    audio::WavImage wav(sampleRate, static_cast<std::int32_t>(x.size()));
    for (float v : x)
        wav.appendSample(static_cast<long double>(v * gain));
    return std::move(wav).release();
}

}  // namespace

std::vector<float> rebuiltNote(const analysis::ToneAnalysis& tone, int sampleRate,
                               double maxSeconds) {
    const Span span = noteSpan(tone, sampleRate, maxSeconds);
    // The envelope's levels are those of one sine of the tone's power: the partials are scaled
    // to that power.
    double power = 0;
    for (const analysis::Partial& p : tone.partials)
        power += p.amplitude * p.amplitude;
    // Amplitudes 0.3 and 0.4 give a power of 0.25 and a unit of 2. Without any partials the unit
    // is 0 and the note is silent.
    const double unit = power > 0 ? 1.0 / std::sqrt(power) : 0.0;
    std::vector<float> x(span.count);
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0;
        // Partials at or above half the rate are left out, as they would alias to false lower
        // tones: at 11025 Hz a fundamental of 700 Hz keeps its first seven.
        for (int k = 1; k <= analysis::kPartials; ++k) {
            const analysis::Partial& p = tone.partials[k - 1];
            if (p.amplitude > 0 && k * tone.fundamentalHz < sampleRate / 2.0)
                v += p.amplitude * std::sin(2 * std::numbers::pi * k * tone.fundamentalHz * t +
                                            p.phaseDegrees * std::numbers::pi / 180);
        }
        x[i] = static_cast<float>(v * unit * envelopeAt(tone.envelope, t * 1000));
    }
    return x;
}

std::vector<float> recordedNote(std::span<const float> recording,
                                const analysis::ToneAnalysis& tone, int sampleRate,
                                double maxSeconds) {
    const Span span = noteSpan(tone, sampleRate, maxSeconds);
    // A note starting past the end gives an empty result; one that runs past the end is cut short,
    // so it can be shorter than the rebuilt one.
    if (span.begin >= recording.size())
        return {};
    const std::size_t count = std::min(span.count, recording.size() - span.begin);
    return {recording.begin() + static_cast<std::ptrdiff_t>(span.begin),
            recording.begin() + static_cast<std::ptrdiff_t>(span.begin + count)};
}

ComparisonImages comparisonImages(std::span<const float> recording,
                                  const analysis::ToneAnalysis& tone, int sampleRate) {
    const std::vector<float> original =
        recordedNote(recording, tone, sampleRate, kLongestNoteSeconds);
    const std::vector<float> rebuilt = rebuiltNote(tone, sampleRate, kLongestNoteSeconds);
    // Root mean square and peak; an empty note gives 0 for both instead of dividing by zero.
    const auto stats = [](const std::vector<float>& x) {
        double squares = 0, peak = 0;
        for (float v : x) {
            squares += static_cast<double>(v) * v;
            peak = std::max(peak, static_cast<double>(std::abs(v)));
        }
        return std::pair{x.empty() ? 0.0 : std::sqrt(squares / static_cast<double>(x.size())),
                         peak};
    };
    const auto [originalRms, originalPeak] = stats(original);
    const auto [rebuiltRms, rebuiltPeak] = stats(rebuilt);
    // The rebuilt note to the original's power, then both to the loudest swing.
    const double match = rebuiltRms > 0 ? originalRms / rebuiltRms : 0.0;
    // If the original has RMS 0.2 and peak 0.5 and the rebuilt note 0.4 and 0.9, match is 0.5, the
    // peaks compare as 0.5 and 0.45, and the gain is 240.
    const double loudest = std::max(originalPeak, rebuiltPeak * match);
    const double gain = loudest > 0 ? kLoudestSwing / loudest : 0.0;
    // Both share one gain, since scaling each to its own peak would undo the matched power.
    return {image(original, gain, sampleRate), image(rebuilt, gain * match, sampleRate)};
}

}  // namespace sonavik
