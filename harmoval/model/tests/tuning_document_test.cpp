#include "harmoval/model/tuning_document.h"

#include <gtest/gtest.h>

#include "harmoval/model/presets.h"

namespace harmoval {
namespace {

void expectSameTuning(const TuningState& a, const TuningState& b) {
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(a.cents[i], b.cents[i]) << "cents[" << i << "]";
    for (int c = 1; c <= kColumnCount; ++c) {
        EXPECT_EQ(a.thirdCents[c], b.thirdCents[c]) << "third of column " << c;
        EXPECT_EQ(a.fifthCents[c], b.fifthCents[c]) << "fifth of column " << c;
    }
}

// A slider moved at a time, as the pupil and the temperament buttons move them, leaves the same
// cents and interval sizes as all positions set at once, for every temperament.
TEST(TuningDocumentTest, OneSliderAtATimeAgreesWithAllAtOnce) {
    for (const Preset preset : kAllPresets) {
        TuningDocument stepwise;
        stepwise.setPositions(presetPositions(Preset::lige));
        for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
            stepwise.setPosition(k, presetPosition(preset, k));
        TuningDocument whole;
        whole.setPositions(presetPositions(preset));
        TuningState direct;
        scrolTILcent(direct, presetPositions(preset));
        updateIntervals(direct);
        expectSameTuning(stepwise.tuning(), whole.tuning());
        expectSameTuning(whole.tuning(), direct);
        EXPECT_EQ(stepwise.positions(), presetPositions(preset));
    }
}

// A scale file gets the cents in extended precision; the tuning keeps them rounded to double.
TEST(TuningDocumentTest, ScaleCentsAreTheExtendedCentsOfThePositions) {
    TuningDocument document;
    SliderPositions positions;
    const int steps[] = {13, -600, 600, 1, -1, 0, 7, 599, -599, 33, 333};
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
        positions[k] = steps[k - kFirstSliderPitchClass];
    document.setPositions(positions);
    const auto cents = document.scaleCents();
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        const long double expected =
            static_cast<long double>(k - 1) * 100.0L - positions[k] / 20.0L;
        EXPECT_EQ(cents[k - kFirstSliderPitchClass], expected) << "pitch class " << k;
        EXPECT_EQ(document.tuning().cents[k], static_cast<double>(expected)) << "pitch class " << k;
    }
    // 100 - 13/20 has no exact double: the file's figure is the finer one.
    EXPECT_NE(cents[0], static_cast<long double>(document.tuning().cents[2]));
}

TEST(TuningDocumentTest, RestoreBringsBackEveryChoiceAndTheTuning) {
    TuningDocument document;
    document.setPositions(presetPositions(Preset::werck1));
    document.setTemperamentName(temperamentName(Preset::werck1),
                                temperamentNameLeft(Preset::werck1));
    document.setKeyColumn(5);
    document.setCheckedKeyButton(13);
    document.select(7, 2);
    const TuningDocument::Snapshot before = document.snapshot();
    const TuningState tuningBefore = document.tuning();

    document.setPosition(5, 250);
    document.setTemperamentName(kOwnTuningName, kOwnTuningNameLeft);
    document.setKeyColumn(2);
    document.setCheckedKeyButton(2);
    document.clearSelection();
    EXPECT_FALSE(document.hasSelection());
    EXPECT_EQ(document.selectedRow(), 2);  // the row stays as it was
    EXPECT_NE(document.snapshot(), before);

    document.restore(before);
    EXPECT_EQ(document.snapshot(), before);
    expectSameTuning(document.tuning(), tuningBefore);
    EXPECT_EQ(document.temperamentName(), "Werckmeister-III");
    EXPECT_EQ(document.selectedColumn(), 7);
}

}  // namespace
}  // namespace harmoval
