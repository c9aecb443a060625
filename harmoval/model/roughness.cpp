/*
 * Rates how rough a tuning's intervals and triads sound with a given timbre. Partial sizes are
 * first scaled to magnitudes, then each note gets its partials at its exact frequency. The
 * consonance functions compare those notes, which share one set of magnitudes and one sample rate.
 */
#include "harmoval/model/roughness.h"

#include <algorithm>
#include <cmath>

#include "harmoval/model/exact_frequency.h"

namespace harmoval {

consonance::Magnitudes roughnessMagnitudes(const std::array<double, consonance::kPartials>& sizes) {
    consonance::Magnitudes magnitudes{};
    double loudest = 0;
    for (const double size : sizes)
        loudest = std::max(loudest, std::fabs(size));
    // If every size is zero, loudest stays 0 and the loop is skipped, which leaves zero magnitudes
    // instead of 0 / 0. Sizes 2, -4 and 1 become 0.5, 1 and 0.25.
    for (int k = 0; k < consonance::kPartials && loudest > 0; ++k)
        magnitudes[k] = std::fabs(sizes[k]) / loudest;
    return magnitudes;
}

consonance::TonePartials notePartials(const TuningState& tuning,
                                      const consonance::Magnitudes& magnitudes, int noteIndex,
                                      std::int32_t sampleRate) {
    const auto hz = static_cast<double>(exactFrequencyHz(tuning, noteIndex));
    return consonance::harmonicPartials(magnitudes, hz, sampleRate);
}

IntervalRoughness intervalRoughness(const TuningState& tuning,
                                    const consonance::Magnitudes& magnitudes, int column,
                                    Interval interval, std::int32_t sampleRate) {
    IntervalRoughness result;
    result.rootNote = column;
    // The upper note may pass the octave: column 13 has its third at index 17.
    result.upperNote = column + (interval == Interval::third ? 4 : 7);
    const consonance::TonePartials root =
        notePartials(tuning, magnitudes, result.rootNote, sampleRate);
    const consonance::TonePartials upper =
        notePartials(tuning, magnitudes, result.upperNote, sampleRate);
    result.roughness = consonance::intervalRoughness(root, upper);
    result.beats = consonance::beatingPartials(root, upper);
    return result;
}

double triadRoughness(const TuningState& tuning, const consonance::Magnitudes& magnitudes,
                      int keyColumn, std::int32_t sampleRate) {
    // Column 12 folds to 0, so its triad is built from the H below middle C; column 13 folds to 1
    // and gives the same chord as column 1.
    const int r = keyColumn % 12;
    const consonance::TonePartials tones[] = {notePartials(tuning, magnitudes, r, sampleRate),
                                              notePartials(tuning, magnitudes, r + 4, sampleRate),
                                              notePartials(tuning, magnitudes, r + 7, sampleRate)};
    return consonance::chordRoughness(tones);
}

}  // namespace harmoval
