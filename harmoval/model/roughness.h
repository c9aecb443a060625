#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "consonance/roughness.h"
#include "harmoval/model/beats.h"
#include "harmoval/model/tuning.h"

// How rough the lattice's intervals sound in a given timbre: every third and fifth and the key's
// triad at the tuning's exact frequencies, with the partials that beat, by the sensory-dissonance
// model of consonance/roughness.h. No Qt.
namespace harmoval {

// A timbre's partial magnitudes, scaled so that its loudest partial is 1 (all zero stays zero):
// figures of tones of any loudness compare.
consonance::Magnitudes roughnessMagnitudes(const std::array<double, consonance::kPartials>& sizes);

// Note index n (as the frequency table numbers them) at its exact frequency in the timbre, as a
// device at sampleRate sounds it.
consonance::TonePartials notePartials(const TuningState& tuning,
                                      const consonance::Magnitudes& magnitudes, int noteIndex,
                                      std::int32_t sampleRate);

// The third or fifth above a column's root (column 1 ... 13): its root on note index
// `column`, its upper note on column + 4 or column + 7.
struct IntervalRoughness {
    int rootNote = 0;
    int upperNote = 0;
    double roughness = 0;
    std::vector<consonance::Beat> beats;  // the root's partial first, the upper note's second
};
IntervalRoughness intervalRoughness(const TuningState& tuning,
                                    const consonance::Magnitudes& magnitudes, int column,
                                    Interval interval, std::int32_t sampleRate);

// The major triad of the key in key column keyColumn (1 ... 13) as the lessons place it: the root
// on note index keyColumn mod 12, the third and fifth 4 and 7 above.
double triadRoughness(const TuningState& tuning, const consonance::Magnitudes& magnitudes,
                      int keyColumn, std::int32_t sampleRate);

}  // namespace harmoval
