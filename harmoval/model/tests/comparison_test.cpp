// A second temperament beside the current one: its tuning and the tooltip line of a difference.
#include "harmoval/model/comparison.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using harmoval::Preset;

// The expected cents are rebuilt from presetPosition and centsOfPosition and compared exactly, so
// presetTuning has to go through the same rounded slider steps and not straight from the ratios.
TEST(PresetTuning, HoldsTheCentsAndIntervalsThePresetsSlidersGive) {
    for (const Preset preset : harmoval::kAllPresets) {
        const harmoval::TuningState state = harmoval::presetTuning(preset);
        EXPECT_EQ(state.cents[1], 0.0);
        for (int k = harmoval::kFirstSliderPitchClass; k <= harmoval::kLastSliderPitchClass; ++k) {
            EXPECT_EQ(state.cents[k],
                      harmoval::centsOfPosition(k, harmoval::presetPosition(preset, k)));
            EXPECT_EQ(state.cents[k + 12], state.cents[k] + 1200);
        }
        // Column 13 reads cents[17] and cents[20], so these checks also need the octave copies to
        // be in place before the intervals are taken.
        for (int c = 1; c <= 13; ++c) {
            EXPECT_EQ(state.thirdCents[c], state.cents[c + 4] - state.cents[c]);
            EXPECT_EQ(state.fifthCents[c], state.cents[c + 7] - state.cents[c]);
        }
    }
    // Equal temperament: every third 400 cents, every fifth 700.
    const harmoval::TuningState lige = harmoval::presetTuning(Preset::lige);
    for (int c = 1; c <= 13; ++c) {
        EXPECT_DOUBLE_EQ(lige.thirdCents[c], 400);
        EXPECT_DOUBLE_EQ(lige.fifthCents[c], 700);
    }
}

TEST(ComparisonTipText, TellsTheDifferenceInTenthsOfACent) {
    struct Case {
        long double difference;
        const char* separator;
        const char* expected;
    };
    // The sign selects "større" or "mindre" and the number is shown without it. Both 0.04 and
    // -0.04 round to zero tenths and so count as the same. 0.25 and 0.75 are exact in binary,
    // hence true ties: 2.5 tenths go to 2 and 7.5 to 8.
    const Case cases[] = {
        {21.5057L, ",", "I forhold til Ren stemning: 21,5 cent større"},
        {-2.0L, ",", "I forhold til Ren stemning: 2,0 cent mindre"},
        {-13.6863L, ".", "I forhold til Ren stemning: 13.7 cent mindre"},
        {0.04L, ",", "I forhold til Ren stemning: den samme"},
        {-0.04L, ",", "I forhold til Ren stemning: den samme"},
        {0.25L, ",", "I forhold til Ren stemning: 0,2 cent større"},  // half to even
        {0.75L, ",", "I forhold til Ren stemning: 0,8 cent større"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(harmoval::comparisonTipText("Ren stemning", c.difference, c.separator),
                  c.expected)
            << static_cast<double>(c.difference);
    }
}

}  // namespace
