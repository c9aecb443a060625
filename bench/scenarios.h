#pragma once

#include <string>
#include <vector>

#include "sonavik/engine/synth_state.h"

namespace scenarios {

struct Scenario {
    std::string name;
    sonavik::SynthState state;
};

// The synthesizer right after start-up: one note of 220 Hz, 0 to 4000 ms, at 11025.
sonavik::SynthState startUp();

// The four measured melodies: the start-up state at 11025; all twenty default notes (0 to 4000
// ms) with the sawtooth spectrum plus cosine components on partials 2 to 5 at 44100; the same
// with vibrato mode 2 at 5 Hz and depth 0.5; and with mode 1.
std::vector<Scenario> all();

}  // namespace scenarios
