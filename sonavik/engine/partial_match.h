#pragma once

#include <array>

#include "formats/sonavik_file.h"

// How near a pupil's partials come to a target tone's, as «Byg klangen efter gehør» judges them:
// each partial's level in dB from its two sliders (phase ignored), compared with the target's.
namespace sonavik {

using PartialPositions = std::array<int, formats::kSonavikPartials>;

// The quietest level a partial is given: a silent one counts as this, the level of the smallest
// step a slider sets (1/100), so that a silent target partial and a barely audible one agree.
inline constexpr double kSilentPartialDb = -40.0;

// A partial's level in dB (re amplitude 1) from its sine and cosine slider positions
// (-100 ... 100): 20 log10(sqrt(s² + c²) / 100), at least kSilentPartialDb.
double partialLevelDb(int sinePosition, int cosinePosition);

struct PartialMatch {
    std::array<double, formats::kSonavikPartials> differenceDb{};  // pupil's level − target's
    int within = 0;                                                // partials within the tolerance
    bool passed() const { return within == formats::kSonavikPartials; }
};

// Each partial of the pupil's against the target's, within toleranceDb (1 ... 6).
PartialMatch matchPartials(const PartialPositions& sine, const PartialPositions& cosine,
                           const PartialPositions& targetSine, const PartialPositions& targetCosine,
                           int toleranceDb);

// The chance that a partial's two sliders set at random (every position alike likely) come within
// toleranceDb of the target's level, counted over the 201 × 201 settings.
double onePartialGuessChance(int targetSine, int targetCosine, int toleranceDb);

// The chance that sliders set at random (every position of both sliders alike likely, each
// partial on its own) pass: every partial within toleranceDb of the target's. Counted exactly
// over the 201 × 201 settings of each partial.
double partialGuessChance(const PartialPositions& targetSine, const PartialPositions& targetCosine,
                          int toleranceDb);

}  // namespace sonavik
