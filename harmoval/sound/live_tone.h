#pragma once

#include <cstdint>

#include "harmoval/model/tuning.h"
#include "live/live_engine.h"

// Harmoval's live voices: the chords' timbre (the first harmonic, its third taken off, a little of
// its fifth put on), each voice at the exact frequency the readout shows for its note, so that
// what the pupil plays is the tuning on the screen and not the lessons' whole hertz.
namespace harmoval::sound {

// The tone at sampleRate: each voice fades in and out over the held chord's fade, and three voices
// together sound as loud as the lessons' chord.
live::Tone liveChordTone(std::int32_t sampleRate);

// The exact frequency of a key by its MIDI number: 60 is C of the middle octave (the readout's
// 261.6 Hz in equal temperament, its own cents otherwise), every octave of every pitch class.
double liveFrequencyHz(const TuningState& tuning, int midiNote);

// The pitch class 1 ... 12 (C ... H) of a MIDI note.
int pitchClassOfMidi(int midiNote);

}  // namespace harmoval::sound
