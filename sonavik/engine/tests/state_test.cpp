/*
 * Checks what the two refresh functions write into the synthesizer state and what they must leave
 * as it was. The defaults tests call GivVaerdiSTARTClick on a bare state and look at the texts it
 * returns or at values planted beforehand. The amplitude tests begin from the start-up fixture,
 * whose fields hold the slider positions that GivVaerdiClick turns into amplitudes.
 */
#include <gtest/gtest.h>

#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/synth_state.h"
#include "startup_fixture.h"

namespace {

using sonavik::kCosine;
using sonavik::kMagnitude;
using sonavik::kSine;
using sonavik::SynthState;
using sonavik::testing::StartedUp;

TEST(DefaultsTest, WriteTheFieldTextsInTheGeneralFormat) {
    // All the expected texts are whole numbers, so they must come out the same under either
    // decimal separator.
    for (const char* separator : {".", ","}) {
        SynthState state;
        const sonavik::DefaultFieldTexts texts = sonavik::GivVaerdiSTARTClick(state, separator);
        EXPECT_EQ(texts.freqTexts[1], "220");
        EXPECT_EQ(texts.freqTexts[8], "412");
        EXPECT_EQ(texts.freqTexts[17], "1100");
        EXPECT_EQ(texts.freqTexts[20], "990");
        EXPECT_EQ(texts.startTexts[1], "0");
        EXPECT_EQ(texts.startTexts[11], "1500");
        EXPECT_EQ(texts.startTexts[20], "2850");
        EXPECT_EQ(texts.endTexts[13], "4000");
        EXPECT_EQ(texts.envTimeTexts[1], "0");
        EXPECT_EQ(texts.envTimeTexts[3], "0");
        EXPECT_EQ(texts.envLevelTexts[1], "30");
        EXPECT_EQ(texts.envLevelTexts[2], "0");
    }
}

TEST(DefaultsTest, LeaveTimbreRateVolumeAndModulationAlone) {
    SynthState state;
    state.partialAmp[3][kCosine] = -0.25;
    state.magnitudeSum = 0.25;
    state.sampleRate = 44100;
    state.volume = 350;
    state.modFrequency = 5;
    state.modDepth = 0.5;
    state.fmMode = 1;
    // Copied before the call, which works on the state in place; otherwise the amplitudes would be
    // compared with themselves.
    SynthState expected = state;
    sonavik::GivVaerdiSTARTClick(state, ".");
    EXPECT_EQ(state.partialAmp, expected.partialAmp);
    EXPECT_EQ(state.magnitudeSum, 0.25);
    EXPECT_EQ(state.sampleRate, 44100);
    EXPECT_EQ(state.volume, 350);
    EXPECT_EQ(state.modFrequency, 5);
    EXPECT_EQ(state.modDepth, 0.5);
    EXPECT_EQ(state.fmMode, 1);
}

// The trumpet spectrum sets pt11 to 90; a fold button then runs the amplitude refresh, which
// reads every slider as it stands (pt11 too) and leaves the magnitudes behind.
TEST(AmplitudeRefreshTest, ReadsEverySliderWhileTheMagnitudesStayBehind) {
    StartedUp app;
    // Positions run against the amplitudes, in hundredths: -90 gives 0.9 and 35 gives -0.35.
    app.fields.sliderPositions[1][kSine] = -90;
    app.fields.sliderPositions[2][kSine] = -90;
    app.fields.sliderPositions[4][kCosine] = 35;
    sonavik::OpdaterScrollbarsClick(app.state, app.fields);
    ASSERT_EQ(app.state.partialAmp[1][kSine], 0.9);
    // The magnitude and the sum are taken after the partial-slider refresh, as the baseline that
    // GivVaerdiClick must not move.
    const double magnitude1 = app.state.partialAmp[1][kMagnitude];
    const double sum = app.state.magnitudeSum;

    app.state.foldMode = 3;
    sonavik::GivVaerdiClick(app.state, app.fields);
    EXPECT_EQ(app.state.partialAmp[1][kSine], 0.9);
    // A position the partial-slider refresh has not seen reaches the amplitudes only.
    app.fields.sliderPositions[1][kSine] = -50;
    sonavik::GivVaerdiClick(app.state, app.fields);
    EXPECT_EQ(app.state.partialAmp[1][kSine], 0.5);
    EXPECT_EQ(app.state.partialAmp[2][kSine], 0.9);
    EXPECT_EQ(app.state.partialAmp[4][kCosine], -0.35);
    // The sine is now 0.5, yet the magnitude still stands at the 0.9 that the earlier position of
    // -90 gave.
    EXPECT_EQ(app.state.partialAmp[1][kMagnitude], magnitude1);
    EXPECT_EQ(app.state.partialAmp[1][kMagnitude], 0.9);
    EXPECT_EQ(app.state.magnitudeSum, sum);
}

TEST(AmplitudeRefreshTest, PlacesTheMagnitudePanelsInTheSecondRowOnlyWithThePartialsUnfolded) {
    StartedUp app;
    // Indexed by fold mode. One state runs through all the modes, so mode 2 also shows that the
    // row goes back from 2 to 1.
    const int expectedRow[5] = {1, 2, 1, 1, 1};
    for (int mode = 0; mode <= 4; ++mode) {
        app.state.foldMode = mode;
        sonavik::GivVaerdiClick(app.state, app.fields);
        EXPECT_EQ(app.state.magnitudePanelRow, expectedRow[mode]) << mode;
    }
}

}  // namespace
