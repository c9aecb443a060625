/*
 * Turns a timbre, a set of sine and cosine partials with an envelope, into rendered chord images
 * and into the tone for live notes. The builtIn flag decides the path: when set, rendering and
 * live tones go to the functions that take no timbre; otherwise the partials are summed here
 * sample by sample. Loudness is settled when a timbre is built, so the renderers only multiply by
 * the amplitude. The envelope reaches live tones alone; the chord images ignore it.
 */
#include "harmoval/sound/timbre.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/sample_time.h"
#include "harmoval/sound/chord_timbre.h"
#include "harmoval/sound/held_chord.h"
#include "harmoval/sound/live_tone.h"

namespace harmoval::sound {
namespace {

// One sample of the voices: the timbre's partials at each voice's phase, partial k's sine and
// cosine from the first one's by rotation.
template <std::size_t N>
long double voicesAt(const Timbre& timbre, const std::array<double, N>& hz, std::int32_t rate,
                     std::int64_t i) {
    long double sum = 0;
    for (const double f : hz) {
        // A voice at 0 Hz must be skipped, not computed: its phase would stay 0 and the cosine
        // partials would add a constant offset. The negated test drops NaN as well.
        if (!(f > 0))
            continue;
        // The phase is worked out afresh from i, so no error builds up from sample to sample.
        // Taking off whole turns leaves partial k unchanged, since k times a whole turn is still
        // whole turns.
        const long double phase =
            std::fmod(2 * std::numbers::pi_v<long double> * f * static_cast<long double>(i) / rate,
                      2 * std::numbers::pi_v<long double>);
        const long double s1 = std::sin(phase);
        const long double c1 = std::cos(phase);
        long double s = s1;
        long double c = c1;
        for (int k = 0; k < kTimbrePartials; ++k) {
            sum += timbre.sines[k] * s + timbre.cosines[k] * c;
            // The angle-sum formulas step from partial k to k + 1 with no further sin or cos
            // calls. The new sine waits in next because the cosine's update still needs the old
            // one.
            const long double next = s * c1 + c * s1;
            c = c * c1 - s * s1;
            s = next;
        }
    }
    return sum;
}

template <std::size_t N>
audio::WavImage renderVoices(const FrequencyTable& frequencies, std::int32_t sampleRate,
                             const std::array<int, N>& notes, std::int32_t durationMs,
                             std::uint8_t amplitude, const Timbre& timbre) {
    std::array<double, N> hz{};
    for (std::size_t v = 0; v < N; ++v) {
        // A note outside the table becomes 0 Hz, which voicesAt leaves silent.
        hz[v] = FrequencyTable::contains(notes[v]) ? frequencies[notes[v]] : 0.0;
    }
    const std::int32_t count = audio::wavSampleCount(durationMs, sampleRate);
    audio::WavImage image(sampleRate, count);
    for (std::int32_t i = 0; i < count; ++i)
        image.appendSample(voicesAt(timbre, hz, sampleRate, i) * amplitude);
    return image;
}

}  // namespace

Timbre builtInTimbre() {
    Timbre timbre;
    // The third partial is negative so that all three peak together: a quarter period in, sin 3x
    // is -1 while sin x and sin 5x are 1.
    timbre.sines[0] = 1;
    timbre.sines[2] = -kThirdHarmonicWeight;
    timbre.sines[4] = kFifthHarmonicWeight / kThreeVoiceFifthDivisor;
    timbre.attackMs = kHeldFadeMs;
    timbre.releaseMs = kHeldFadeMs;
    return timbre;
}

Timbre partialTimbre(const std::array<long double, kTimbrePartials>& sines,
                     const std::array<long double, kTimbrePartials>& cosines, std::int32_t attackMs,
                     std::int32_t decayMs, std::int32_t releaseMs, long double sustainShare) {
    Timbre timbre;
    timbre.builtIn = false;
    long double sum = 0;
    for (int k = 0; k < kTimbrePartials; ++k)
        sum += std::hypot(sines[k], cosines[k]);
    // One factor scales sines and cosines, keeping signs and phases. Sizes 1, 0.5, 0.25 and 0.25
    // add up to 2, so the first becomes 1.1141 / 2 = 0.55705. With a sum of 0 the loop is skipped
    // and the partials stay zero.
    for (int k = 0; k < kTimbrePartials && sum > 0; ++k) {
        timbre.sines[k] = sines[k] / sum * kBuiltInMagnitudeSum;
        timbre.cosines[k] = cosines[k] / sum * kBuiltInMagnitudeSum;
    }
    timbre.attackMs = std::max<std::int32_t>(attackMs, 0);
    timbre.decayMs = std::max<std::int32_t>(decayMs, 0);
    timbre.releaseMs = std::max<std::int32_t>(releaseMs, 0);
    timbre.sustainShare = std::clamp<long double>(sustainShare, 0, 1);
    return timbre;
}

std::array<double, kTimbrePartials> partialMagnitudes(const Timbre& timbre) {
    std::array<double, kTimbrePartials> magnitudes{};
    for (int k = 0; k < kTimbrePartials; ++k)
        magnitudes[k] = static_cast<double>(std::hypot(timbre.sines[k], timbre.cosines[k]));
    return magnitudes;
}

audio::WavImage renderThreeVoiceChord(const FrequencyTable& frequencies, std::int32_t sampleRate,
                                      const ThreeVoices& notes, std::int32_t durationMs,
                                      std::uint8_t amplitude, const Timbre& timbre) {
    if (timbre.builtIn)
        return renderThreeVoiceChord(frequencies, sampleRate, notes, durationMs, amplitude);
    return renderVoices(frequencies, sampleRate, notes, durationMs, amplitude, timbre);
}

audio::WavImage renderFourVoiceChord(const FrequencyTable& frequencies, const FourVoices& notes,
                                     std::int32_t durationMs, std::uint8_t amplitude,
                                     const Timbre& timbre) {
    if (timbre.builtIn)
        return renderFourVoiceChord(frequencies, notes, durationMs, amplitude);
    return renderVoices(frequencies, kFourVoiceSampleRate, notes, durationMs, amplitude, timbre);
}

live::Tone liveTone(const Timbre& timbre, std::int32_t sampleRate) {
    if (timbre.builtIn)
        return liveChordTone(sampleRate);
    live::Tone tone;
    tone.sampleRate = sampleRate;
    tone.sines = timbre.sines;
    tone.cosines = timbre.cosines;
    tone.attackEnd = audio::msToSamples(timbre.attackMs, sampleRate);
    // Counted from the note's start, not from the attack's end: 40 ms and 60 ms at 22050 Hz end at
    // sample 2205.
    tone.decayEnd = audio::msToSamples(timbre.attackMs + timbre.decayMs, sampleRate);
    // A release of 0 would cut the wave off mid-swing: at least the held chord's fade.
    tone.release = audio::msToSamples(std::max(timbre.releaseMs, kHeldFadeMs), sampleRate);
    // The mix divides by the voices sounding: three at the peak as loud as the lessons' chord.
    tone.peak = 3 * std::int64_t{kChordAmplitude};
    tone.sustain = std::llround(static_cast<long double>(tone.peak) * timbre.sustainShare);
    return tone;
}

}  // namespace harmoval::sound
