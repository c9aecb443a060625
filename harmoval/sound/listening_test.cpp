/*
 * Prepares the chords of an A/B/X round, tells whether they would differ, and keeps and judges the
 * score. roundChords builds a pure and a tempered frequency table for one set of note indices, and
 * mistunedChords reworks its result for adaptive rounds. passingScore and guessing both rest on
 * the binomial tail from guessingProbability. ListeningRounds holds the state of a run: newRound
 * must open a round before answer counts anything.
 */
#include "harmoval/sound/listening_test.h"

#include <cmath>

#include "harmoval/model/exact_frequency.h"

namespace harmoval::sound {
namespace {

constexpr int kThirdSemitones = 4;
constexpr int kFifthSemitones = 7;
// Outside the table, so the renderers give it 0 Hz (index -24 holds the low C of the chorales).
constexpr int kSilentNote = FrequencyTable::kLowestIndex - 1;
constexpr int kRoundsBeforeJudging = 10;

}  // namespace

RoundChords roundChords(const TuningState& tuning, int keyColumn, RoundKind kind) {
    RoundChords chords;
    // Columns 1 to 11 keep their number, 12 becomes 0 and 13 becomes 1, so both C buttons share a
    // root: column 13 gives the triad 1, 5, 8.
    const int r = keyColumn % 12;
    switch (kind) {
        case RoundKind::triad:
            chords.notes = {r, r + kThirdSemitones, r + kFifthSemitones};
            break;
        case RoundKind::third:
            chords.notes = {r, r + kThirdSemitones, kSilentNote};
            break;
        case RoundKind::fifth:
            chords.notes = {r, r + kFifthSemitones, kSilentNote};
            break;
    }
    // The tuning's own frequencies, from the readout's reference: what the window shows is heard.
    chords.tempered = exactFrequencyTable(tuning);
    // Pure starts as a full copy and only the third and fifth are replaced, so both chords stand
    // on the same root frequency. Both entries are set whatever the kind; the notes decide which
    // are heard.
    chords.pure = chords.tempered;
    FrequencyTable& pure = chords.pure;
    pure[r + kThirdSemitones] = static_cast<double>(pure[r] * 5.0L / 4);
    pure[r + kFifthSemitones] = static_cast<double>(pure[r] * 3.0L / 2);
    return chords;
}

RoundChords mistunedChords(const TuningState& tuning, int keyColumn, RoundKind kind, double cents) {
    RoundChords chords = roundChords(tuning, keyColumn, kind);
    // The temperament's own table is dropped here: B becomes the pure chord with one note moved,
    // so cents alone sets the difference between A and B.
    chords.tempered = chords.pure;
    // Voice 1 is the third in a triad or third round and the fifth in a fifth round, so one index
    // serves all kinds.
    const int moved = chords.notes[1];
    chords.tempered[moved] = static_cast<double>(
        chords.pure[moved] * std::pow(2.0L, static_cast<long double>(cents) / 1200));
    return chords;
}

std::vector<int> soundingNotes(const RoundChords& chords, RoundKind kind) {
    // In an interval round notes[2] is the silent index outside the table, so it is left out.
    if (kind == RoundKind::triad)
        return {chords.notes[0], chords.notes[1], chords.notes[2]};
    return {chords.notes[0], chords.notes[1]};
}

bool soundsAlike(const TuningState& tuning, int keyColumn, RoundKind kind) {
    if (keyColumn < 1 || keyColumn > kColumnCount)
        return false;
    // The intervals are updated on a copy because the caller's tuning is const; the error readouts
    // below then come from the updated state.
    TuningState state = tuning;
    updateIntervals(state);
    const bool thirdPure = readoutValue(state, ReadoutMode::thirdError, keyColumn) == 0;
    const bool fifthPure = readoutValue(state, ReadoutMode::fifthError, keyColumn) == 0;
    switch (kind) {
        case RoundKind::triad:
            return thirdPure && fifthPure;
        case RoundKind::third:
            return thirdPure;
        case RoundKind::fifth:
            return fifthPure;
    }
    return false;
}

int passingScore(int rounds) {
    // The probability falls as right grows, so the first score within the limit is the smallest.
    // For 5 rounds, 4 right gives 6/32 and 5 right gives 1/32, so 5 is returned; for 4 rounds even
    // 4 right gives 1/16, so the answer is 5, out of reach.
    for (int right = 0; right <= rounds; ++right) {
        if (guessingProbability(right, rounds) <= kPassingGuessChance)
            return right;
    }
    return rounds + 1;
}

double guessingProbability(int right, int rounds) {
    // This test comes first, so with no rounds the result is 1 whatever right is.
    if (rounds <= 0 || right <= 0)
        return 1.0;
    if (right > rounds)
        return 0.0;
    // Sum of C(rounds, j) / 2^rounds for j = right ... rounds, with the binomial coefficients in
    // logarithms so that long runs neither overflow nor lose the small terms.
    long double sum = 0;
    for (int j = right; j <= rounds; ++j) {
        // lgamma(n + 1) is the logarithm of n!, so the first three terms give ln C(rounds, j) and
        // the last divides by 2^rounds.
        const long double logTerm = std::lgamma(rounds + 1.0L) - std::lgamma(j + 1.0L) -
                                    std::lgamma(rounds - j + 1.0L) - rounds * std::log(2.0L);
        sum += std::exp(logTerm);
    }
    // Rounding in the logarithms can carry the sum slightly above 1, so it is capped.
    return static_cast<double>(std::fmin(sum, 1.0L));
}

platform::Message score(int right, int rounds) {
    return platform::phrase(
        HS_TEXT("harmoval::core", "%1 rigtige af %2"),
        {platform::literal(std::to_string(right)), platform::literal(std::to_string(rounds))});
}

std::string scoreText(int right, int rounds) {
    return platform::danish(score(right, rounds));
}

std::optional<platform::Message> guessing(int right, int rounds) {
    if (rounds < kRoundsBeforeJudging)
        return std::nullopt;
    const double p = guessingProbability(right, rounds);
    const bool heard = p <= 0.05;
    // 8 right of 10 gives p = 56/1024, worded as 1 in 18 but still possibly guessing; 9 right
    // gives 11/1024, 1 in 93, and counts as hearing the difference.
    if (p <= 0.2) {
        const long long oneIn = std::llround(1.0 / p);
        return platform::phrase(
            heard ? HS_TEXT("harmoval::core",
                            "Så mange rigtige sker kun ved gæt i 1 af %1 forsøg. Det er næppe "
                            "gæt: du hører forskellen.")
                  : HS_TEXT("harmoval::core",
                            "Så mange rigtige sker kun ved gæt i 1 af %1 forsøg. Det kan godt være "
                            "gæt."),
            {platform::literal(std::to_string(oneIn))});
    }
    return platform::phrase(
        heard ? HS_TEXT("harmoval::core",
                        "Så mange rigtige sker ved gæt i %1 af 100 forsøg. Det er næppe gæt: du "
                        "hører forskellen.")
              : HS_TEXT("harmoval::core",
                        "Så mange rigtige sker ved gæt i %1 af 100 forsøg. Det kan godt være gæt."),
        {platform::literal(std::to_string(std::llround(100 * p)))});
}

std::string guessingText(int right, int rounds) {
    const std::optional<platform::Message> text = guessing(right, rounds);
    return text ? platform::danish(*text) : std::string();
}

void ListeningRounds::setSeed(std::uint32_t seed) {
    engine_.seed(seed);
    resetScore();
}

void ListeningRounds::resetScore() {
    // Closing the round as well means an answer to a chord drawn before the reset cannot enter the
    // new score.
    inRound_ = answered_ = false;
    right_ = rounds_ = 0;
}

bool ListeningRounds::newRound() {
    // The top bit of the engine's next number: mt19937's sequence is the same everywhere.
    xIsA_ = (engine_() >> 31) != 0;
    inRound_ = true;
    answered_ = false;
    return xIsA_;
}

bool ListeningRounds::answer(bool saysA) {
    // inRound_ stays true after an answer, so answered_ is what blocks a second one. False also
    // means a wrong answer; a caller that must tell them apart checks inRound() and answered()
    // beforehand.
    if (!inRound_ || answered_)
        return false;
    answered_ = true;
    ++rounds_;
    const bool right = saysA == xIsA_;
    if (right)
        ++right_;
    return right;
}

}  // namespace harmoval::sound
