// The A/B/X listening test's rounds, chords, score and the chance of guessing.
#include "harmoval/sound/listening_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

#include "harmoval/model/presets.h"

namespace {

using harmoval::Preset;
using harmoval::sound::RoundKind;

// Only the positions are scrolled in here. The chord test also runs IndlaesFrek on a copy when it
// needs frequencies to compare with.
harmoval::TuningState presetState(Preset preset) {
    harmoval::TuningState state;
    harmoval::scrolTILcent(state, harmoval::presetPositions(preset));
    return state;
}

// C(n, k) / 2^n summed from k = right up, with exact integers.
double binomialTail(int right, int rounds) {
    double sum = 0;
    for (int k = right; k <= rounds; ++k) {
        double c = 1;
        // After step i, c is C(rounds - k + i, i), a whole number, so multiplying before dividing
        // leaves no remainder as long as the product fits a double's 53 bits. C(10, 8) grows as 3,
        // 6, 10, 15, 21, 28, 36, 45.
        for (int i = 1; i <= k; ++i)
            c = c * (rounds - k + i) / i;
        sum += c;
    }
    // Guessing makes all 2^rounds sequences equally likely. For 8 of 10 the sum is 45 + 10 + 1 =
    // 56, so the result is 56/1024, about 0.055.
    return sum / std::pow(2.0, rounds);
}

TEST(GuessingProbability, IsTheOneSidedBinomialTail) {
    struct Case {
        int right, rounds;
        const char* text;
    };
    // 10/10: 1/1024; 9/10: 11/1024, 1 in 93; 8/10: 56/1024, 1 in 18; 5/10: 638/1024, 62 in 100.
    const Case cases[] = {
        {10, 10,
         "Så mange rigtige sker kun ved gæt i 1 af 1024 forsøg. Det er næppe gæt: du "
         "hører forskellen."},
        {9, 10,
         "Så mange rigtige sker kun ved gæt i 1 af 93 forsøg. Det er næppe gæt: du hører "
         "forskellen."},
        {8, 10, "Så mange rigtige sker kun ved gæt i 1 af 18 forsøg. Det kan godt være gæt."},
        {5, 10, "Så mange rigtige sker ved gæt i 62 af 100 forsøg. Det kan godt være gæt."},
    };
    for (const Case& c : cases) {
        const double p = binomialTail(c.right, c.rounds);
        // The tolerance is scaled by p, so 1/1024 is held to the same relative precision as
        // 638/1024.
        EXPECT_NEAR(harmoval::sound::guessingProbability(c.right, c.rounds), p, 1e-12 * p)
            << c.right << "/" << c.rounds;
        EXPECT_EQ(harmoval::sound::guessingText(c.right, c.rounds), c.text);
        // This ties the wording to the number: 1024/11 = 93.09 gives 93 and 1024/56 = 18.29 gives
        // 18. For 5 of 10, 1024/638 = 1.6 would round to a misleading 1 in 2, and the expected
        // text counts per 100 instead.
        EXPECT_EQ(std::llround(1 / p), c.right == 10  ? 1024
                                       : c.right == 9 ? 93
                                       : c.right == 8 ? 18
                                                      : 2);
    }
    // A longer test, whose largest coefficient, C(60, 40), is about 4.2e15. The tolerance is
    // absolute here.
    EXPECT_NEAR(harmoval::sound::guessingProbability(40, 60), binomialTail(40, 60), 1e-12);
    // Zero or more right covers every outcome, so the tail must be exactly 1, with no rounding
    // error.
    EXPECT_EQ(harmoval::sound::guessingProbability(0, 10), 1.0);
    // Before ten rounds nothing is judged.
    EXPECT_EQ(harmoval::sound::guessingText(9, 9), "");
    // The score has its own text, separate from the judgement on guessing.
    EXPECT_EQ(harmoval::sound::scoreText(7, 10), "7 rigtige af 10");
}

TEST(ListeningRounds, ScoresEachRoundOnceAndDrawsFromTheSeedAlone) {
    harmoval::sound::ListeningRounds rounds(7);
    EXPECT_FALSE(rounds.answer(true));  // no round yet
    EXPECT_EQ(rounds.rounds(), 0);
    std::vector<bool> draws;
    for (int i = 0; i < 20; ++i) {
        const bool xIsA = rounds.newRound();
        draws.push_back(xIsA);
        // Answers correctly when i is a multiple of 3 and wrongly otherwise; answer() returns
        // whether the reply was right.
        EXPECT_EQ(rounds.answer(i % 3 == 0 ? xIsA : !xIsA), i % 3 == 0);
        // The repeat is the correct reply, so it would return true if it were still accepted.
        EXPECT_FALSE(rounds.answer(xIsA));  // a second answer counts nothing
    }
    EXPECT_EQ(rounds.rounds(), 20);
    // The correct replies fall at i = 0, 3, 6, 9, 12, 15 and 18, which makes 7 of 20.
    EXPECT_EQ(rounds.right(), 7);
    // Both answers occur, and the same seed gives the same order again.
    EXPECT_NE(std::count(draws.begin(), draws.end(), true), 0);
    EXPECT_NE(std::count(draws.begin(), draws.end(), false), 0);
    // Setting the seed also clears the count. The rounds drawn next are left unanswered, so the
    // order must not depend on the replies.
    rounds.setSeed(7);
    EXPECT_EQ(rounds.rounds(), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rounds.newRound(), draws[i]) << i;
}

// A is the root's exact frequency with a pure third and fifth on it, B the tuning's exact
// frequencies (C = 261.6 Hz, never whole hertz), on the notes where the lessons place the triad.
TEST(RoundChords, APureBTemperedOnTheLessonsNotes) {
    const harmoval::TuningState state = presetState(Preset::werck1);
    const auto exactHz = [&](int n) {
        const int pitchClass = ((n - 1) % 12 + 12) % 12 + 1;
        const int octave = (n - pitchClass) / 12;
        return 261.6 * std::exp2(state.cents[pitchClass] / 1200 + octave);
    };
    struct Case {
        int key;
        RoundKind kind;
        harmoval::sound::ThreeVoices notes;
    };
    const Case cases[] = {
        {1, RoundKind::triad, {1, 5, 8}},
        {12, RoundKind::triad, {0, 4, 7}},
        {13, RoundKind::third, {1, 5, -25}},
        {11, RoundKind::fifth, {11, 18, -25}},
    };
    for (const Case& c : cases) {
        const auto chords = harmoval::sound::roundChords(state, c.key, c.kind);
        EXPECT_EQ(chords.notes, c.notes);
        const int r = c.notes[0];
        for (int n = -24; n <= 36; ++n) {
            EXPECT_NEAR(chords.tempered[n], exactHz(n), 1e-9 * exactHz(n)) << n;
            if (n == r + 4)
                EXPECT_EQ(chords.pure[n], chords.tempered[r] * 1.25) << n;
            else if (n == r + 7)
                EXPECT_EQ(chords.pure[n], chords.tempered[r] * 1.5) << n;
            else
                EXPECT_EQ(chords.pure[n], chords.tempered[n]) << n;
        }
    }
}

TEST(SoundsAlike, WhenTheRoundsIntervalIsPure) {
    // Equal temperament with E and G moved to a pure third and fifth above C (as near as the
    // slider's 1/20-cent steps come: 386.3 and 701.95 cents).
    harmoval::TuningState state = presetState(Preset::lige);
    state.cents[5] = 386.3;
    // restenCent follows each direct change to cents, before soundsAlike reads the state.
    harmoval::restenCent(state);
    EXPECT_TRUE(harmoval::sound::soundsAlike(state, 1, RoundKind::third));
    EXPECT_FALSE(harmoval::sound::soundsAlike(state, 1, RoundKind::fifth));
    // One pure interval is not enough for a triad: the fifth is still 700 cents, about 2 short of
    // pure.
    EXPECT_FALSE(harmoval::sound::soundsAlike(state, 1, RoundKind::triad));
    // D-F# is still 400 cents, nearly 14 wider than pure, so the answer depends on the key and not
    // on the temperament as a whole.
    EXPECT_FALSE(harmoval::sound::soundsAlike(state, 3, RoundKind::third));  // D-F#
    state.cents[8] = 701.95;
    harmoval::restenCent(state);
    EXPECT_TRUE(harmoval::sound::soundsAlike(state, 1, RoundKind::triad));
    EXPECT_TRUE(harmoval::sound::soundsAlike(state, 13, RoundKind::triad));  // the upper C
    // Pythagorean fifths are pure nearly everywhere; its thirds never.
    const harmoval::TuningState pyt = presetState(Preset::pyt);
    EXPECT_TRUE(harmoval::sound::soundsAlike(pyt, 1, RoundKind::fifth));
    // A Pythagorean third is about 408 cents against 386.3 for a pure one.
    EXPECT_FALSE(harmoval::sound::soundsAlike(pyt, 1, RoundKind::third));
}

}  // namespace

