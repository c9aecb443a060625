#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

struct RoundCase {
    long double value;
    std::int64_t rounded;
    std::int64_t truncated;
};

class RoundingTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTest, RoundsHalfToEvenAndTruncatesTowardZero) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(platform::roundHalfEven(c.value), c.rounded);
    EXPECT_EQ(platform::truncTowardZero(c.value), c.truncated);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundingTest,
    testing::Values(RoundCase{0.0L, 0, 0}, RoundCase{-0.0L, 0, 0}, RoundCase{0.5L, 0, 0},
                    RoundCase{1.5L, 2, 1}, RoundCase{2.5L, 2, 2}, RoundCase{-2.5L, -2, -2},
                    RoundCase{-1.5L, -2, -1}, RoundCase{14.5L, 14, 14}, RoundCase{15.5L, 16, 15},
                    RoundCase{0.9L, 1, 0}, RoundCase{-0.9L, -1, 0}, RoundCase{128.7L, 129, 128},
                    RoundCase{-127.5L, -128, -127},
                    // The largest long double below 2^63 still fits.
                    RoundCase{9223372036854775807.0L, kMax, kMax},
                    RoundCase{-9223372036854775808.0L, kMin, kMin},
                    // Beyond the range, and the non-finite values: defined, saturating, NaN 0.
                    RoundCase{9223372036854775808.0L, kMax, kMax},
                    RoundCase{-9223372036854775810.0L, kMin, kMin}, RoundCase{1e30L, kMax, kMax},
                    RoundCase{-1e30L, kMin, kMin}, RoundCase{kInf, kMax, kMax},
                    RoundCase{-kInf, kMin, kMin}, RoundCase{kNaN, 0, 0}));

TEST(RoundingTest, ExtendedProductOfStoredDoubleRoundsUp) {
    // The stored double 70.65 lies just above 70.65; times ten in extended precision it is
    // 706.50000000000005684..., which rounds to 707, while the same product rounded to a double
    // first would be the tie 706.5 and round to the even 706.
    const double stored = 70.65;
    EXPECT_EQ(platform::roundHalfEven(static_cast<long double>(stored) * 10), 707);
    EXPECT_EQ(platform::roundHalfEven(static_cast<double>(stored * 10)), 706);
}

TEST(RoundingTest, FitsInt64ExactlyWhenFiniteAndInRange) {
    EXPECT_TRUE(platform::truncFitsInt64(-9223372036854775808.0L));
    EXPECT_TRUE(platform::truncFitsInt64(9223372036854775807.0L));
    EXPECT_FALSE(platform::truncFitsInt64(9223372036854775808.0L));
    EXPECT_FALSE(platform::truncFitsInt64(-9223372036854775809.0L));
    EXPECT_FALSE(platform::truncFitsInt64(kNaN));
    EXPECT_FALSE(platform::truncFitsInt64(kInf));
}

}  // namespace
