#include <gtest/gtest.h>

#include "sonavik/engine/synth_state.h"
#include "startup_fixture.h"

namespace {

using sonavik::kCosine;
using sonavik::kMagnitude;
using sonavik::kSine;
using sonavik::SynthState;
using sonavik::testing::StartedUp;

TEST(StartUpTest, LeavesTheFirstStateOfEveryVariable) {
    const StartedUp app;
    const SynthState& s = app.state;
    EXPECT_EQ(s.sampleRate, 11025);
    EXPECT_EQ(s.fmMode, 2);
    EXPECT_EQ(s.foldMode, 0);
    EXPECT_EQ(s.magnitudePanelRow, 1);
    EXPECT_EQ(s.noteCount, 1);
    EXPECT_EQ(s.firstVisibleNote, 1);
    EXPECT_EQ(s.envTimes[1], 0);
    EXPECT_EQ(s.envTimes[2], 0);
    EXPECT_EQ(s.envTimes[3], 0);
    EXPECT_EQ(s.envLevels[1], 30);
    EXPECT_EQ(s.envLevels[2], 0);
    EXPECT_EQ(s.volume, 100);
    EXPECT_EQ(s.modFrequency, 0);
    EXPECT_EQ(s.modDepth, 0);
    EXPECT_EQ(s.melodyDurationMs, 5500);
    EXPECT_EQ(s.baseFrequency, 0);
    EXPECT_EQ(s.polyphony, 0);
    EXPECT_EQ(s.playTick, 0);
    EXPECT_EQ(s.melodySampleCount, 0);
    EXPECT_EQ(s.magnitudeSum, 1.0);
    for (int k = 1; k <= 10; ++k) {
        for (int c = kSine; c <= kMagnitude; ++c) {
            EXPECT_EQ(s.partialAmp[k][c], k == 1 && c != kCosine ? 1.0 : 0.0) << k << "," << c;
        }
    }
    EXPECT_EQ(s.foldCaptions[0], "Fold ud!");
    for (int mode = 1; mode <= 4; ++mode)
        EXPECT_EQ(s.foldCaptions[mode], "Fold ind!");
}

TEST(StartUpTest, DefaultMelodyIsTwentyNotesOfWhichOnlyTheFirstIsRefreshed) {
    const StartedUp app;
    const SynthState& s = app.state;
    const double hz[21] = {0,   220, 275, 330, 110, 55,  165,  550, 412, 495, 495,
                           440, 550, 660, 220, 110, 330, 1100, 824, 990, 990};
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(s.noteFreq[i], hz[i]) << i;
        EXPECT_EQ(s.noteTimes[i][sonavik::kNoteStart], 150 * (i - 1)) << i;
        EXPECT_EQ(s.noteTimes[i][sonavik::kNoteEnd], 4000) << i;
    }
    const std::int32_t note1Ms[6] = {0, 0, 0, 0, 4000, 4000};
    const std::int32_t note1Samples[6] = {0, 0, 0, 0, 44100, 44100};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(s.noteTimes[1][j], note1Ms[j]) << j;
        EXPECT_EQ(s.noteSampleTimes[1][j], note1Samples[j]) << j;
    }
    // Notes 2 to 20 wait for the next note refresh.
    for (int i = 2; i <= 20; ++i) {
        for (int j : {sonavik::kAttackEnd, sonavik::kDecayEnd, sonavik::kReleaseEnd}) {
            EXPECT_EQ(s.noteTimes[i][j], 0) << i << "," << j;
        }
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(s.noteSampleTimes[i][j], 0) << i << "," << j;
    }
}

TEST(DefaultsTest, WriteTheFieldTextsInTheGeneralFormat) {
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

// The trumpet spectrum sets pt11 to 90; a fold button then runs the amplitude refresh.
TEST(AmplitudeRefreshTest, ForcesTheFundamentalsSineWhileTheMagnitudesStayBehind) {
    StartedUp app;
    app.fields.sliderPositions[1][kSine] = -90;
    app.fields.sliderPositions[2][kSine] = -90;
    app.fields.sliderPositions[4][kCosine] = 35;
    sonavik::testing::applySliders(app.state, app.fields);
    ASSERT_EQ(app.state.partialAmp[1][kSine], 0.9);
    const double magnitude1 = app.state.partialAmp[1][kMagnitude];
    const double sum = app.state.magnitudeSum;

    app.state.foldMode = 3;
    sonavik::GivVaerdiClick(app.state, app.fields);
    EXPECT_EQ(app.state.partialAmp[1][kSine], 1.0);
    EXPECT_EQ(app.state.partialAmp[2][kSine], 0.9);
    EXPECT_EQ(app.state.partialAmp[4][kCosine], -0.35);
    EXPECT_EQ(app.state.partialAmp[1][kMagnitude], magnitude1);
    EXPECT_EQ(app.state.partialAmp[1][kMagnitude], 0.9);
    EXPECT_EQ(app.state.magnitudeSum, sum);
}

TEST(AmplitudeRefreshTest, PlacesTheMagnitudePanelsInTheSecondRowOnlyWithThePartialsUnfolded) {
    StartedUp app;
    const int expectedRow[5] = {1, 2, 1, 1, 1};
    for (int mode = 0; mode <= 4; ++mode) {
        app.state.foldMode = mode;
        sonavik::GivVaerdiClick(app.state, app.fields);
        EXPECT_EQ(app.state.magnitudePanelRow, expectedRow[mode]) << mode;
    }
}

}  // namespace
