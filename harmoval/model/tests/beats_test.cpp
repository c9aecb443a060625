// The beats of the lattice's thirds and fifths as the program plays them, and the tooltip text.
#include "harmoval/model/beats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"

namespace {

using harmoval::Interval;
using harmoval::Preset;

// The tuning of a preset, with the frequency table the sounds are played from.
harmoval::TuningState tuned(Preset preset) {
    harmoval::TuningState state;
    harmoval::scrolTILcent(state, harmoval::presetPositions(preset));
    harmoval::IndlaesFrek(state);
    harmoval::updateIntervals(state);
    return state;
}

// A pitch class's frequency as the sounds play it: C = 261 Hz, whole hertz in the middle octave.
double playedHz(const harmoval::TuningState& state, int pitchClass, int octave = 0) {
    const double cents = state.cents[pitchClass];
    return std::nearbyint(261 * std::exp2(cents / 1200)) * (octave ? 2 : 1);
}

struct BeatCase {
    const char* name;
    Preset preset;
    Interval interval;
    int column;
    double expected;  // computed here from the harmonics that drift through each other
};

class BeatsTest : public ::testing::TestWithParam<BeatCase> {};

TEST_P(BeatsTest, AreTheDriftOfTheNearlyCoincidingHarmonics) {
    const BeatCase& c = GetParam();
    const harmoval::TuningState state = tuned(c.preset);
    const double beats = c.interval == Interval::third
                             ? harmoval::thirdBeats(state.frequencies, c.column)
                             : harmoval::fifthBeats(state.frequencies, c.column);
    EXPECT_DOUBLE_EQ(beats, c.expected);
}

// Equal temperament: E plays at 329 Hz (328.84 rounded), so C-E beats |5 x 261 - 4 x 329| = 11;
// D 293 and A 439: |3 x 293 - 2 x 439| = 1. Just intonation's third C-E at 326 Hz (326.25
// rounded): 1 beat a second, where the unrounded pure third would have none; likewise the pure
// fifth C-G at 392 Hz (391.5 rounded). Pythagorean: the wolf fifth G#-Eb, Eb an octave up.
const BeatCase kBeatCases[] = {
    {"EqualThirdCE", Preset::lige, Interval::third, 1, 11},
    {"EqualFifthDA", Preset::lige, Interval::fifth, 3, 1},
    {"JustThirdCE", Preset::ren, Interval::third, 1, 1},
    {"PythagoreanFifthCG", Preset::pyt, Interval::fifth, 1, 1},
    {"PythagoreanWolfGSharpEb", Preset::pyt, Interval::fifth, 9, -1},
};

std::vector<BeatCase> beatCases() {
    std::vector<BeatCase> cases(std::begin(kBeatCases), std::end(kBeatCases));
    // The wolf's expected value from the played frequencies of G# and the Eb above it.
    for (BeatCase& c : cases) {
        if (c.expected < 0) {
            const harmoval::TuningState state = tuned(c.preset);
            c.expected = std::fabs(3 * playedHz(state, 9) - 2 * playedHz(state, 4, 1));
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Intervals, BeatsTest, ::testing::ValuesIn(beatCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BeatsTest, TheWolfFifthBeatsFast) {
    const harmoval::TuningState state = tuned(Preset::pyt);
    EXPECT_GT(harmoval::fifthBeats(state.frequencies, 9), 5.0);
}

struct TipCase {
    Interval interval;
    const char* root;
    const char* upper;
    long double deviation;
    double beats;
    const char* separator;
    const char* expected;
};

TEST(IntervalTipTest, TellsDeviationAndBeats) {
    const TipCase cases[] = {
        {Interval::third, "C", "E", 13.686L, 11, ",",
         "Tertsen C–E: 13,7 cent større end ren, 11,0 svævninger i sekundet"},
        {Interval::fifth, "D", "A", -1.955L, 1, ",",
         "Kvinten D–A: 2,0 cent mindre end ren, 1,0 svævninger i sekundet"},
        {Interval::fifth, "D", "A", -1.955L, 0.94, ".",
         "Kvinten D–A: 2.0 cent mindre end ren, 0.9 svævninger i sekundet"},
        {Interval::third, "C", "E", -0.04L, 1, ",", "Tertsen C–E: ren, 1,0 svævninger i sekundet"},
        {Interval::fifth, "G#", "Eb", -23.5L, 12.25, ",",
         "Kvinten G#–Eb: 23,5 cent mindre end ren, 12,2 svævninger i sekundet"},
    };
    for (const TipCase& c : cases) {
        EXPECT_EQ(harmoval::intervalTipText(c.interval, c.root, c.upper, c.deviation, c.beats,
                                            c.separator),
                  c.expected);
    }
}

}  // namespace
