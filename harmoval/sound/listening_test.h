#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harmoval/model/tuning.h"
#include "harmoval/sound/chords.h"
#include "platform/message.h"

// The blind A/B/X listening test: A is a chord of the chosen key in just intonation, B the same
// chord as the current temperament tunes it, X one of the two drawn at random; the pupil says
// which. The score of a run, and whether it could be guessing.
namespace harmoval::sound {

// What a round plays: the major triad, the major third alone or the fifth alone.
enum class RoundKind { triad, third, fifth };

// How long A, B and X each sound, and the pause between them.
inline constexpr std::int32_t kListeningChordMs = 1500;
inline constexpr std::int32_t kListeningPauseMs = 400;

// The chords of a round in the key of key column keyColumn (1 ... 13) as the lessons place it:
// the root on note index r = keyColumn mod 12, the third on r + 4, the fifth on r + 7; a round of
// one interval sounds its two notes and a silent third voice (an index outside the table, which the
// renderers play as 0 Hz).
struct RoundChords {
    ThreeVoices notes{};
    FrequencyTable pure;      // A: the exact frequencies of the current cents with the third and
                              //    fifth above the root made 5/4 and 3/2 of it
    FrequencyTable tempered;  // B: the exact frequencies of the current cents (exactFrequencyTable)
};
RoundChords roundChords(const TuningState& tuning, int keyColumn, RoundKind kind);

// The note indices a round sounds (two for an interval, three for the triad).
std::vector<int> soundingNotes(const RoundChords& chords, RoundKind kind);

// Whether A and B of a round are the same interval: the current temperament's third (or fifth,
// or for the triad both) above the key's root is pure as the readout shows it (0,0 cent).
bool soundsAlike(const TuningState& tuning, int keyColumn, RoundKind kind);

// The probability of at least `right` right answers of `rounds` by guessing (each answer right
// with probability 1/2).
double guessingProbability(int right, int rounds);

// The chance of passing by guessing a level may leave at most: a run passes only with a score
// that guessing reaches at most this often.
inline constexpr double kPassingGuessChance = 0.05;
// The fewest right answers of `rounds` that pass: guessingProbability at most
// kPassingGuessChance; rounds + 1 where no score does (fewer than five rounds).
int passingScore(int rounds);

// The chords of an adaptive round: A as roundChords makes it, B the same pure chord with its third
// (for the triad and the third) or its fifth raised by `cents`.
RoundChords mistunedChords(const TuningState& tuning, int keyColumn, RoundKind kind, double cents);

// "7 rigtige af 10", as a message and in Danish.
platform::Message score(int right, int rounds);
std::string scoreText(int right, int rounds);
// From ten rounds on, how often guessing gives as many right, in plain words: "Så mange rigtige
// sker kun ved gæt i 1 af 18 forsøg" (for a probability of at most a fifth: 1 in the rounded
// reciprocal) or "Så mange rigtige sker ved gæt i 62 af 100 forsøg", then whether it is likely
// to be guessing. Empty before ten rounds.
std::optional<platform::Message> guessing(int right, int rounds);
std::string guessingText(int right, int rounds);

// The rounds of a run: which of A and B each X is, from a seeded generator and nothing else, and
// the score.
class ListeningRounds {
  public:
    explicit ListeningRounds(std::uint32_t seed) : engine_(seed) {}

    // The generator starts again from seed, and the run from nothing.
    void setSeed(std::uint32_t seed);
    // Forgets the score (the generator goes on).
    void resetScore();

    // Draws a new round's X; true when X is A. An unanswered round is given up.
    bool newRound();
    bool inRound() const { return inRound_; }
    bool answered() const { return answered_; }
    bool xIsA() const { return xIsA_; }

    // The pupil's answer to the round: whether it is right. Counts once per round; an answer
    // outside a round, or a second one, counts nothing and returns false.
    bool answer(bool saysA);

    int right() const { return right_; }
    int rounds() const { return rounds_; }

  private:
    std::mt19937 engine_;
    bool inRound_ = false;
    bool answered_ = false;
    bool xIsA_ = false;
    int right_ = 0;
    int rounds_ = 0;
};

}  // namespace harmoval::sound
