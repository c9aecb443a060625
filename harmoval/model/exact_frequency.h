#pragma once

#include <array>

#include "harmoval/model/frequency_table.h"
#include "harmoval/model/tuning.h"

// The frequencies a tuning really has, as the readout shows them: C of the middle octave at
// kDisplayReferenceHz (261.6 Hz) and every other note at its cent value above it, computed in
// extended precision and never rounded to whole hertz. What the pupil tunes by ear (the held
// chord, the listening test, the beats of the tooltips) sounds at these frequencies; the lessons
// keep their table of whole hertz (IndlaesFrek) unless the pupil asks for these.
namespace harmoval {

// The frequency in Hz of a note centsAboveC cents above C of the middle octave:
// 261.6 x 2^(centsAboveC / 1200), written as the power of ten the readout has always used.
long double frequencyOfCentsHz(long double centsAboveC);

// The frequency in Hz of note index n as the frequency table numbers them (1 ... 12 C ... H of
// the middle octave, each 12 up or down an octave; any int): pitch class ((n - 1) mod 12) + 1 at
// its cents[1 ... 12], moved by whole octaves (exact powers of two).
long double exactFrequencyHz(const TuningState& tuning, int noteIndex);

// Every element kLowestIndex ... kHighestIndex of the table at its exact frequency, rounded to
// double only as it is stored. Index -24 is the H three octaves below the middle one, as
// IndlaesFrek gives it.
FrequencyTable exactFrequencyTable(const TuningState& tuning);

// The 128 keys of a MIDI keyboard at the tuning's exact frequencies, for other instruments: key 60
// is C of the middle octave (note index 1, at kDisplayReferenceHz) and key n note index n - 59, so
// every key follows its pitch class in octaves.
inline constexpr int kMidiKeyOfMiddleC = 60;
std::array<long double, 128> midiKeyFrequenciesHz(const TuningState& tuning);

}  // namespace harmoval