namespace {

// A level passes only where guessing passes at most 1 in 20: 100 000 players who answer every
// round at random pass as often as the binomial tail at the passing score says, and never more
// often than that.
TEST(PassingScore, GuessingPlayersPassAtMostOneTimeInTwenty) {
    const struct {
        int rounds;
        int passing;
    } cases[] = {{4, 5}, {5, 5}, {10, 9}, {16, 12}, {20, 15}, {30, 20}};
    std::mt19937 random(16);
    constexpr int kPlayers = 100000;
    for (const auto& c : cases) {
        EXPECT_EQ(harmoval::sound::passingScore(c.rounds), c.passing) << c.rounds;
        int passed = 0;
        for (int player = 0; player < kPlayers; ++player) {
            // Each round's answer right by a coin's fall: the bits of one draw.
            int right = 0;
            for (int round = 0; round < c.rounds; round += 32) {
                const std::uint32_t bits = random();
                const int n = std::min(32, c.rounds - round);
                right += std::popcount(n == 32 ? bits : bits & ((1u << n) - 1));
            }
            passed += right >= c.passing ? 1 : 0;
        }
        const double chance = binomialTail(c.passing, c.rounds);
        EXPECT_LE(chance, harmoval::sound::kPassingGuessChance) << c.rounds;
        const double sigma = std::sqrt(std::max(chance, 1e-6) * (1 - chance) / kPlayers);
        EXPECT_NEAR(static_cast<double>(passed) / kPlayers, chance, 5 * sigma) << c.rounds;
    }
}

// An adaptive round's B is A with the interval's upper note raised by exactly the mistuning.
TEST(MistunedChords, BIsThePureChordWithOneNoteMoved) {
    const harmoval::TuningState state = presetState(Preset::lige);
    for (const RoundKind kind : {RoundKind::triad, RoundKind::third, RoundKind::fifth}) {
        const auto a = harmoval::sound::roundChords(state, 3, kind);
        const auto m = harmoval::sound::mistunedChords(state, 3, kind, 4.5);
        EXPECT_EQ(m.notes, a.notes);
        for (int n = -24; n <= 36; ++n) {
            EXPECT_EQ(m.pure[n], a.pure[n]) << n;
            if (n == a.notes[1])
                EXPECT_NEAR(1200 * std::log2(m.tempered[n] / m.pure[n]), 4.5, 1e-9);
            else
                EXPECT_EQ(m.tempered[n], m.pure[n]) << n;
        }
    }
}

}  // namespace
