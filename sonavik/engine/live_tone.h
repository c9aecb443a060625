#pragma once

#include "live/live_engine.h"
#include "sonavik/engine/synth_state.h"

// Sonavik's tone as the live voices play it: the partials, the envelope, the vibrato and the
// volume of the document, at its sample rate, so that a key held as long as a melody note lasts
// sounds as that note does when the melody plays it alone.
namespace sonavik {

// The swell of vibrato mode 2 needs the note's end, which a key being held does not know yet: a
// live note swells as the melody's first note does (over its length and release).
live::Tone liveTone(const SynthState& state);

}  // namespace sonavik
