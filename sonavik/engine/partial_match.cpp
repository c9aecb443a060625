/*
 * Compares slider settings by loudness: each sine and cosine pair becomes a level in dB, and the
 * differences are held against a tolerance. The guess chances apply the same test to every
 * possible setting, so they agree with the judging.
 */
#include "sonavik/engine/partial_match.h"

#include <algorithm>
#include <cmath>

namespace sonavik {

double partialLevelDb(int sinePosition, int cosinePosition) {
    // Signs drop out here: positions -60 and 80 give amplitude 1, hence 0 dB.
    const double amplitude = std::hypot(sinePosition, cosinePosition) / 100.0;
    // Returns before the logarithm, which has no finite value at 0.
    if (amplitude <= 0.0)
        return kSilentPartialDb;
    return std::max(kSilentPartialDb, 20.0 * std::log10(amplitude));
}

namespace {

// A hair of slack for the rounding of log10 only: half the amplitude is 6.02 dB down, and so
// outside a tolerance of 6 dB.
bool withinDb(double difference, int toleranceDb) {
    return std::fabs(difference) <= toleranceDb + 1e-9;
}

}  // namespace

PartialMatch matchPartials(const PartialPositions& sine, const PartialPositions& cosine,
                           const PartialPositions& targetSine, const PartialPositions& targetCosine,
                           int toleranceDb) {
    PartialMatch m;
    for (int p = 0; p < formats::kSonavikPartials; ++p) {
        m.differenceDb[p] =
            partialLevelDb(sine[p], cosine[p]) - partialLevelDb(targetSine[p], targetCosine[p]);
        m.within += withinDb(m.differenceDb[p], toleranceDb) ? 1 : 0;
    }
    return m;
}

double onePartialGuessChance(int targetSine, int targetCosine, int toleranceDb) {
    const double target = partialLevelDb(targetSine, targetCosine);
    int hits = 0;
    // Tries all 40401 pairs. For a silent target and a tolerance of 6, only the 9 pairs with both
    // positions in -1 ... 1 hit, a chance of about 0.0002.
    for (int s = -100; s <= 100; ++s) {
        for (int c = -100; c <= 100; ++c)
            hits += withinDb(partialLevelDb(s, c) - target, toleranceDb) ? 1 : 0;
    }
    return hits / (201.0 * 201.0);
}

double partialGuessChance(const PartialPositions& targetSine, const PartialPositions& targetCosine,
                          int toleranceDb) {
    // The partials are set independently, so their chances multiply.
    double chance = 1.0;
    for (int p = 0; p < formats::kSonavikPartials; ++p)
        chance *= onePartialGuessChance(targetSine[p], targetCosine[p], toleranceDb);
    return chance;
}

}  // namespace sonavik
