/*
 * Computes the melody one sample at a time from the synthesizer state. For each sample, sampleByte
 * adds up every note's envelope level times its timbre at the modulated phase, divides by the
 * polyphony and encodes the byte; renderSampleBytes counts samples and polyphony once and then
 * walks through the samples. The functions only read the state and keep nothing between calls, so
 * samples can be computed in any order. Arithmetic is extended, and the places where store rounds
 * to double are part of the result.
 */
#include "sonavik/engine/reference/reference_renderer.h"

#include <cmath>
#include <limits>

#include "audio/wav_image.h"
#include "platform/rounding.h"

namespace reference {
namespace {

using sonavik::SynthState;

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kTwoPow63 = 9223372036854775808.0L;

// The extended functions give 0 from magnitude 2^63 on.
long double sine(long double x) {
    // A NaN fails the comparison too and gives 0.
    return std::fabs(x) < kTwoPow63 ? sinl(x) : 0.0L;
}
long double cosine(long double x) {
    return std::fabs(x) < kTwoPow63 ? cosl(x) : 0.0L;
}

// Rounds to double. The range is tested before the cast because converting a value beyond the
// double range is undefined; a NaN fails both tests and passes through.
double store(long double v) {
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (v > kMax)
        return std::numeric_limits<double>::infinity();
    if (v < -kMax)
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(v);
}

// Notes count from 1. A count of 0 or less leaves the loops up to it empty.
int lastNote(const SynthState& state) {
    return state.noteCount < 20 ? state.noteCount : 20;
}

// Sums a sine and a cosine term for each of ten harmonics. The sum is rounded to double after
// every term, so reordering the additions can change the last bits. The caller must have excluded
// magnitudeSum 0.
double partialWaveform(const SynthState& state, double x) {
    double s = 0;
    for (int k = 1; k <= 10; ++k) {
        s = store(sine(k * static_cast<long double>(x)) * state.partialAmp[k][1] /
                      state.magnitudeSum +
                  s);
        s = store(cosine(k * static_cast<long double>(x)) * state.partialAmp[k][2] /
                      state.magnitudeSum +
                  s);
    }
    return s;
}

std::int64_t interpolateLevel(std::int64_t x, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                              std::int64_t y1) {
    const long double slope = (long double)(y1 - y0) / (long double)(x1 - x0);
    return platform::roundHalfEven(slope * (long double)(x - x0) + (long double)y0);
}

// Rises from 0 to l1 + l2, decays to l1, holds, then falls to 0. Ramps start one sample before
// their segment, so with s1 = 1, s2 = 10 and a peak of 100, sample 1 is already at 10. Ramp values
// are rounded twice, before and after the volume.
std::int64_t envelopeLevel(const SynthState& state, std::int32_t p, int q) {
    const std::int64_t s1 = state.noteSampleTimes[q][1];
    const std::int64_t s2 = state.noteSampleTimes[q][2];
    const std::int64_t s3 = state.noteSampleTimes[q][3];
    const std::int64_t s4 = state.noteSampleTimes[q][4];
    const std::int64_t s5 = state.noteSampleTimes[q][5];
    const std::int64_t l1 = state.envLevels[1];
    const std::int64_t l2 = state.envLevels[2];
    const long double g = state.volume / 100.0L;
    std::int64_t v = 0;
    if (p < s1 || p >= s5)
        v = 0;
    // The tests are not exclusive: where segments overlap, the last match wins. With s3 = 300 and
    // s4 = 250, sample 260 takes the release's value over the decay's.
    if (s1 - 1 < p && p < s2)
        v = platform::roundHalfEven(interpolateLevel(p, s1 - 1, 0, s2, l1 + l2) * g);
    if (s2 - 1 < p && p < s3)
        v = platform::roundHalfEven(interpolateLevel(p, s2 - 1, l1 + l2, s3, l1) * g);
    if (s3 - 1 < p && p < s4)
        v = platform::roundHalfEven(l1 * g);
    if (s4 - 1 < p && p < s5)
        v = platform::roundHalfEven(interpolateLevel(p, s4 - 1, l1, s5, 0) * g);
    return v;
}

// A triangle that peaks at 1 a quarter of the way from a to b: for 0 and 400 the peak is at 100,
// and both n = 50 and n = 250 give 0.5.
double vibratoSwell(std::int32_t n, double a, double b) {
    const long double q = (3 * (long double)a + b) / 4;
    if (b <= a || n < a || n > b || n == a)
        return 0;
    double v = 0;
    if (a < n && n < q + 1)
        v = store((n - (long double)a) * 4 / ((long double)b - a));
    // Between q and q + 1 both tests can hold, and the falling side replaces the rising one.
    if (q < n && n < b + 1)
        v = store(-(n - (long double)b) * 4 / (((long double)b - a) * 3));
    return v;
}

}  // namespace

// For each note, counts the notes that start within its span, both ends included and the release
// left out, and takes the largest count. Spans 0-100, 10-20 and 30-40 give 3. A note that ends
// before it starts does not count even itself, so the result can be 0.
std::int32_t polyphony(const SynthState& state) {
    std::int32_t most = 0;
    for (int p = 1; p <= lastNote(state); ++p) {
        std::int32_t count = 0;
        for (int q = 1; q <= lastNote(state); ++q) {
            if (state.noteSampleTimes[p][1] <= state.noteSampleTimes[q][1] &&
                state.noteSampleTimes[q][1] <= state.noteSampleTimes[p][4]) {
                ++count;
            }
        }
        if (count > most)
            most = count;
    }
    return most;
}

std::int32_t sampleCount(const SynthState& state) {
    return audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
}

std::vector<std::uint8_t> imageHeader(const SynthState& state) {
    const audio::WavImage image(state.sampleRate, sampleCount(state));
    return {image.bytes().begin(), image.bytes().begin() + audio::kWavHeaderBytes};
}

std::uint8_t sampleByte(const SynthState& state, std::int32_t polyphony, std::int32_t p) {
    // Both are divisors further on, magnitudeSum inside partialWaveform.
    if (state.magnitudeSum == 0 || polyphony == 0)
        return audio::kSilenceByte;
    double acc = 0;
    for (int q = 1; q <= lastNote(state); ++q) {
        const long double t = (long double)p * state.modFrequency * 2 * kPi / state.sampleRate;
        long double omega;
        // Mode 1 keeps the depth constant: a modDepth of 10 swings the frequency by 1% either way.
        // Otherwise the depth follows vibratoSwell from the note's start to its release end.
        if (state.fmMode == 1) {
            omega = (sine(t) * (state.modDepth / 1000.0L) + 1) * (kTwoPi * state.noteFreq[q]);
        } else {
            const long double e = (long double)vibratoSwell(p, state.noteSampleTimes[q][1],
                                                            state.noteSampleTimes[q][5]) *
                                  state.modDepth / 1000;
            omega = (e * sine(t) + 1) * (kTwoPi * state.noteFreq[q]);
        }
        const double w = store(omega);
        // The phase is the sample's index in the melody times the momentary frequency, not a
        // running sum, so it needs no earlier sample.
        const double x = store((long double)p * w / state.sampleRate);
        acc = store((long double)envelopeLevel(state, p, q) * partialWaveform(state, x) + acc);
    }
    return audio::encodeSample((long double)acc / polyphony);
}

std::vector<std::uint8_t> renderSampleBytes(const SynthState& state) {
    const std::int32_t n = sampleCount(state);
    const std::int32_t mix = polyphony(state);
    std::vector<std::uint8_t> bytes;
    // A negative count cast to size_t would ask for a huge reservation.
    bytes.reserve(n > 0 ? static_cast<std::size_t>(n) : 0);
    for (std::int32_t p = 0; p < n; ++p)
        bytes.push_back(sampleByte(state, mix, p));
    return bytes;
}

}  // namespace reference
