/*
 * Runs FormCreate against a window that keeps a copy of the synthesizer state at each of its
 * calls, so a test can check the order of the steps and also what had been computed when each one
 * ran. The recorder holds a reference to the state under test, and FormCreate must be given that
 * same object. Two tests put in a field text that does not convert and check which steps still ran
 * and which values stayed. The StartUpTest cases use the headless fixture instead and check the
 * state that a normal start leaves.
 */
#include "sonavik/engine/startup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sonavik/engine/stored_field_texts.h"
#include "startup_fixture.h"

namespace {

using sonavik::DefaultFieldTexts;
using sonavik::Field;
using sonavik::FieldError;
using sonavik::kCosine;
using sonavik::kMagnitude;
using sonavik::kNoteEnd;
using sonavik::kSine;
using sonavik::PartialPanelValues;
using sonavik::StoredFieldTexts;
using sonavik::SynthState;
using sonavik::testing::StartedUp;

// A window that notes each of its steps with the synthesizer state as the step finds it. Its
// fields are held in memory and take the defaults' texts, which `spoilDefaults` may then change.
class RecordingWindow final : public sonavik::StartUpWindow {
  public:
    // The state is held by value, so a later step of the start-up cannot change what an earlier
    // entry shows.
    struct Step {
        std::string name;
        SynthState state;
    };

    // Keeps a reference, not a copy: the state must outlive the window and be the one passed to
    // FormCreate, or the records would show an object that never changes.
    explicit RecordingWindow(const SynthState& state) : state_(state) {}

    void GivNavnClick() override { record("GivNavnClick"); }
    // Records before it stores the texts, and calls `spoilDefaults` last, so that a spoiled text
    // replaces the default and is what the following note refresh reads.
    void writeDefaultTexts(const DefaultFieldTexts& texts) override {
        record("writeDefaultTexts");
        fields.setDefaults(texts);
        if (spoilDefaults)
            spoilDefaults(fields);
    }
    void GivPladsClick() override { record("GivPladsClick"); }
    void placeMelodyRows() override { record("placeMelodyRows"); }
    void showPartialValues(const PartialPanelValues& values) override {
        record("showPartialValues");
        shownValues = values;
    }
    int volumePosition() const override {
        record("volumePosition");
        return volume;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Step& step : steps)
            out.push_back(step.name);
        return out;
    }
    // Gives the first record of that name. For a step that never ran it fails the test without
    // stopping it and returns the live state, so the caller still has a valid reference to
    // compare.
    const SynthState& stateAt(const std::string& name) const {
        for (const Step& step : steps) {
            if (step.name == name)
                return step.state;
        }
        ADD_FAILURE() << name << " was not called";
        return state_;
    }

    StoredFieldTexts fields;
    std::function<void(StoredFieldTexts&)> spoilDefaults;
    // Differs from the 100 that a start with StoredFieldTexts ends with, so a 250 in the state
    // must have come from this window.
    int volume = 250;
    PartialPanelValues shownValues;
    // Mutable because volumePosition is const and still has to record its call.
    mutable std::vector<Step> steps;

  private:
    void record(const char* name) const { steps.push_back({name, state_}); }

    const SynthState& state_;
};

// Compared as a whole list, so a step that is missing, repeated or out of place fails the test. A
// new window step in the start-up has to be added here too.
const std::vector<std::string> kWindowSteps = {"GivNavnClick",      "writeDefaultTexts",
                                               "GivPladsClick",     "placeMelodyRows",
                                               "showPartialValues", "volumePosition"};

TEST(FormCreateTest, RunsTheWindowsStepsInTheirPlaceInTheOrder) {
    SynthState state;
    RecordingWindow window(state);
    window.fields.modFrequency = "5";  // so that the modulation refresh shows when it ran
    ASSERT_EQ(sonavik::FormCreate(state, window, window.fields, window.fields, "."), std::nullopt);
    ASSERT_EQ(window.names(), kWindowSteps);

    // 1 before the binding, the defaults after it.
    const SynthState& binding = window.stateAt("GivNavnClick");
    EXPECT_EQ(binding.sampleRate, 11025);
    EXPECT_EQ(binding.fmMode, 2);
    EXPECT_EQ(binding.noteCount, 0);

    // The defaults, with the fold captions the window shows, but no note refresh yet.
    const SynthState& defaults = window.stateAt("writeDefaultTexts");
    EXPECT_EQ(defaults.noteCount, 1);
    EXPECT_EQ(defaults.foldCaptions[0], "Fold ud!");
    EXPECT_EQ(defaults.noteSampleTimes[1][kNoteEnd], 0);
    EXPECT_EQ(window.fields.freq[1], "220");

    // Note and amplitude refresh before the layout and the melody rows; the slider refresh after.
    for (const char* step : {"GivPladsClick", "placeMelodyRows"}) {
        const SynthState& s = window.stateAt(step);
        // 4000 ms at 11025 samples a second is 4 * 11025 = 44100 samples.
        EXPECT_EQ(s.noteSampleTimes[1][kNoteEnd], 44100) << step;
        EXPECT_EQ(s.magnitudePanelRow, 1) << step;
        // The amplitude refresh sets the first partial's sine directly but leaves its magnitude
        // and the sum at 0. Those two wait for the slider refresh, which tells the two refreshes
        // apart here.
        EXPECT_EQ(s.partialAmp[1][kSine], 1.0) << step;
        EXPECT_EQ(s.partialAmp[1][kMagnitude], 0.0) << step;
        EXPECT_EQ(s.magnitudeSum, 0.0) << step;
    }

    // The panels show what the slider refresh has just computed.
    EXPECT_EQ(window.stateAt("showPartialValues").magnitudeSum, 1.0);
    for (int k = 1; k <= sonavik::kPartialCount; ++k) {
        for (int c = kSine; c <= kMagnitude; ++c) {
            // Partial 1 has sine 1.0 and cosine 0, so its magnitude is 1.0 too, and both show as
            // 100 on the panel scale. The other values are 0.
            EXPECT_EQ(window.shownValues[k][c], k == 1 && c != kCosine ? 100 : 0) << k << "," << c;
        }
    }

    // The volume comes from the window's slider, then the modulation fields are read.
    const SynthState& volume = window.stateAt("volumePosition");
    // The record is made before volumePosition returns, so the slider's 250 is not in the state
    // yet.
    EXPECT_EQ(volume.volume, 0);
    EXPECT_EQ(volume.modFrequency, 0);
    EXPECT_EQ(state.volume, 250);
    EXPECT_EQ(state.modFrequency, 5);
}

