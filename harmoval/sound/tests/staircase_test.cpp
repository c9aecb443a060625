#include "harmoval/sound/staircase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace harmoval::sound {
namespace {

// A listener who tells a mistuning of d cents from pure with a probability that rises from
// guessing (1/2) at no mistuning to certainty, as a Weibull function of slope 3 does, and who
// answers right exactly kTargetProbability of the time at `threshold` cents.
struct Listener {
    double threshold;
    std::mt19937 random;
    bool answers(double cents) {
        // p = 1 - 0.5·exp(-(d/λ)^3), with λ placing p = 0.794 at the threshold.
        const double lambda =
            threshold / std::cbrt(-std::log(2.0 * (1.0 - Staircase::kTargetProbability)));
        const double p = 1.0 - 0.5 * std::exp(-std::pow(cents / lambda, 3.0));
        return std::bernoulli_distribution(p)(random);
    }
};

TEST(Staircase, ThreeRightShrinkOneWrongGrowsAndTheStepHalvesAtReversals) {
    Staircase s;
    EXPECT_EQ(s.cents(), 16.0);
    for (int i = 0; i < 3; ++i)
        s.answer(true);
    EXPECT_EQ(s.cents(), 12.0);
    s.answer(true);
    s.answer(true);
    EXPECT_EQ(s.cents(), 12.0);  // two in a row are not yet three
    s.answer(false);             // the first reversal
    EXPECT_EQ(s.cents(), 16.0);
    for (int i = 0; i < 3; ++i)
        s.answer(true);  // the second: the step halves to 2
    EXPECT_EQ(s.cents(), 14.0);
    EXPECT_EQ(s.reversals(), 2);
    EXPECT_NEAR(s.thresholdCents(), 14.0, 1e-12);
    // Never below the smallest mistuning.
    Staircase low({1.0, 4.0, 0.25, 30.0});
    for (int i = 0; i < 30; ++i)
        low.answer(true);
    EXPECT_EQ(low.cents(), 0.25);
}

// Simulated listeners of several thresholds: 60 rounds find each within 2 cents (the median of 25
// runs and the mean both).
TEST(Staircase, FindsASimulatedListenersThresholdWithinTwoCents) {
    for (const double threshold : {3.0, 6.0, 10.0, 15.0}) {
        std::vector<double> found;
        for (std::uint32_t run = 0; run < 25; ++run) {
            Listener listener{threshold, std::mt19937(1000 * run + 7)};
            Staircase s;
            for (int round = 0; round < 60; ++round)
                s.answer(listener.answers(s.cents()));
            ASSERT_GT(s.thresholdCents(), 0.0);
            found.push_back(s.thresholdCents());
        }
        std::sort(found.begin(), found.end());
        const double median = found[found.size() / 2];
        double mean = 0;
        for (const double f : found)
            mean += f / static_cast<double>(found.size());
        EXPECT_NEAR(median, threshold, 2.0) << threshold;
        EXPECT_NEAR(mean, threshold, 2.0) << threshold;
    }
}

}  // namespace
}  // namespace harmoval::sound
