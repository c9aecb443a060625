/*
 * Checks how the texts of the input fields become numbers in the synth state, and how note
 * boundaries follow from them in milliseconds and in samples. The note refresh reads frequency,
 * start and end of each note up to noteCount and adds the envelope times already held by the
 * state; separate refreshes read the envelope and the modulation fields. Each returns nothing on
 * success, or an error naming the field, its index and its text, and stops there with the earlier
 * fields stored. Because the note refresh does not read the envelope fields, new envelope times
 * reach the boundaries only when the notes are refreshed after the envelope. Sums and sample
 * positions outside int32 are clamped.
 */
#include "sonavik/engine/refresh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "startup_fixture.h"

namespace {

using sonavik::Field;
using sonavik::FieldError;
using sonavik::kAttackEnd;
using sonavik::kDecayEnd;
using sonavik::kNoteEnd;
using sonavik::kNoteStart;
using sonavik::kReleaseEnd;
using sonavik::SynthState;
using sonavik::testing::StartedUp;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

TEST(NoteRefreshTest, TwentyNotesAfterStartUpEndTogetherWithNoteTwentyAt990Hz) {
    StartedUp app;
    app.state.noteCount = 20;
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    EXPECT_EQ(app.state.noteFreq[20], 990);
    // The start-up notes follow each other at 150 ms, so note 20 starts at 19 * 150.
    EXPECT_EQ(app.state.noteTimes[20][kNoteStart], 2850);
    EXPECT_EQ(app.state.noteTimes[20][kNoteEnd], 4000);
    EXPECT_EQ(app.state.noteSampleTimes[20][kNoteStart], 31421);  // 31421.25
    for (int i = 1; i <= 20; ++i) {
        // The start-up release time is 0, so each release ends with its note: 4000 ms, or 4000 *
        // 11025 / 1000 = 44100 samples.
        EXPECT_EQ(app.state.noteTimes[i][kReleaseEnd], 4000) << i;
        EXPECT_EQ(app.state.noteSampleTimes[i][kReleaseEnd], 44100) << i;
    }
}

// Attack and decay are laid end to end from the start of the note, the release from its end: 0 +
// 100 = 100, 100 + 100 = 200, and 1000 + 200 = 1200.
TEST(NoteRefreshTest, DerivesThePhaseBoundariesFromTheEnvelopeTimes) {
    StartedUp app;
    app.fields.end[1] = "1000";
    // Comes after the end field is set, because the boundaries checked below must already include
    // that end.
    app.setEnvelope("100", "100", "200", "30", "20");
    const std::int32_t ms[6] = {0, 0, 100, 200, 1000, 1200};
    // Each boundary is converted from its own milliseconds, so truncation does not add up: 100 ms
    // gives 1102.5 and is cut to 1102, yet 200 ms gives exactly 2205.
    const std::int32_t samples[6] = {0, 0, 1102, 2205, 11025, 13230};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(app.state.noteTimes[1][j], ms[j]) << j;
        EXPECT_EQ(app.state.noteSampleTimes[1][j], samples[j]) << j;
    }
}

TEST(NoteRefreshTest, UsesTheEnvelopeTimesOfTheStateNotOfTheFields) {
    StartedUp app;
    app.fields.envTime[1] = "500";
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    EXPECT_EQ(app.state.noteTimes[1][kAttackEnd], 0);
    // The envelope refresh alone only stores the 500 ms; the second note refresh is what moves the
    // boundary.
    ASSERT_EQ(sonavik::OpdaterTAClick(app.state, app.fields), std::nullopt);
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    EXPECT_EQ(app.state.noteTimes[1][kAttackEnd], 500);
}

TEST(NoteRefreshTest, DoesNotReadNotesAboveNoteCount) {
    StartedUp app;
    app.state.noteCount = 2;
    app.fields.freq[3] = "x";
    app.fields.start[3] = "";
    app.fields.end[3] = "12a";
    // Copied before the refresh, so that note 3 can be compared entry by entry; a success result
    // alone would not show that its old values survive.
    const SynthState before = app.state;
    EXPECT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    EXPECT_EQ(app.state.noteTimes[3], before.noteTimes[3]);
    EXPECT_EQ(app.state.noteSampleTimes[3], before.noteSampleTimes[3]);
    EXPECT_EQ(app.state.noteFreq[3], before.noteFreq[3]);
}