TEST(FormCreateTest, GivesTheSameStateWithADecimalComma) {
    StartedUp point;
    SynthState state;
    StoredFieldTexts fields;
    ASSERT_EQ(sonavik::FormCreate(state, fields, fields, fields, ","), std::nullopt);
    // Compares the complete states, so a single value read differently because of the separator
    // would fail.
    EXPECT_EQ(state, point.state);
}

// The defaults' own texts always convert; should a field still not, the start-up stops there as
// every handler does.
TEST(FormCreateTest, StopsAtANoteFieldThatDoesNotConvert) {
    SynthState state;
    RecordingWindow window(state);
    // Runs after the defaults are written, as a text set before FormCreate would be overwritten by
    // them.
    window.spoilDefaults = [](StoredFieldTexts& f) { f.end[1] = "4000ms"; };
    EXPECT_EQ(sonavik::FormCreate(state, window, window.fields, window.fields, "."),
              (FieldError{Field::noteEnd, 1, "4000ms"}));
    EXPECT_EQ(window.names(), (std::vector<std::string>{"GivNavnClick", "writeDefaultTexts"}));
    // What was stored before the failure is not rolled back: note 1 keeps its 220, while the
    // volume is still 0 because the slider was never asked.
    EXPECT_EQ(state.noteFreq[1], 220);
    EXPECT_EQ(state.volume, 0);
}

// The modulation fields are read last, so an error there comes after all the window's steps and
// after the volume is stored. The frequency is read before the depth and keeps its 3. The error
// carries index 0, where a note field's error carries the note number.
TEST(FormCreateTest, ReturnsTheModulationFieldThatDoesNotConvert) {
    SynthState state;
    RecordingWindow window(state);
    window.fields.modFrequency = "3";
    window.fields.modDepth = "x";
    EXPECT_EQ(sonavik::FormCreate(state, window, window.fields, window.fields, "."),
              (FieldError{Field::modDepth, 0, "x"}));
    EXPECT_EQ(window.names(), kWindowSteps);
    EXPECT_EQ(state.volume, 250);
    EXPECT_EQ(state.modFrequency, 3);
}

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
    // Entry 0 is padding, since notes count from 1.
    const double hz[21] = {0,   220, 275, 330, 110, 55,  165,  550, 412, 495, 495,
                           440, 550, 660, 220, 110, 330, 1100, 824, 990, 990};
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(s.noteFreq[i], hz[i]) << i;
        // Starts are 150 ms apart, from 0 for note 1 to 19 * 150 = 2850 for note 20, while the
        // notes share one end.
        EXPECT_EQ(s.noteTimes[i][sonavik::kNoteStart], 150 * (i - 1)) << i;
        EXPECT_EQ(s.noteTimes[i][sonavik::kNoteEnd], 4000) << i;
    }
    // Entry 0 is unused. With attack, decay and release at 0 ms, points 1 to 3 fall together at
    // the start and points 4 and 5 at the end.
    const std::int32_t note1Ms[6] = {0, 0, 0, 0, 4000, 4000};
    const std::int32_t note1Samples[6] = {0, 0, 0, 0, 44100, 44100};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(s.noteTimes[1][j], note1Ms[j]) << j;
        EXPECT_EQ(s.noteSampleTimes[1][j], note1Samples[j]) << j;
    }
    // Notes 2 to 20 wait for the next note refresh.
    for (int i = 2; i <= 20; ++i) {
        // Start and end come from the defaults, but these points in between and the sample times
        // are worked out by the note refresh, which stops at noteCount, here 1.
        for (int j : {sonavik::kAttackEnd, sonavik::kDecayEnd, sonavik::kReleaseEnd}) {
            EXPECT_EQ(s.noteTimes[i][j], 0) << i << "," << j;
        }
        for (int j = 1; j <= 5; ++j)
            EXPECT_EQ(s.noteSampleTimes[i][j], 0) << i << "," << j;
    }
}

}  // namespace
