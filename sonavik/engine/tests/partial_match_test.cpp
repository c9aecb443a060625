/*
 * Checks matchPartials against a table of worked levels and then against random play. Both tests
 * fill sine and cosine positions for a player and a target, then read the difference in dB per
 * partial and the overall verdict. The second test also holds the observed share of matches
 * against onePartialGuessChance and bounds partialGuessChance. Partials are indexed from 0 here.
 */
#include "sonavik/engine/partial_match.h"

#include <gtest/gtest.h>

#include <random>

namespace sonavik {
namespace {

TEST(PartialMatch, EachPartialIsJudgedByItsLevelAlone) {
    const struct {
        const char* what;
        int sine, cosine, targetSine, targetCosine, toleranceDb;
        // The difference is 20 * log10(player level / target level), where a level is the length
        // of the sine and cosine pair but at least 1. So 51 against 100 gives -5.8486, and silence
        // against 100 counts as 1 against 100, which is -40.
        double differenceDb;
        bool within;
    } cases[] = {
        {"the same", -100, 0, -100, 0, 1, 0.0, true},
        {"phase ignored: sine against cosine, either sign", 0, 100, -100, 0, 1, 0.0, true},
        {"both silent", 0, 0, 0, 0, 1, 0.0, true},
        {"silent against the quietest step", 0, 0, 1, 0, 1, 0.0, true},
        {"half the amplitude is 6.02 dB down", 50, 0, 100, 0, 6, -6.0206, false},
        {"just within 6 dB", 51, 0, 100, 0, 6, -5.8486, true},
        {"both sliders: 3-4-5", 30, 40, 50, 0, 1, 0.0, true},
        {"silent against full", 0, 0, 100, 0, 6, -40.0, false},
    };
    for (const auto& c : cases) {
        PartialPositions sine{}, cosine{}, targetSine{}, targetCosine{};
        sine[3] = c.sine;
        cosine[3] = c.cosine;
        targetSine[3] = c.targetSine;
        targetCosine[3] = c.targetCosine;
        const PartialMatch m = matchPartials(sine, cosine, targetSine, targetCosine, c.toleranceDb);
        EXPECT_NEAR(m.differenceDb[3], c.differenceDb, 1e-3) << c.what;
        // Only partial 3 is set. The other nine are silent on both sides and match, so the count
        // is 9 or 10, and passed() needs all ten.
        EXPECT_EQ(m.within, c.within ? 10 : 9) << c.what;
        EXPECT_EQ(m.passed(), c.within) << c.what;
    }
}

// 100 000 players who set the sliders at random: as often within the tolerance as the exact
// count says, and a whole tone of three partials and seven silent ones is passed by guessing
// far less often than 1 in 20.
TEST(PartialMatch, GuessingPassesAsOftenAsTheCountSays) {
    PartialPositions targetSine{}, targetCosine{};
    targetSine = {-100, -50, 0, -25, 0, 0, 0, 0, 0, 0};
    targetCosine[2] = 33;
    // The fixed seed repeats the same draws on each run with a given library, so a failure can be
    // reproduced.
    std::mt19937 random(20270112);
    std::uniform_int_distribution<int> position(-100, 100);
    constexpr int kPlayers = 100000;
    for (const int tolerance : {1, 6}) {
        int firstWithin = 0;
        int passed = 0;
        for (int player = 0; player < kPlayers; ++player) {
            PartialPositions sine{}, cosine{};
            for (int p = 0; p < formats::kSonavikPartials; ++p) {
                sine[p] = position(random);
                cosine[p] = position(random);
            }
            const PartialMatch m = matchPartials(sine, cosine, targetSine, targetCosine, tolerance);
            firstWithin += std::fabs(m.differenceDb[0]) <= tolerance ? 1 : 0;
            passed += m.passed() ? 1 : 0;
        }
        const double first = onePartialGuessChance(targetSine[0], targetCosine[0], tolerance);
        // Standard deviation of a share counted over kPlayers independent tries; five of them
        // leave room for chance scatter.
        const double sigma = std::sqrt(first * (1 - first) / kPlayers);
        EXPECT_NEAR(static_cast<double>(firstWithin) / kPlayers, first, 5 * sigma) << tolerance;
        const double whole = partialGuessChance(targetSine, targetCosine, tolerance);
        EXPECT_LE(whole, 0.05);
        // At 6 dB a silent target accepts only lengths below about 1.995, which is 9 of the 201 *
        // 201 position pairs, so several silent partials put a lucky pass out of reach of 100 000
        // tries.
        EXPECT_EQ(passed, 0) << tolerance;
    }
}

}  // namespace
}  // namespace sonavik
