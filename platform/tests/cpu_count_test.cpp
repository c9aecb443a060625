/*
 * Checks that the CPU count follows the calling thread's affinity mask: it is read while the
 * thread is pinned to one or two CPUs, and again once the mask is restored.
 */
#include "platform/cpu_count.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/testing/pinned_cpus.h"

namespace {

TEST(UsableCpuCount, FollowsTheAffinityMaskNotTheMachine) {
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count);
        // Destroyed at the end of the pass, which restores the mask; a thread still pinned to one
        // CPU could not be pinned to two.
        const audio::testing::PinnedCpus pinned(count);
        if (!pinned.pinned())
            GTEST_SKIP() << "fewer than " << count << " CPUs to run on";
        EXPECT_EQ(platform::usableCpuCount(), static_cast<unsigned>(count));
        // The machine's count ignores the mask; the helper must not.
        if (std::thread::hardware_concurrency() > static_cast<unsigned>(count)) {
            EXPECT_LT(platform::usableCpuCount(), std::thread::hardware_concurrency());
        }
    }
}

TEST(UsableCpuCount, IsTheWholeMaskOnceGivenBack) {
    int before = 0;
    {
        const audio::testing::PinnedCpus pinned(1);
        before = pinned.cpusBefore();
        EXPECT_EQ(platform::usableCpuCount(), 1u);
    }
    // Stays 0 if the mask could not be read.
    ASSERT_GT(before, 0);
    EXPECT_EQ(platform::usableCpuCount(), static_cast<unsigned>(before));
}

}  // namespace
