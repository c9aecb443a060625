#include "consonance/roughness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace consonance {
namespace {

// The model written out another way, in extended precision: with x the distance in units of
// the critical band, d = m e^(-3.5 x) (1 - e^(-2.25 x)).
long double expected(long double f1, long double a1, long double f2, long double a2) {
    if (f1 > f2) {
        std::swap(f1, f2);
        std::swap(a1, a2);
    }
    const long double x = 0.24L * (f2 - f1) / (0.021L * f1 + 19);
    const long double m = std::min(std::fabs(a1), std::fabs(a2));
    return m * std::exp(-3.5L * x) * (1 - std::exp(-2.25L * x));
}

TEST(PairRoughness, FollowsTheCurveOfSensoryDissonance) {
    struct Row {
        Partial a, b;
    };
    const Row rows[] = {
        {{261.63, 1}, {327.0375, 1}},  // a just third of fundamentals
        {{440, 0.5}, {441, 1}},        // 1 Hz apart: barely rough, the smaller amplitude counts
        {{125, 0.25}, {100, 1}},       // given high first
        {{1000, 1}, {1100, 1}},        // a wider band higher up
        {{261.63, -0.3}, {300, 0.7}},  // an amplitude counts by its size
        {{50, 1}, {50 + 22.0, 1}},     // near the peak of the curve low down
        {{3000, 1}, {3000 * 1.5, 1}},  // a fifth high up: far apart, almost smooth
        {{200, 1}, {20000, 1}},        // so far apart that nothing is left
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a.hz << " Hz, " << row.b.hz << " Hz");
        const long double want = expected(row.a.hz, row.a.amplitude, row.b.hz, row.b.amplitude);
        EXPECT_NEAR(pairRoughness(row.a, row.b), want, 1e-15 + 1e-12 * want);
        EXPECT_EQ(pairRoughness(row.a, row.b), pairRoughness(row.b, row.a));
    }
    // Two figures worked out by hand from the formula (s = 0.24 / (0.021 f1 + 19)):
    // 261.63 and 327.0375 Hz: x = 0.6409..., d = 0.0810360238...
    EXPECT_NEAR(pairRoughness({261.63, 1}, {327.0375, 1}), 0.0810360238, 1e-10);
    // 440 and 441 Hz at 0.5: x = 0.008426..., d = 0.5 (0.97093 - 0.95275) = 0.0091925358...
    EXPECT_NEAR(pairRoughness({440, 0.5}, {441, 1}), 0.0091925358, 1e-10);
}

TEST(PairRoughness, IsZeroWhereNothingBeats) {
    const Partial pairs[][2] = {
        {{440, 1}, {440, 1}},                      // the same frequency
        {{440, 0}, {445, 1}},                      // one of them silent
        {{440, 1}, {445, 0}},  {{0, 1}, {30, 1}},  // a partial that does not sound
        {{-440, 1}, {445, 1}},
    };
    for (const auto& pair : pairs)
        EXPECT_EQ(pairRoughness(pair[0], pair[1]), 0) << pair[0].hz << " " << pair[1].hz;
}

TEST(HarmonicPartials, FoldAboveHalfTheRate) {
    Magnitudes m{};
    m.fill(1);
    // 1000 Hz at 11025: partials 6 ... 10 lie above 5512.5 Hz and sound mirrored below it.
    const TonePartials folded = harmonicPartials(m, 1000, 11025);
    const double heard[] = {1000, 2000, 3000, 4000, 5000, 5025, 4025, 3025, 2025, 1025};
    for (int k = 0; k < kPartials; ++k)
        EXPECT_DOUBLE_EQ(folded[k].hz, heard[k]) << "partial " << k + 1;
    // Without a rate, no folding.
    EXPECT_DOUBLE_EQ(harmonicPartials(m, 1000, 0)[9].hz, 10000);
    // Partial 10 of 551.25 Hz falls on half of 11025 exactly, partial 10 of 1102.5 Hz on the rate
    // itself (0 Hz once folded): both silent.
    EXPECT_EQ(harmonicPartials(m, 551.25, 11025)[9].amplitude, 0);
    EXPECT_EQ(harmonicPartials(m, 1102.5, 11025)[9].amplitude, 0);
    EXPECT_EQ(harmonicPartials(m, 1102.5, 11025)[4].amplitude, 0);  // 5512.5 Hz
    EXPECT_EQ(harmonicPartials(m, 1102.5, 11025)[3].amplitude, 1);
}

// A tone at f0 of partials 1 ... 10 of magnitude 1/k, a sawtooth's.
TonePartials sawtooth(double f0Hz) {
    Magnitudes m{};
    for (int k = 1; k <= kPartials; ++k)
        m[k - 1] = 1.0 / k;
    return harmonicPartials(m, f0Hz, 44100);
}

