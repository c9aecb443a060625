// A second temperament beside the current one: its tuning and the tooltip line of a difference.
#include "harmoval/model/comparison.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using harmoval::Preset;

TEST(PresetTuning, HoldsTheCentsAndIntervalsThePresetsSlidersGive) {
    for (const Preset preset : harmoval::kAllPresets) {
        const harmoval::TuningState state = harmoval::presetTuning(preset);
        // C has no slider: the other pitch classes are measured from it.
        EXPECT_EQ(state.cents[1], 0.0);
        for (int k = harmoval::kFirstSliderPitchClass; k <= harmoval::kLastSliderPitchClass; ++k) {
            // Exact equality: a cents value rounded differently on its way into the state fails
            // here.
            EXPECT_EQ(state.cents[k],
                      harmoval::centsOfPosition(k, harmoval::presetPosition(preset, k)));
            EXPECT_EQ(state.cents[k + 12], state.cents[k] + 1200);
        }
        // The columns from 6 up reach past index 12 for their fifths, and column 13 reads cents 17
        // and 20, so the sizes are right only if the upper octave was filled in first.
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

// The sign of the difference goes into the kind alone, and the amount is its unsigned size:
// -13.6863 becomes smaller, "13.7". What rounds to 0.0 counts as the same and has an empty amount,
// whichever side of zero it lies on.
TEST(CompareInterval, TellsTheDifferenceInTenthsOfACent) {
    using Kind = harmoval::IntervalComparison::Kind;
    struct Case {
        long double difference;
        const char* separator;
        harmoval::IntervalComparison expected;
    };
    // 0.25 and 0.75 are exact in binary, so they are true ties and show the rounding rule.
    const Case cases[] = {
        {21.5057L, ",", {Kind::larger, "21,5"}},
        {-2.0L, ",", {Kind::smaller, "2,0"}},
        {-13.6863L, ".", {Kind::smaller, "13.7"}},
        {0.04L, ",", {Kind::same, ""}},
        {-0.04L, ",", {Kind::same, ""}},
        {0.25L, ",", {Kind::larger, "0,2"}},  // half to even
        {0.75L, ",", {Kind::larger, "0,8"}},
    };
    for (const Case& c : cases) {
        const auto got = harmoval::compareInterval(c.difference, c.separator);
        // The cases have no names, so a failure is labelled with its difference.
        EXPECT_EQ(got.kind, c.expected.kind) << static_cast<double>(c.difference);
        EXPECT_EQ(got.amount, c.expected.amount) << static_cast<double>(c.difference);
    }
}

}  // namespace
