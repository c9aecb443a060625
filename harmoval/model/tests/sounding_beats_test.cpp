// The beats of the keys held live, against figures worked out here from the cents alone
// (261.6 x 2^(cents / 1200), by exp2) and the harmonics that meet, named by hand for each case.
#include "harmoval/model/sounding_beats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harmoval/model/presets.h"

namespace harmoval {
namespace {

TuningState tunedTo(Preset preset) {
    TuningState state;
    scrolTILcent(state, presetPositions(preset));
    return state;
}

double hzOf(const TuningState& state, int midiNote) {
    const int fromC = midiNote - 60;
    const int octave = fromC >= 0 ? fromC / 12 : -((11 - fromC) / 12);
    const int pitchClass = fromC - 12 * octave + 1;
    return 261.6 * std::exp2(state.cents[pitchClass] / 1200 + octave);
}

struct Case {
    std::string name;
    Preset preset;
    int lower;
    int upper;
    Interval interval;
    int lowerHarmonic;  // the harmonics that nearly coincide
    int upperHarmonic;
};

TEST(SoundingBeats, EveryThirdAndFifthInAnyOctaveBeatsAsItsMeetingHarmonicsDrift) {
    const std::vector<Case> cases = {
        {"equal third C-E", Preset::lige, 60, 64, Interval::third, 5, 4},
        {"equal fifth C-G", Preset::lige, 60, 67, Interval::fifth, 3, 2},
        {"equal tenth C-E an octave up", Preset::lige, 48, 64, Interval::third, 5, 2},
        {"third two octaves wide", Preset::lige, 48, 76, Interval::third, 5, 1},
        {"third three octaves wide", Preset::lige, 36, 76, Interval::third, 10, 1},
        {"equal twelfth D-A", Preset::lige, 50, 69, Interval::fifth, 3, 1},
        {"fifth two octaves wide", Preset::lige, 50, 81, Interval::fifth, 6, 1},
        {"meantone's third, a low octave", Preset::praet, 38, 42, Interval::third, 5, 4},
        {"Pythagorean wolf G#-Eb", Preset::pyt, 56, 63, Interval::fifth, 3, 2},
        {"Werckmeister's third across C", Preset::werck1, 68, 72, Interval::third, 5, 4},
    };
    for (const Case& c : cases) {
        const TuningState state = tunedTo(c.preset);
        const std::vector<int> notes = {c.upper, c.lower};
        const std::vector<SoundingInterval> found = soundingIntervals(state, notes);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].interval, c.interval) << c.name;
        EXPECT_EQ(found[0].lowerNote, c.lower) << c.name;
        EXPECT_EQ(found[0].upperNote, c.upper) << c.name;
        const double expected = std::fabs(c.lowerHarmonic * hzOf(state, c.lower) -
                                          c.upperHarmonic * hzOf(state, c.upper));
        EXPECT_NEAR(found[0].beats, expected, 1e-9 * expected + 1e-9) << c.name;
    }
}

TEST(SoundingBeats, AChordNamesEachOfItsThirdsAndFifths) {
    // The Pythagorean major third is 81/64: it beats a sixteenth of its lower note's frequency
    // (C 261.6 Hz: 16.35; G 392.4 Hz: 24.5); its fifths are pure to the slider's twentieth of a
    // cent. The C# makes no third or fifth with any of them.
    const TuningState pyt = tunedTo(Preset::pyt);
    const std::vector<int> chord = {71, 61, 67, 64, 60};
    const std::vector<SoundingInterval> found = soundingIntervals(pyt, chord);
    struct Expected {
        int lower;
        int upper;
        Interval interval;
        double beats;
    };
    const std::vector<Expected> expected = {
        {60, 64, Interval::third, 261.6 / 16},
        {60, 67, Interval::fifth, 0},
        {64, 71, Interval::fifth, 0},
        {67, 71, Interval::third, 392.4 / 16},
    };
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].lowerNote, expected[i].lower) << i;
        EXPECT_EQ(found[i].upperNote, expected[i].upper) << i;
        EXPECT_EQ(found[i].interval, expected[i].interval) << i;
        EXPECT_NEAR(found[i].beats, expected[i].beats, 0.03) << i;
    }
    // One note, or none, makes no interval.
    EXPECT_TRUE(soundingIntervals(pyt, std::vector<int>{60}).empty());
    EXPECT_TRUE(soundingIntervals(pyt, std::vector<int>{}).empty());
}

}  // namespace
}  // namespace harmoval
