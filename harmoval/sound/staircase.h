#pragma once

#include <vector>

// An adaptive listening test that finds the smallest mistuning, in cents, a pupil tells apart
// from pure: a transformed up-down staircase. After three right answers in a row the mistuning
// shrinks by a step, after one wrong answer it grows by one; such a staircase settles where three
// right answers in a row are as likely as not, a probability of 0.794 for each answer (an A/B/X
// answer is right by guessing half the time, so this lies well above guessing). The step halves
// at the second and fourth reversal; the threshold is the mean mistuning of the reversals after
// the fourth.
namespace harmoval::sound {

class Staircase {
  public:
    // The first mistuning and the first step in cents, and the smallest and largest mistuning the
    // test plays.
    struct Settings {
        double startCents = 16.0;
        double startStepCents = 4.0;
        double smallestCents = 0.25;
        double largestCents = 30.0;
    };
    explicit Staircase(Settings settings);
    Staircase() : Staircase(Settings{}) {}

    // The mistuning the next round plays.
    double cents() const { return cents_; }
    // The answer of the round at cents(): the next mistuning follows.
    void answer(bool right);

    int rounds() const { return rounds_; }
    int reversals() const { return static_cast<int>(reversalCents_.size()); }
    // The threshold found: the mean mistuning of the reversals after the fourth (of all of them
    // until there are more than four); -1 before the second reversal.
    double thresholdCents() const;

    // The probability of each answer being right that the staircase settles on.
    static constexpr double kTargetProbability = 0.7937005259840998;  // 0.5^(1/3)

  private:
    Settings settings_;
    double cents_;
    double step_;
    int rightInRow_ = 0;
    int rounds_ = 0;
    int direction_ = 0;  // -1 shrinking, +1 growing, 0 before the first move
    std::vector<double> reversalCents_;
};

}  // namespace harmoval::sound
