#include "harmoval/model/tuning.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "harmoval/model/presets.h"

namespace harmoval {
namespace {

TuningState tunedTo(Preset preset) {
    TuningState state;
    scrolTILcent(state, presetPositions(preset));
    updateIntervals(state);
    return state;
}

TEST(CentsTest, PositionsBecomeCentsWithOctaveCopies) {
    SliderPositions positions;
    for (int k = 2; k <= 12; ++k)
        positions[k] = 600;
    positions[5] = -600;
    positions[9] = 1;
    TuningState state;
    scrolTILcent(state, positions);

    EXPECT_EQ(state.cents[1], 0.0);
    EXPECT_EQ(state.cents[2], 70.0);    // 30 cents below C#
    EXPECT_EQ(state.cents[5], 430.0);   // 30 cents above E
    EXPECT_EQ(state.cents[9], 799.95);  // one step below G#
    EXPECT_EQ(state.cents[12], 1070.0);
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(state.cents[i + 12], state.cents[i] + 1200) << "i = " << i;
    }
    // cents[13] is written from cents[1] before it is itself copied to cents[25].
    EXPECT_EQ(state.cents[13], 1200.0);
    EXPECT_EQ(state.cents[25], 2400.0);
}

TEST(FrequencyTableTest, MiddleOctaveRoundedFromC261AndExactOctaveCopies) {
    for (Preset preset : kAllPresets) {
        SCOPED_TRACE(std::string(temperamentName(preset)));
        TuningState state = tunedTo(preset);
        IndlaesFrek(state);
        const FrequencyTable& f = state.frequencies;
        EXPECT_EQ(f[1], 261.0);
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(f[k], static_cast<double>(static_cast<long long>(f[k]))) << "k = " << k;
            EXPECT_GT(f[k], 240.0);
            EXPECT_LT(f[k], 500.0);
            EXPECT_EQ(f[k + 12], 2 * f[k]);
            EXPECT_EQ(f[k + 24], 4 * f[k]);
            EXPECT_EQ(f[k - 12], f[k] / 2);
            EXPECT_EQ(f[k - 24], f[k] / 4);
        }
        // The lowest chorale bass in H: the H an octave below index -12.
        EXPECT_EQ(f[-24], f[12] / 8);
        EXPECT_EQ(f[-24], f[-12] / 2);
    }
}

TEST(FrequencyTableTest, EqualTemperamentExamples) {
    TuningState state = tunedTo(Preset::lige);
    IndlaesFrek(state);
    EXPECT_EQ(state.frequencies[10], 439.0);  // 261 x 2^0.75 = 438.93
    EXPECT_EQ(state.frequencies[-2], 219.5);
    EXPECT_EQ(state.frequencies[-24], 493.0 / 8);  // H = 261 x 2^(11/12) = 492.5 rounds to 493
}

TEST(FrequencyTableTest, RefilledFromTheCurrentCentsEachTime) {
    TuningState state = tunedTo(Preset::lige);
    IndlaesFrek(state);
    state.frequencies[5] = 1.0;  // a lesson's temporary change
    scrolTILcent(state, presetPositions(Preset::ren));
    IndlaesFrek(state);
    // The just E and G of the sliders are 386.3 and 701.95 cents, a hair below 5/4 and 3/2.
    EXPECT_EQ(state.frequencies[5], 326.0);  // 261 x 2^(386.3 / 1200) = 326.24
    EXPECT_EQ(state.frequencies[8], 391.0);  // 261 x 2^(701.95 / 1200) = 391.49
}

// The readout row of a temperament in one mode, columns 1 ... 13, Danish separator.
struct ReadoutCase {
    Preset preset;
    ReadoutMode mode;
    std::array<const char*, 13> texts;
};