TonePartials sine(double f0Hz) {
    Magnitudes m{};
    m[0] = 1;
    return harmonicPartials(m, f0Hz, 44100);
}

double above(double hz, double cents) {
    return hz * std::pow(2.0, cents / 1200);
}

TEST(IntervalRoughness, SumsEveryPairAcrossTheTwoTones) {
    const TonePartials c = sawtooth(261.6);
    const TonePartials e = sawtooth(above(261.6, 400));
    long double sum = 0;
    for (int i = 1; i <= kPartials; ++i) {
        for (int j = 1; j <= kPartials; ++j)
            sum += expected(261.6L * i, 1.0L / i, above(261.6, 400) * j, 1.0L / j);
    }
    EXPECT_NEAR(intervalRoughness(c, e), sum, 1e-12);
    // A chord of three is its three intervals.
    const TonePartials g = sawtooth(above(261.6, 700));
    const TonePartials triad[] = {c, e, g};
    EXPECT_NEAR(chordRoughness(triad),
                intervalRoughness(c, e) + intervalRoughness(c, g) + intervalRoughness(e, g), 1e-12);
    // A silent tone adds nothing.
    const TonePartials silent{};
    const TonePartials withSilence[] = {c, e, silent};
    EXPECT_DOUBLE_EQ(chordRoughness(withSilence), intervalRoughness(c, e));
}

TEST(IntervalRoughness, ThirdsRankByTheirDistanceFromPureOnlyForARichTone) {
    // A pure third, meantone's, equal temperament's, the Pythagorean: further from 5/4 each.
    const double thirds[] = {386.314, 393.0, 400.0, 407.82};
    std::vector<double> rich, plain;
    for (double cents : thirds) {
        rich.push_back(intervalRoughness(sawtooth(261.6), sawtooth(above(261.6, cents))));
        plain.push_back(intervalRoughness(sine(261.6), sine(above(261.6, cents))));
    }
    // The rich tone's partials 5 and 4 meet at the pure third and part the further the third is
    // tempered; a sine has no partials to meet and grows smoother with the width alone, so the
    // pure third is its roughest: the difference the cents make is gone.
    for (std::size_t i = 1; i < rich.size(); ++i) {
        EXPECT_LT(rich[i - 1], rich[i]) << thirds[i];
        EXPECT_GT(plain[i - 1], plain[i]) << thirds[i];
    }
}

TEST(BeatingPartials, ListsThePairsThatBeatAtTheirRates) {
    // Equal temperament's C-E and C-G and a pure fifth, at the tuned frequencies.
    const double c = 261.6;
    const double eEqual = above(c, 400);
    const double gEqual = above(c, 700);
    {
        const std::vector<Beat> beats = beatingPartials(sawtooth(c), sawtooth(eEqual));
        // 5 of C with 4 of E, and (beyond 20 Hz) 10 with 8 is left out.
        ASSERT_EQ(beats.size(), 1u);
        EXPECT_EQ(beats[0].lower, 5);
        EXPECT_EQ(beats[0].upper, 4);
        EXPECT_NEAR(beats[0].rateHz, 4 * eEqual - 5 * c, 1e-9);
        EXPECT_NEAR(beats[0].rateHz, 10.38, 0.01);
        EXPECT_DOUBLE_EQ(beats[0].strength, 0.2);  // the weaker of 1/5 and 1/4
    }
    {
        const std::vector<Beat> beats = beatingPartials(sawtooth(c), sawtooth(gEqual));
        // 3 of C with 2 of G (0.89 Hz), 6 with 4 and 9 with 6: the strongest first.
        const std::vector<std::array<int, 2>> pairs = {{3, 2}, {6, 4}, {9, 6}};
        ASSERT_EQ(beats.size(), pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(beats[i].lower, pairs[i][0]);
            EXPECT_EQ(beats[i].upper, pairs[i][1]);
            EXPECT_NEAR(beats[i].rateHz, std::fabs(pairs[i][1] * gEqual - pairs[i][0] * c), 1e-9);
        }
        EXPECT_NEAR(beats[0].rateHz, 0.886, 0.001);
    }
    // A pure fifth: the partials meet exactly and nothing beats.
    EXPECT_TRUE(beatingPartials(sawtooth(c), sawtooth(c * 1.5)).empty());
    // A sine beats with nothing a third away.
    EXPECT_TRUE(beatingPartials(sine(c), sine(eEqual)).empty());
    // Silent partials do not beat: a tone of partials 1 and 5 only, against E's of 1 and 3.
    Magnitudes odd{};
    odd[0] = 1;
    odd[2] = 0.5;
    EXPECT_TRUE(
        beatingPartials(harmonicPartials(odd, c, 44100), harmonicPartials(odd, eEqual, 44100))
            .empty());
}

}  // namespace
}  // namespace consonance
