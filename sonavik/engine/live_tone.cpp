/*
 * Turns the state into the parameters of a live tone: partials scaled by their magnitude sum,
 * envelope times in samples, levels, gain and vibrato. It only reads the state, so the refreshes
 * must have filled it first.
 */
#include "sonavik/engine/live_tone.h"

#include <algorithm>
#include <limits>

#include "audio/sample_time.h"

namespace sonavik {
namespace {

// Adds in 64 bits and clamps, so 2147483647 + 1 stays 2147483647 instead of overflowing.
std::int32_t addMs(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

live::Tone liveTone(const SynthState& state) {
    live::Tone tone;
    tone.sampleRate = state.sampleRate > 0 ? state.sampleRate : kLowestSampleRate;
    const std::int32_t rate = tone.sampleRate;
    // With every partial silent the sum is 0; the division is skipped and the tone keeps its
    // default partials. Otherwise magnitudes 1 and 0.5 give shares of 2/3 and 1/3.
    if (state.magnitudeSum != 0) {
        for (int k = 1; k <= kPartialCount; ++k) {
            tone.sines[k - 1] = static_cast<long double>(state.partialAmp[k][kSine]) /
                                static_cast<long double>(state.magnitudeSum);
            tone.cosines[k - 1] = static_cast<long double>(state.partialAmp[k][kCosine]) /
                                  static_cast<long double>(state.magnitudeSum);
        }
    }
    const std::int32_t attackMs = state.envTimes[1];
    tone.attackEnd = audio::msToSamples(attackMs, rate);
    tone.decayEnd = audio::msToSamples(addMs(attackMs, state.envTimes[2]), rate);
    tone.release = audio::msToSamples(state.envTimes[3], rate);
    tone.sustain = state.envLevels[1];
    // The second level is an increment on the sustain level: 60 and 40 give a peak of 100.
    tone.peak = std::int64_t{state.envLevels[1]} + state.envLevels[2];
    tone.gain = static_cast<long double>(state.volume) / 100;
    tone.vibratoMode = state.fmMode == 1 ? 1 : 2;
    tone.vibratoHz = state.modFrequency;
    tone.vibratoDepth = state.modDepth;
    if (state.noteCount >= 1)
        tone.swellLength = std::int64_t{state.noteSampleTimes[1][kReleaseEnd]} -
                           state.noteSampleTimes[1][kNoteStart];
    return tone;
}

}  // namespace sonavik
