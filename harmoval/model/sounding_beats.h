#pragma once

#include <span>
#include <vector>

#include "harmoval/model/beats.h"
#include "harmoval/model/tuning.h"

// The beats of what is played live: among the keys sounding (MIDI numbers, 60 the readout's C),
// every pair a major third or a fifth apart, in any octave, with the beats per second of the two
// notes at the tuning's exact frequencies. No Qt.
namespace harmoval {

struct SoundingInterval {
    Interval interval = Interval::third;
    int lowerNote = 0;  // MIDI numbers
    int upperNote = 0;
    // Wider intervals beat where their nearly coinciding harmonics meet: a third of ratio 5/4
    // |5 f1 - 4 f2|, its tenth (5/2) |5 f1 - 2 f2|, two octaves up (5/1) |5 f1 - f2|; a fifth
    // |3 f1 - 2 f2|, its twelfth (3/1) |3 f1 - f2|; each octave further doubles the lower
    // harmonic's number.
    double beats = 0;
};

// Lowest lower note first, then the lower upper note; notes given in any order, each once.
std::vector<SoundingInterval> soundingIntervals(const TuningState& tuning,
                                                std::span<const int> midiNotes);

}  // namespace harmoval
