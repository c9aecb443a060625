/*
 * Computes samples one at a time in extended precision, and the polyphony they are later divided
 * by. literalMix takes each note's level from its envelope, forms the modulated frequency and from
 * it the phase, and adds level times partialWaveform to a running sum, which it returns undivided.
 * No function here writes to the state or keeps anything between calls.
 */
#include "sonavik/engine/render_literal.h"

#include "sonavik/engine/renderer_testing.h"

namespace sonavik {
namespace render {

bool timbreBounded(const SynthState& state) {
    constexpr long double kLargestWeight = 1e300L;
    long double largest = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        largest =
            std::max({largest, std::fabs(static_cast<long double>(state.partialAmp[k][kSine])),
                      std::fabs(static_cast<long double>(state.partialAmp[k][kCosine]))});
    }
    // A magnitudeSum of 0 gives infinity or NaN here, and both compare false.
    return largest / std::fabs(static_cast<long double>(state.magnitudeSum)) < kLargestWeight;
}

double literalMix(const SynthState& state, const NoteEnvelope* envelopes, int lastNote,
                  bool skipSilentNotes, std::int32_t p) {
    double acc = 0;
    for (int q = 1; q <= lastNote; ++q) {
        const std::int64_t level = envelopes[q - 1].level(p);
        if (level == 0 && skipSilentNotes)
            continue;
        const long double t =
            static_cast<long double>(p) * state.modFrequency * 2 * kPi / state.sampleRate;
        long double omega;
        if (state.fmMode == 1) {
            omega =
                (sinExtended(t) * (state.modDepth / kDepthUnit) + 1) * (kTwoPi * state.noteFreq[q]);
        } else {
            const long double e =
                static_cast<long double>(vibratoSwell(p, state.noteSampleTimes[q][kNoteStart],
                                                      state.noteSampleTimes[q][kReleaseEnd])) *
                state.modDepth / 1000;
            omega = (e * sinExtended(t) + 1) * (kTwoPi * state.noteFreq[q]);
        }
        // Rounding to double after the frequency, the phase and every addition is part of the
        // result: keeping the extended values would change low bits and could move a truncated
        // byte.
        const double w = storeDouble(omega);
        const double x = storeDouble(static_cast<long double>(p) * w / state.sampleRate);
        acc = storeDouble(static_cast<long double>(level) * partialWaveform(state, x) + acc);
    }
    return acc;
}

}  // namespace render

// Counts, for each note, the notes starting within its span, both ends included, and returns the
// largest count. With note 1 on 0 to 100 and note 2 starting at 100, note 1 counts both, giving 2.
// A note that ends before it starts counts nothing, and no notes give 0.
std::int32_t melodyPolyphony(const SynthState& state) {
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    std::int32_t polyphony = 0;
    for (int p = 1; p <= lastNote; ++p) {
        const std::int32_t start = state.noteSampleTimes[p][kNoteStart];
        const std::int32_t end = state.noteSampleTimes[p][kNoteEnd];
        std::int32_t starting = 0;
        for (int q = 1; q <= lastNote; ++q) {
            const std::int32_t other = state.noteSampleTimes[q][kNoteStart];
            if (start <= other && other <= end)
                ++starting;
        }
        polyphony = std::max(polyphony, starting);
    }
    return polyphony;
}

double partialWaveform(const SynthState& state, double x) {
    double s = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        const long double kx = static_cast<long double>(k) * x;
        s = render::storeDouble(
            render::sinExtended(kx) * state.partialAmp[k][kSine] / state.magnitudeSum + s);
        s = render::storeDouble(
            render::cosExtended(kx) * state.partialAmp[k][kCosine] / state.magnitudeSum + s);
    }
    return s;
}

std::int64_t interpolateLevel(std::int64_t x, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                              std::int64_t y1) {
    return render::lineLevel(x, x0, y0, x1, y1);
}

std::int64_t envelopeLevel(const SynthState& state, std::int32_t p, int note) {
    return render::NoteEnvelope(state, note).level(p);
}

double vibratoSwell(std::int32_t n, double A, double B) {
    const long double a = A;
    const long double b = B;
    const long double quarter = (3 * a + b) / 4;
    if (b <= a || n < a || n > b || n == a)
        return 0;
    double swell = 0;
    if (a < n && n < quarter + 1)
        swell = static_cast<double>((n - a) * 4 / (b - a));
    // Tested second so that it wins just past the quarter point, where both lines hold. With A = 0
    // and B = 402 the quarter is 100.5; at n = 101 the rising line gives 404/402, above 1, and
    // this one 1204/1206.
    if (quarter < n && n < b + 1)
        swell = static_cast<double>(-(n - b) * 4 / ((b - a) * 3));
    return swell;
}

}  // namespace sonavik
