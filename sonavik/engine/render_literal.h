#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/rounding.h"
#include "sonavik/engine/synth_state.h"

// The renderer's literal arithmetic: every note of a sample as the transcription forms it, in
// extended precision with the library's sine and cosine. It decides every byte the fast path
// leaves open, and all of a melody outside the fast path's domain.
//
// The small functions here run for every sample of the envelopes and are inline, so that the job
// that fills the kernel's level buffers calls none of them. Only the renderer's own translation
// units include this header, all built with the same flags (not the kernel's, whose variants
// must not share inline functions).
namespace sonavik::render {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kDepthUnit = 1000;  // modDepth is in thousandths
constexpr long double kPercent = 100;     // volume is in percent

// The trigonometric functions of the extended type give 0 from this magnitude on.
constexpr long double kTrigLimit = 9223372036854775808.0L;  // 2^63

inline long double sinExtended(long double x) {
    return std::fabs(x) < kTrigLimit ? std::sin(x) : 0.0L;
}
inline long double cosExtended(long double x) {
    return std::fabs(x) < kTrigLimit ? std::cos(x) : 0.0L;
}

// An extended value stored into a double: beyond the double range it becomes the infinity of its
// sign, as the hardware does, but without the conversion C++ leaves undefined.
inline double storeDouble(long double value) {
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (value > kMax)
        return std::numeric_limits<double>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(value);
}

// Round half to even. The hardware's conversion in the default rounding mode gives exactly that and
// is many times faster than the general routine, which covers every other value.
inline std::int64_t roundToEven(long double value) {
    constexpr long double kFastLimit = 4611686018427387904.0L;  // 2^62
    if (std::fabs(value) < kFastLimit)
        return std::llrint(value);
    return platform::roundHalfEven(value);
}

// interpolateLevel (renderer_testing.h): the rounded value at x of the line through (x0, y0) and
// (x1, y1).
inline std::int64_t lineLevel(std::int64_t x, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                              std::int64_t y1) {
    const long double slope = static_cast<long double>(y1 - y0) / static_cast<long double>(x1 - x0);
    return roundToEven(slope * static_cast<long double>(x - x0) + static_cast<long double>(y0));
}

// The envelope of one note: its five sample boundaries, its two levels and the volume, with the
// sustain value worked out once.
class NoteEnvelope {
  public:
    NoteEnvelope(const SynthState& state, int note)
        : s1_(state.noteSampleTimes[note][kNoteStart]),
          s2_(state.noteSampleTimes[note][kAttackEnd]),
          s3_(state.noteSampleTimes[note][kDecayEnd]),
          s4_(state.noteSampleTimes[note][kNoteEnd]),
          s5_(state.noteSampleTimes[note][kReleaseEnd]),
          sustain_(state.envLevels[1]),
          peak_(sustain_ + state.envLevels[2]),
          gain_(state.volume / kPercent),
          sustainValue_(scaled(sustain_)) {}

    // Each test that holds overwrites the value: where phases overlap, the later one wins. Every
    // line starts one sample before its phase.
    std::int64_t level(std::int64_t p) const {
        std::int64_t v = 0;
        if (p < s1_ || p >= s5_)
            v = 0;
        if (s1_ - 1 < p && p < s2_)
            v = scaled(lineLevel(p, s1_ - 1, 0, s2_, peak_));
        if (s2_ - 1 < p && p < s3_)
            v = scaled(lineLevel(p, s2_ - 1, peak_, s3_, sustain_));
        if (s3_ - 1 < p && p < s4_)
            v = sustainValue_;
        if (s4_ - 1 < p && p < s5_)
            v = scaled(lineLevel(p, s4_ - 1, sustain_, s5_, 0));
        return v;
    }

    // The samples where any phase holds: attack [S1, S2), decay [S2, S3), sustain [S3, S4) and
    // release [S4, S5). With negative envelope times or an end before the start these reach
    // before S1 or past S5, and there the later tests overwrite the 0 of the first.
    std::int64_t firstSample() const { return std::min({s1_, s2_, s3_, s4_}); }
    std::int64_t endSample() const { return std::max({s2_, s3_, s4_, s5_}); }

    // Whether every sample of [first, end) lies in [S3, S4), where the sustain test holds and no
    // later one does, so that the value is the sustain value throughout.
    bool sustainsThroughout(std::int64_t first, std::int64_t end) const {
        return s3_ <= first && end <= s4_;
    }
    std::int64_t sustainValue() const { return sustainValue_; }

  private:
    std::int64_t scaled(std::int64_t level) const {
        return roundToEven(static_cast<long double>(level) * gain_);
    }

    std::int64_t s1_, s2_, s3_, s4_, s5_;
    std::int64_t sustain_;
    std::int64_t peak_;  // L1 + L2, exact in 64 bits
    long double gain_;
    std::int64_t sustainValue_;
};

// The timbre's terms cannot leave the double range, so that a note of level 0 adds exactly
// nothing and may be skipped. Only a state no slider can set (a tiny magnitudeSum) misses it.
bool timbreBounded(const SynthState& state);

// acc of sample p by the literal arithmetic: every note as the transcription forms it, the
// modulator's phase and sine too. A note whose envelope is 0 there adds exactly nothing and is
// skipped where the timbre is bounded.
double literalMix(const SynthState& state, const NoteEnvelope* envelopes, int lastNote,
                  bool skipSilentNotes, std::int32_t p);

}  // namespace sonavik::render