TEST(NoteRefreshTest, ReadsRealNumbersWithEitherDecimalSeparator) {
    StartedUp app;
    // The last argument is the decimal separator. A point is accepted whatever the separator is, a
    // comma only when it is the separator. Both fractions used here are exact in binary, so plain
    // equality holds.
    app.fields.freq[1] = "311,25";
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, ","), std::nullopt);
    EXPECT_EQ(app.state.noteFreq[1], 311.25);
    app.fields.freq[1] = "311.5";
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, ","), std::nullopt);
    EXPECT_EQ(app.state.noteFreq[1], 311.5);
    app.fields.freq[1] = "311,25";
    EXPECT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."),
              (FieldError{Field::noteFrequency, 1, "311,25"}));
}

// Each case breaks one field. The refresh must stop exactly there: the fields before it are read
// (the "new" texts below), the ones after it are not.
struct StopCase {
    // Also becomes part of the test's name, with its spaces replaced.
    const char* name;
    // Runs after all fields have been given valid new texts, so this is the only one that fails.
    std::function<void(sonavik::StoredFieldTexts&)> breakField;
    FieldError error;
    // Looks at values on both sides of the stop: new ones before it, start-up ones after it.
    std::function<void(const SynthState&)> check;
};

class RefreshStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(RefreshStopTest, StopsAtTheFirstFieldThatDoesNotConvert) {
    StartedUp app;
    app.state.noteCount = 3;
    app.state.envTimes[1] = 10;  // the note refresh adds these; their fields are read later
    for (int i = 1; i <= 3; ++i) {
        // The numbers differ from the start-up values in every note, so an entry shows whether its
        // field was read.
        app.fields.freq[i] = std::to_string(1000 + i);
        app.fields.start[i] = std::to_string(100 * i);
        app.fields.end[i] = std::to_string(5000 + i);
    }
    app.fields.envTime[1] = "7";
    app.fields.envTime[2] = "8";
    app.fields.envTime[3] = "9";
    app.fields.envLevel[1] = "40";
    app.fields.envLevel[2] = "5";
    app.fields.modFrequency = "6.5";
    app.fields.modDepth = "2.5";
    GetParam().breakField(app.fields);

    // The three refreshes run in a fixed order, notes, envelope, modulation, and each later one
    // only if no error has come up. A result holding a value means failure, so !error means go on.
    sonavik::RefreshResult error = sonavik::opdaterToneClick(app.state, app.fields, ".");
    if (!error)
        error = sonavik::OpdaterTAClick(app.state, app.fields);
    if (!error)
        error = sonavik::udregnModulationsFrekvensClick(app.state, app.fields, ".");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, GetParam().error);
    GetParam().check(app.state);
}