// clang-format off
const ReadoutCase kReadoutCases[] = {
    {Preset::pyt, ReadoutMode::frequency,
     {"261,6", "279,3", "294,3", "310,1", "331,1", "348,8", "372,5", "392,4", "419", "441,4", "465", "496,6", "523,2"}},
    {Preset::pyt, ReadoutMode::cent,
     {"0", "113,6", "204", "294,2", "407,8", "498", "611,8", "702", "815,6", "905,8", "996", "1109,8", "1200"}},
    {Preset::pyt, ReadoutMode::thirdError,
     {"21,5", "-1,9", "21,5", "21,5", "21,5", "21,5", "-2,1", "21,5", "-1,9", "21,5", "21,7", "-1,9", "21,5"}},
    // The wolf G#-Eb under G#: 1494.2 - 815.6 = 678.6 cents.
    {Preset::pyt, ReadoutMode::fifthError,
     {"0", "0", "-0,2", "-0,2", "0", "0", "-0,2", "0", "-23,4", "0", "0", "0", "0"}},
    {Preset::ren, ReadoutMode::frequency,
     {"261,6", "272,5", "294,3", "313,9", "327", "348,8", "367,9", "392,4", "408,8", "436", "470,9", "490,5", "523,2"}},
    // C# is the stored double just above 70.65: ten times it, in extended precision, rounds up.
    {Preset::ren, ReadoutMode::cent,
     {"0", "70,7", "203,9", "315,6", "386,3", "498,1", "590,2", "702", "772,6", "884,4", "1017,6", "1088,2", "1200"}},
    {Preset::ren, ReadoutMode::thirdError,
     {"0", "41,1", "0", "0", "0", "0", "41,1", "0", "41", "0", "0", "41,1", "0"}},
    {Preset::ren, ReadoutMode::fifthError,
     {"0", "0", "-21,5", "0", "0", "0", "-21,5", "0", "41", "0", "-21,5", "0", "0"}},
    {Preset::werck1, ReadoutMode::frequency,
     {"261,6", "275,6", "292,3", "310", "327,7", "348,8", "367,5", "391,1", "413,4", "437", "465,1", "491,6", "523,2"}},
    {Preset::werck1, ReadoutMode::cent,
     {"0", "90,2", "192,2", "294,1", "390,2", "498,1", "588,2", "696,1", "792,2", "888,2", "996,1", "1092,2", "1200"}},
    {Preset::werck1, ReadoutMode::thirdError,
     {"3,9", "21,5", "9,7", "15,6", "15,7", "3,9", "21,5", "9,8", "21,5", "15,6", "9,8", "15,6", "3,9"}},
    {Preset::werck1, ReadoutMode::fifthError,
     {"-5,9", "0", "-5,9", "0", "0", "0", "0", "-5,9", "0", "0", "0", "-5,9", "-5,9"}},
    {Preset::lige, ReadoutMode::frequency,
     {"261,6", "277,2", "293,6", "311,1", "329,6", "349,2", "370", "392", "415,3", "440", "466,1", "493,8", "523,2"}},
    {Preset::lige, ReadoutMode::cent,
     {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1100", "1200"}},
    {Preset::lige, ReadoutMode::thirdError,
     {"13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7", "13,7"}},
    // -1.955 cents, ten times that is -19.55 and rounds to -20.
    {Preset::lige, ReadoutMode::fifthError,
     {"-2", "-2", "-2", "-2", "-2", "-2", "-2", "-2", "-2", "-2", "-2", "-2", "-2"}},
};
// clang-format on

TEST(ReadoutTest, EveryColumnInEveryModeForFourTemperaments) {
    for (const ReadoutCase& c : kReadoutCases) {
        const TuningState state = tunedTo(c.preset);
        for (int column = 1; column <= 13; ++column) {
            EXPECT_EQ(readoutText(state, c.mode, column, ","), c.texts[column - 1])
                << temperamentName(c.preset) << ", mode " << static_cast<int>(c.mode) << ", column "
                << column;
        }
    }
}

TEST(ReadoutTest, UsesTheSeparatorItIsGiven) {
    const TuningState state = tunedTo(Preset::ren);
    EXPECT_EQ(readoutText(state, ReadoutMode::cent, 2, "."), "70.7");
    EXPECT_EQ(readoutText(state, ReadoutMode::frequency, 13, "."), "523.2");
    EXPECT_EQ(readoutText(state, ReadoutMode::fifthError, 3, "."), "-21.5");
    EXPECT_EQ(readoutText(state, ReadoutMode::cent, 13, "."), "1200");
}

TEST(NodeHeightTest, IntervalSizesToNodeTops) {
    struct Case {
        double thirdCents;
        int thirdTop;
        double fifthCents;
        int fifthTop;
    };
    constexpr Case kCases[] = {
        {400, 160, 700, 48},           // equal temperament
        {386.3137, 175, 701.955, 46},  // pure: the node's middle row lies on the dotted line
        {480, 71, 708, 39},
        {320, 249, 692, 57},
        {407.8 - 0.05, 151, 678.6, 72},  // wide third, the Pythagorean wolf fifth
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(thirdNodeTop(c.thirdCents), c.thirdTop) << c.thirdCents;
        EXPECT_EQ(fifthNodeTop(c.fifthCents), c.fifthTop) << c.fifthCents;
    }
    // The middle pixel rows of pure intervals lie on the reference lines at 183 and 54.
    EXPECT_EQ(thirdNodeTop(386.3137) + 8, 183);
    EXPECT_EQ(fifthNodeTop(701.955) + 8, 54);
}

TEST(NodeHeightTest, ColumnThirteenMatchesColumnOne) {
    for (Preset preset : kAllPresets) {
        const TuningState state = tunedTo(preset);
        // The octave copies carry fewer bits below the point, so compare what is shown.
        EXPECT_EQ(thirdNodeTop(state.thirdCents[13]), thirdNodeTop(state.thirdCents[1]));
        EXPECT_EQ(fifthNodeTop(state.fifthCents[13]), fifthNodeTop(state.fifthCents[1]));
        for (ReadoutMode mode : {ReadoutMode::thirdError, ReadoutMode::fifthError}) {
            EXPECT_EQ(readoutText(state, mode, 13, ","), readoutText(state, mode, 1, ","));
        }
    }
}

TEST(LatticeTest, PitchClassOfEachNode) {
    struct Case {
        int column, row, pitchClass;
    };
    constexpr Case kCases[] = {
        {1, 0, 1},  {13, 0, 1}, {9, 1, 1},  {6, 2, 1},  // the four nodes of the fixed C
        {7, 2, 2},  {1, 1, 5},  {1, 2, 8},  {13, 2, 8}, {12, 1, 4},
        {12, 2, 7}, {5, 2, 12}, {10, 1, 2}, {4, 0, 4},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(pitchClassOfNode(c.column, c.row), c.pitchClass)
            << "column " << c.column << ", row " << c.row;
    }
}

}  // namespace
}  // namespace harmoval
