#pragma once

#include "sonavik/engine/synth_state.h"

namespace sonavik {

// The built-in melody of BTTolvin: a broken major chord over 249 Hz in just intonation, twice,
// and a closing chord of four notes entering 50 ms apart.
inline constexpr double kBuiltInBaseFrequencyHz = 249.0;

// Loads the melody into the state: baseFrequency := 249, noteCount := 20, and for every note its
// start and end (noteTimes[i][kNoteStart], [kNoteEnd], ms) and its frequency (noteFreq[i], Hz,
// a just ratio of baseFrequency). Writes nothing else: the derived boundaries follow once the
// envelope has been read.
void writeBuiltInMelody(SynthState& state);

}  // namespace sonavik
