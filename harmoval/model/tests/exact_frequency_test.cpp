// The tuning's exact frequencies: C of the middle octave at the readout's 261.6 Hz, every note at
// its cents above it, whole octaves as exact factors of two, and none rounded to whole hertz.
#include "harmoval/model/exact_frequency.h"

#include <gtest/gtest.h>

#include <cmath>

#include "harmoval/model/presets.h"

namespace harmoval {
namespace {

TuningState tunedTo(Preset preset) {
    TuningState state;
    scrolTILcent(state, presetPositions(preset));
    return state;
}

// 261.6 x 2^(cents / 1200 + octave), written with exp2 rather than the power of ten.
double expectedHz(const TuningState& state, int pitchClass, int octave) {
    return 261.6 * std::exp2(state.cents[pitchClass] / 1200 + octave);
}

TEST(ExactFrequency, EveryIndexOfEveryPresetFromTheReadoutsReference) {
    for (const Preset preset : kAllPresets) {
        const TuningState state = tunedTo(preset);
        const FrequencyTable table = exactFrequencyTable(state);
        // -24 is the H three octaves down; -23 ... 36 run C ... H from two octaves below middle C.
        EXPECT_NEAR(table[-24], expectedHz(state, 12, -3), 1e-10);
        for (int octave = -2; octave <= 2; ++octave) {
            for (int k = 1; k <= 12; ++k) {
                const int n = k + 12 * octave;
                const double hz = expectedHz(state, k, octave);
                EXPECT_NEAR(table[n], hz, hz * 1e-12) << "index " << n;
                EXPECT_EQ(table[n], static_cast<double>(exactFrequencyHz(state, n)));
            }
        }
        // Octaves are exact factors of two; C of the middle octave is the reference itself.
        EXPECT_EQ(exactFrequencyHz(state, 13), 2 * exactFrequencyHz(state, 1));
        EXPECT_EQ(exactFrequencyHz(state, -11), exactFrequencyHz(state, 1) / 2);
        EXPECT_EQ(exactFrequencyHz(state, 1), 261.6L);
    }
}

TEST(ExactFrequency, NotTheLessonsWholeHertz) {
    // Just intonation: E and G at 327.0 and 392.4 Hz, where the lessons play 326 and 391.
    TuningState ren = tunedTo(Preset::ren);
    IndlaesFrek(ren);
    EXPECT_NEAR(exactFrequencyHz(ren, 5), 327.0, 0.01);
    EXPECT_NEAR(exactFrequencyHz(ren, 8), 392.4, 0.01);
    EXPECT_EQ(ren.frequencies[5], 326);
    EXPECT_EQ(ren.frequencies[8], 391);
    // One 1/20-cent step of a slider moves its note, where whole hertz move only every few cents.
    TuningState stepped = ren;
    stepped.cents[12] += 0.05;
    EXPECT_GT(exactFrequencyHz(stepped, 12) - exactFrequencyHz(ren, 12), 0.01L);
}

TEST(ExactFrequency, TheReadoutShowsItToATenth) {
    for (const Preset preset : kAllPresets) {
        const TuningState state = tunedTo(preset);
        for (int column = 1; column <= kColumnCount; ++column) {
            const long double exact = exactFrequencyHz(state, column);
            EXPECT_NEAR(readoutValue(state, ReadoutMode::frequency, column), exact, 0.05L)
                << "column " << column;
        }
    }
}

TEST(ExactFrequency, IndicesFarOutsideTheTableStillMeanOctaves) {
    const TuningState state = tunedTo(Preset::lige);
    EXPECT_EQ(exactFrequencyHz(state, 1 + 12 * 10), std::ldexp(261.6L, 10));
    EXPECT_EQ(exactFrequencyHz(state, 1 - 12 * 10), std::ldexp(261.6L, -10));
    EXPECT_EQ(exactFrequencyHz(state, 0), exactFrequencyHz(state, 12) / 2);
}

}  // namespace
}  // namespace harmoval
