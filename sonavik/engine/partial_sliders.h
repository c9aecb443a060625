#pragma once

#include <cstdint>

#include "sonavik/engine/synth_state.h"

// The refresh behind the twenty partial sliders: every slider's change handler runs it, and so does
// the last step of the start-up.
namespace sonavik {

// The whole numbers the thirty value panels show: [k][kSine], [k][kCosine], [k][kMagnitude]
// = Round(100 * partialAmp[k][c]) half to even.
using PartialPanelValues = Table<Table<std::int32_t, 3>, kPartialCount>;

// The partial-slider refresh (OpdaterScrollbars), for all ten partials whichever slider moved:
// partialAmp[k][kSine | kCosine] := -position / 100, partialAmp[k][kMagnitude] := their length
// sqrt(sine^2 + cosine^2), and magnitudeSum := the sum of the ten magnitudes, added in partial
// order. Each value is computed in extended precision and rounded to double where it is stored.
// Returns the values for the panels: for sine and cosine always the negated position (100 at
// position -100), for the magnitude the whole number nearest the length.
//
// Positions are those of the sliders, -100 ... 100; any other position still gives a defined
// result, with panel values clamped into the int32 range. All positions 0 give magnitudeSum 0.
PartialPanelValues OpdaterScrollbarsClick(SynthState& state, const PartialSliderPositions& sliders);

}  // namespace sonavik
