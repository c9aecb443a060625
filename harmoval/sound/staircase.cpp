/*
 * Runs the up-down staircase: answer turns each reply into a move of the mistuning or none, and
 * records the turning points that thresholdCents averages.
 */
#include "harmoval/sound/staircase.h"

#include <algorithm>
#include <numeric>

namespace harmoval::sound {

namespace {
// Reversals before this many are the staircase finding its way from the start; they do not count.
constexpr int kSettlingReversals = 4;
}  // namespace

Staircase::Staircase(Settings settings)
    : settings_(settings), cents_(settings.startCents), step_(settings.startStepCents) {}

void Staircase::answer(bool right) {
    ++rounds_;
    int move = 0;
    if (right) {
        if (++rightInRow_ == 3) {
            rightInRow_ = 0;
            move = -1;
        }
    } else {
        rightInRow_ = 0;
        move = +1;
    }
    if (move == 0)
        return;
    // The first move has no direction to reverse. A reversal stores the mistuning before the move,
    // and a halved step applies at once: from 16 with step 4, three right give 12, a wrong one
    // stores 12 and returns to 16, three more right store 16 and give 14.
    if (direction_ != 0 && move != direction_) {
        reversalCents_.push_back(cents_);
        if (reversals() == 2 || reversals() == kSettlingReversals)
            step_ /= 2;
    }
    direction_ = move;
    cents_ = std::clamp(cents_ + move * step_, settings_.smallestCents, settings_.largestCents);
}

double Staircase::thresholdCents() const {
    if (reversalCents_.size() < 2)
        return -1.0;
    const auto from = reversalCents_.size() > kSettlingReversals
                          ? reversalCents_.begin() + kSettlingReversals
                          : reversalCents_.begin();
    return std::accumulate(from, reversalCents_.end(), 0.0) /
           static_cast<double>(reversalCents_.end() - from);
}

}  // namespace harmoval::sound
