#pragma once

#include <cstdint>

#include "sonavik/engine/render_kernel.h"
#include "sonavik/engine/synth_state.h"

// The melody as the fast kernel sees it: the timbre as two polynomials in cos x, the notes'
// phase steps and vibrato swells, and the error bound (render_bound.h).
namespace sonavik::render {

// The kernel's tables hold every note of a melody.
static_assert(kernel::kMaxNotes == kMaxNotes, "the kernel's note limit is the melody's");

// The kernel's plan of the melody, or false where the melody lies outside the domain the error
// bound is derived for. The timbre f(x), the sum of alpha_k sin(k x) + beta_k cos(k x), becomes
// P(cos x) + sin x Q(cos x) by the Chebyshev polynomials.
bool planMelody(const SynthState& state, std::int32_t sampleCount, std::int32_t polyphony,
                double boundScale, kernel::Plan& plan);

}  // namespace sonavik::render
