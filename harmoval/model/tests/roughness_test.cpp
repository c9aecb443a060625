#include "harmoval/model/roughness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "harmoval/model/exact_frequency.h"
#include "harmoval/model/presets.h"

namespace harmoval {
namespace {

TuningState tuned(Preset preset) {
    TuningState state;
    scrolTILcent(state, presetPositions(preset));
    return state;
}

consonance::Magnitudes sawtooth() {
    consonance::Magnitudes m{};
    for (int k = 1; k <= consonance::kPartials; ++k)
        m[k - 1] = 1.0 / k;
    return m;
}

consonance::Magnitudes sine() {
    consonance::Magnitudes m{};
    m[0] = 1;
    return m;
}

TEST(LatticeRoughness, ThePresetsThirdsRankByTheirCentsForARichToneAndNotForASine) {
    // The thirds above C, E and A of every preset: ordered by their distance from pure, the rich
    // tone's roughness rises with it; a sine's does not follow it (its pure thirds are among its
    // roughest, as it grows smoother with the width alone).
    for (const int column : {1, 5, 10}) {
        struct Third {
            long double fromPure;
            double rich, plain;
        };
        std::vector<Third> thirds;
        for (const Preset preset : kAllPresets) {
            const TuningState state = tuned(preset);
            thirds.push_back(
                {std::fabs(1200 * std::log2(exactFrequencyHz(state, column + 4) /
                                            exactFrequencyHz(state, column)) -
                           1200 * std::log2(1.25L)),
                 intervalRoughness(state, sawtooth(), column, Interval::third, 44100).roughness,
                 intervalRoughness(state, sine(), column, Interval::third, 44100).roughness});
        }
        std::sort(thirds.begin(), thirds.end(),
                  [](const Third& a, const Third& b) { return a.fromPure < b.fromPure; });
        bool plainFollows = true;
        for (std::size_t i = 1; i < thirds.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "column " << column << ", " << thirds[i].fromPure);
            if (thirds[i].fromPure - thirds[i - 1].fromPure > 0.05L) {
                EXPECT_LT(thirds[i - 1].rich, thirds[i].rich);
                plainFollows = plainFollows && thirds[i - 1].plain < thirds[i].plain;
            }
        }
        EXPECT_FALSE(plainFollows) << "column " << column;
    }
}

TEST(LatticeRoughness, BeatsComeFromTheTunedFrequencies) {
    // Equal temperament's C-E and Werckmeister III's C-G: the pairs that beat, at the rates of
    // the exact frequencies (not the lessons' whole hertz).
    const TuningState equal = tuned(Preset::lige);
    const IntervalRoughness third = intervalRoughness(equal, sawtooth(), 1, Interval::third, 44100);
    EXPECT_EQ(third.rootNote, 1);
    EXPECT_EQ(third.upperNote, 5);
    ASSERT_EQ(third.beats.size(), 1u);
    EXPECT_EQ(third.beats[0].lower, 5);
    EXPECT_EQ(third.beats[0].upper, 4);
    const long double c = exactFrequencyHz(equal, 1);
    const long double e = exactFrequencyHz(equal, 5);
    EXPECT_NEAR(third.beats[0].rateHz, static_cast<double>(4 * e - 5 * c), 1e-9);

    const TuningState werck = tuned(Preset::werck1);
    const IntervalRoughness fifth = intervalRoughness(werck, sawtooth(), 1, Interval::fifth, 44100);
    EXPECT_EQ(fifth.upperNote, 8);
    ASSERT_FALSE(fifth.beats.empty());
    EXPECT_EQ(fifth.beats[0].lower, 3);
    EXPECT_EQ(fifth.beats[0].upper, 2);
    const long double g = exactFrequencyHz(werck, 8);
    EXPECT_NEAR(fifth.beats[0].rateHz,
                static_cast<double>(std::fabs(2 * g - 3 * exactFrequencyHz(werck, 1))), 1e-9);
    // The just fifth of the pure tuning beats not at all.
    EXPECT_TRUE(
        intervalRoughness(tuned(Preset::ren), sawtooth(), 1, Interval::fifth, 44100).beats.empty());
}

TEST(LatticeRoughness, TheTriadIsItsThreeIntervals) {
    const TuningState state = tuned(Preset::praet);
    for (const int key : {1, 5, 12, 13}) {
        const int r = key % 12;
        const auto tone = [&](int n) { return notePartials(state, sawtooth(), n, 11025); };
        const double sum = consonance::intervalRoughness(tone(r), tone(r + 4)) +
                           consonance::intervalRoughness(tone(r), tone(r + 7)) +
                           consonance::intervalRoughness(tone(r + 4), tone(r + 7));
        EXPECT_NEAR(triadRoughness(state, sawtooth(), key, 11025), sum, 1e-12) << key;
    }
    // The upper C's key is C's.
    EXPECT_EQ(triadRoughness(state, sawtooth(), 13, 11025),
              triadRoughness(state, sawtooth(), 1, 11025));
}

TEST(LatticeRoughness, MagnitudesAreScaledToTheLoudestPartial) {
    std::array<double, consonance::kPartials> sizes{};
    sizes[0] = 0.3;
    sizes[2] = -0.6;
    const consonance::Magnitudes m = roughnessMagnitudes(sizes);
    EXPECT_DOUBLE_EQ(m[0], 0.5);
    EXPECT_DOUBLE_EQ(m[2], 1);
    EXPECT_EQ(roughnessMagnitudes({}), consonance::Magnitudes{});
}

}  // namespace
}  // namespace harmoval