INSTANTIATE_TEST_SUITE_P(Fields, RefreshStopTest,
                         testing::Values(StopCase{"frequency",
                                                  [](auto& f) { f.freq[2] = "44O"; },
                                                  {Field::noteFrequency, 2, "44O"},
                                                  [](const SynthState& s) {
                                                      // Note 1 is complete before note 2 is begun, and
                                                      // note 2 keeps its start-up frequency of 275 and
                                                      // start of 150.
                                                      EXPECT_EQ(s.noteFreq[1], 1001);
                                                      EXPECT_EQ(s.noteTimes[1][kNoteEnd], 5001);
                                                      EXPECT_EQ(s.noteFreq[2], 275);
                                                      EXPECT_EQ(s.noteTimes[2][kNoteStart], 150);
                                                  }},
                                         StopCase{"start",
                                                  [](auto& f) { f.start[2] = "1 50"; },
                                                  {Field::noteStart, 2, "1 50"},
                                                  [](const SynthState& s) {
                                                      // The frequency comes before the start, so it is
                                                      // new. The start keeps its old value, and no
                                                      // boundary is derived from it, which leaves the
                                                      // attack end at 0.
                                                      EXPECT_EQ(s.noteFreq[2], 1002);
                                                      EXPECT_EQ(s.noteTimes[2][kNoteStart], 150);
                                                      EXPECT_EQ(s.noteTimes[2][kAttackEnd], 0);
                                                      EXPECT_EQ(s.noteFreq[3], 330);
                                                  }},
                                         StopCase{"end",
                                                  [](auto& f) { f.end[2] = ""; },
                                                  {Field::noteEnd, 2, ""},
                                                  [](const SynthState& s) {
                                                      // Start, attack end and decay end are stored before
                                                      // the end field is read: 200, then 200 + 10, then
                                                      // 210 + 0. The release end and the sample positions
                                                      // need the end of the note, so they keep the zeros
                                                      // from the start-up.
                                                      EXPECT_EQ(s.noteTimes[2][kNoteStart], 200);
                                                      EXPECT_EQ(s.noteTimes[2][kAttackEnd], 210);
                                                      EXPECT_EQ(s.noteTimes[2][kDecayEnd], 210);
                                                      EXPECT_EQ(s.noteTimes[2][kNoteEnd], 4000);
                                                      EXPECT_EQ(s.noteTimes[2][kReleaseEnd], 0);
                                                      EXPECT_EQ(s.noteSampleTimes[2][kNoteStart],
                                                                0);
                                                  }},
                                         StopCase{"decay time",
                                                  [](auto& f) { f.envTime[2] = "8.0"; },
                                                  {Field::envTime, 2, "8.0"},
                                                  [](const SynthState& s) {
                                                      EXPECT_EQ(
                                                          s.noteTimes[3][kNoteEnd],
                                                          5003);  // the note refresh went through
                                                      // The envelope times are whole numbers, so even 8.0
                                                      // is refused. The first time is stored by then,
                                                      // while the levels come after all the times and keep
                                                      // their old values.
                                                      EXPECT_EQ(s.envTimes[1], 7);
                                                      EXPECT_EQ(s.envTimes[2], 0);
                                                      EXPECT_EQ(s.envLevels[1], 30);
                                                  }},
                                         StopCase{"peak increment",
                                                  [](auto& f) { f.envLevel[2] = "+"; },
                                                  {Field::envLevel, 2, "+"},
                                                  [](const SynthState& s) {
                                                      // A sign without digits is no number. All three
                                                      // times and the first level precede it and are
                                                      // stored.
                                                      EXPECT_EQ(s.envTimes[3], 9);
                                                      EXPECT_EQ(s.envLevels[1], 40);
                                                      EXPECT_EQ(s.envLevels[2], 0);
                                                  }},
                                         StopCase{"modulation frequency",
                                                  [](auto& f) { f.modFrequency = "inf"; },
                                                  {Field::modFrequency, 0, "inf"},
                                                  [](const SynthState& s) {
                                                      // Infinity is refused although common C conversions
                                                      // accept the word. The depth is read after the
                                                      // frequency, so it stays 0 as well.
                                                      EXPECT_EQ(s.envLevels[2], 5);
                                                      EXPECT_EQ(s.modFrequency, 0);
                                                      EXPECT_EQ(s.modDepth, 0);
                                                  }},
                                         StopCase{"modulation depth beyond a double",
                                                  [](auto& f) { f.modDepth = "1e400"; },
                                                  {Field::modDepth, 0, "1e400"},
                                                  [](const SynthState& s) {
                                                      // The largest double is about 1.8e308, so this text
                                                      // is well formed but out of range; it must give an
                                                      // error and not store infinity.
                                                      EXPECT_EQ(s.modFrequency, 6.5);
                                                      EXPECT_EQ(s.modDepth, 0);
                                                  }}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in the names
                             // of parameterized tests.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ')
                                     c = '_';
                             }
                             return name;
                         });

