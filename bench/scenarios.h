#pragma once

#include <string>
#include <vector>

#include "sonavik/engine/synth_state.h"

namespace scenarios {

struct Scenario {
    std::string name;
    std::string description;
    sonavik::SynthState state;
};

// The synthesizer right after start-up: one note of 220 Hz, 0 to 4000 ms, at 11025.
sonavik::SynthState startUp();

// The measured melodies: the four of everyday use (the start-up state; all twenty default notes
// with the sawtooth spectrum plus cosines on partials 2 to 5 at 44100, without vibrato, with
// vibrato mode 2 and with mode 1; the heaviest, with ten cosines too, without and with vibrato),
// then melodies that stress the agreement of the bytes: late
// high notes (large phases), volume 800 (wrapping), short envelope lines whose levels wrap, a deep
// fast swelling vibrato, twenty notes at 11025 and cosine spectra whose phases come back onto the
// sample grid, where sums land on whole numbers. bench/README.md lists them.
std::vector<Scenario> all();

}  // namespace scenarios
