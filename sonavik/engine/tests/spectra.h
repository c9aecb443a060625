#pragma once

#include <array>

#include "sonavik/engine/synth_state.h"

// The spectra the renderer's tests play, as slider values of partials 1 ... 10 (100 at the top).
namespace sonavik::testing {

using Spectrum = std::array<int, kPartialCount>;

// The sawtooth's sines, 100 / k rounded, as the "Savtak" preset sets them.
inline constexpr Spectrum kSawtooth = {100, 50, 33, 25, 20, 17, 14, 12, 11, 10};
// A few low cosines under a sawtooth, so that both halves of the timbre sound.
inline constexpr Spectrum kSomeCosines = {0, 40, 30, 20, 10};
// Sines and cosines of both signs, some partials silent.
inline constexpr Spectrum kMixedSines = {100, -50, 33, 0, 20, -17, 0, 12, 0, -10};
inline constexpr Spectrum kMixedCosines = {30, -40, 25, -20, 15, -10, 8, -6, 4, -2};

}  // namespace sonavik::testing