// Frequencies and the modulation depth are real numbers; times and levels are whole ones. The
// modulation fields exist once, not per note, and carry index 0.
TEST(FieldErrorTest, TellsWhetherAWholeNumberWasExpected) {
    EXPECT_FALSE((FieldError{Field::noteFrequency, 1, ""}.expectsInteger()));
    EXPECT_TRUE((FieldError{Field::noteStart, 1, ""}.expectsInteger()));
    EXPECT_TRUE((FieldError{Field::noteEnd, 1, ""}.expectsInteger()));
    EXPECT_TRUE((FieldError{Field::envTime, 1, ""}.expectsInteger()));
    EXPECT_TRUE((FieldError{Field::envLevel, 1, ""}.expectsInteger()));
    EXPECT_FALSE((FieldError{Field::modFrequency, 0, ""}.expectsInteger()));
    EXPECT_FALSE((FieldError{Field::modDepth, 0, ""}.expectsInteger()));
}

// The expected sample is timeMs * rate / 1000, cut towards zero.
struct SampleTimeCase {
    std::int32_t timeMs;
    std::int32_t rate;
    std::int32_t sample;
};

class NoteSampleTimeTest : public testing::TestWithParam<SampleTimeCase> {};

// Times whose product with the rate leaves the int32 range still get their exact position (far
// beyond the melody); only a position beyond int32 itself is clamped.
TEST_P(NoteSampleTimeTest, TruncatesAndClampsIntoInt32) {
    EXPECT_EQ(sonavik::noteSampleTime(GetParam().timeMs, GetParam().rate), GetParam().sample);
}

// Cutting goes towards zero on both sides: 999 ms gives 11013.975 and becomes 11013, -1 ms gives
// -11.025 and becomes -11. From 48696 ms at 44100 the product, 2147493600, no longer fits int32,
// though the position does. The last two rows sit at the clamp: 48695774 ms gives 2147483633.4 and
// still fits, one millisecond more gives 2147483677.5 and does not.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteSampleTimeTest,
    testing::Values(SampleTimeCase{999, 11025, 11013}, SampleTimeCase{1000, 11025, 11025},
                    SampleTimeCase{-1, 11025, -11}, SampleTimeCase{48695, 44100, 2147449},
                    SampleTimeCase{48696, 44100, 2147493}, SampleTimeCase{-48696, 44100, -2147493},
                    SampleTimeCase{194784, 11025, 2147493},
                    SampleTimeCase{kInt32Max, 44100, kInt32Max},
                    SampleTimeCase{kInt32Min, 44100, kInt32Min},
                    SampleTimeCase{48695775, 44100, kInt32Max},
                    SampleTimeCase{48695774, 44100, 2147483633}));

// Sums of a boundary and an envelope time at the int32 limits.
TEST(NoteRefreshTest, ClampsBoundarySumsThatLeaveTheInt32Range) {
    StartedUp app;
    app.fields.start[1] = "2147483647";
    app.fields.end[1] = "-2147483648";
    app.setEnvelope("1000", "2147483647", "-5", "30", "0");
    const auto& ms = app.state.noteTimes[1];
    // The start is already the largest int32, so adding 1000 clamps back to it, and adding the
    // huge decay time to that clamps again. At the other end, the smallest int32 plus the release
    // of -5 stays at the smallest.
    EXPECT_EQ(ms[kAttackEnd], kInt32Max);
    EXPECT_EQ(ms[kDecayEnd], kInt32Max);
    EXPECT_EQ(ms[kReleaseEnd], kInt32Min);
    // The clamped milliseconds are multiplied by 11.025 on the way to samples, so the positions
    // leave the range once more and are clamped separately.
    EXPECT_EQ(app.state.noteSampleTimes[1][kNoteStart], kInt32Max);
    EXPECT_EQ(app.state.noteSampleTimes[1][kReleaseEnd], kInt32Min);
}

TEST(ModulationRefreshTest, ReadsFrequencyAndDepth) {
    StartedUp app;
    app.fields.modFrequency = "5";
    // Blanks around a number are ignored, unlike the blank inside a start text, which is an error;
    // the point is read although the separator is a comma.
    app.fields.modDepth = " 0.5 ";
    ASSERT_EQ(sonavik::udregnModulationsFrekvensClick(app.state, app.fields, ","), std::nullopt);
    EXPECT_EQ(app.state.modFrequency, 5);
    EXPECT_EQ(app.state.modDepth, 0.5);
}

}  // namespace
