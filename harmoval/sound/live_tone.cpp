#include "harmoval/sound/live_tone.h"

#include "audio/sample_time.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/sound/chord_timbre.h"
#include "harmoval/sound/chords.h"
#include "harmoval/sound/held_chord.h"

namespace harmoval::sound {
namespace {

constexpr int kMiddleC = 60;

}  // namespace

live::Tone liveChordTone(std::int32_t sampleRate) {
    live::Tone tone;
    tone.sampleRate = sampleRate;
    tone.sines[0] = 1;
    tone.sines[2] = -kThirdHarmonicWeight;
    tone.sines[4] = kFifthHarmonicWeight / kThreeVoiceFifthDivisor;
    const std::int64_t fade = audio::msToSamples(kHeldFadeMs, sampleRate);
    tone.attackEnd = fade;
    tone.decayEnd = fade;
    tone.release = fade;
    // The mix divides by the voices sounding; the lessons' chord adds three at kChordAmplitude.
    tone.peak = tone.sustain = 3 * std::int64_t{kChordAmplitude};
    return tone;
}

double liveFrequencyHz(const TuningState& tuning, int midiNote) {
    // Note index 1 of the frequency table is C of the middle octave.
    return static_cast<double>(exactFrequencyHz(tuning, midiNote - kMiddleC + 1));
}

int pitchClassOfMidi(int midiNote) {
    return ((midiNote % 12) + 12) % 12 + 1;
}

}  // namespace harmoval::sound
