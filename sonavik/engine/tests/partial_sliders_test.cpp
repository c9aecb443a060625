#include "sonavik/engine/partial_sliders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sonavik/engine/stored_field_texts.h"

namespace {

using sonavik::kCosine;
using sonavik::kMagnitude;
using sonavik::kPartialCount;
using sonavik::kSine;
using sonavik::PartialPanelValues;
using sonavik::StoredFieldTexts;
using sonavik::SynthState;

// A state whose timbre holds values no slider gives, so that a refresh that leaves any entry alone
// shows up.
SynthState staleState() {
    SynthState state;
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kMagnitude; ++c)
            state.partialAmp[k][c] = 7.5;
    }
    state.magnitudeSum = 99;
    return state;
}

struct Panel {
    int partial;
    int column;
    std::int32_t value;
};

struct RefreshCase {
    std::string name;
    std::function<void(StoredFieldTexts&)> moveSliders;  // from the start-up positions
    std::vector<Panel> panels;                           // every other panel shows 0
    double magnitudeSum;
};

void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

class PartialSliderRefreshTest : public testing::TestWithParam<RefreshCase> {};

TEST_P(PartialSliderRefreshTest, RecomputesEveryPartialAndShowsWholeHundredths) {
    const RefreshCase& c = GetParam();
    StoredFieldTexts sliders;
    c.moveSliders(sliders);
    SynthState state = staleState();
    const PartialPanelValues panels = sonavik::OpdaterScrollbarsClick(state, sliders);

    PartialPanelValues expected;
    for (const Panel& p : c.panels)
        expected[p.partial][p.column] = p.value;
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int col = kSine; col <= kMagnitude; ++col) {
            EXPECT_EQ(panels[k][col], expected[k][col]) << "partial " << k << " column " << col;
            EXPECT_DOUBLE_EQ(state.partialAmp[k][col], expected[k][col] / 100.0)
                << "partial " << k << " column " << col;
        }
    }
    EXPECT_DOUBLE_EQ(state.magnitudeSum, c.magnitudeSum);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartialSliderRefreshTest,
    testing::Values(
        RefreshCase{"StartUpPositions",
                    [](StoredFieldTexts&) {},
                    {{1, kSine, 100}, {1, kMagnitude, 100}},
                    1.0},
        RefreshCase{"Partial2AtMinus30AndMinus40",
                    [](StoredFieldTexts& s) {
                        s.sliderPositions[2][kSine] = -30;
                        s.sliderPositions[2][kCosine] = -40;
                    },
                    {{1, kSine, 100},
                     {1, kMagnitude, 100},
                     {2, kSine, 30},
                     {2, kCosine, 40},
                     {2, kMagnitude, 50}},
                    1.5},
        RefreshCase{"Pt11AtTheBottomEnd",
                    [](StoredFieldTexts& s) { s.sliderPositions[1][kSine] = 100; },
                    {{1, kSine, -100}, {1, kMagnitude, 100}},
                    1.0},
        RefreshCase{
            "AllAtZero", [](StoredFieldTexts& s) { s.sliderPositions[1][kSine] = 0; }, {}, 0.0},
        // Only the cosine slider of partial 10 differs from the start-up, yet all ten partials are
        // recomputed from their sliders.
        RefreshCase{
            "OnlyTheCosineOfPartial10Moved",
            [](StoredFieldTexts& s) { s.sliderPositions[10][kCosine] = 35; },
            {{1, kSine, 100}, {1, kMagnitude, 100}, {10, kCosine, -35}, {10, kMagnitude, 35}},
            1.35},
        // Both negative: the magnitude is a length and never negative.
        RefreshCase{"BothComponentsNegative",
                    [](StoredFieldTexts& s) {
                        s.sliderPositions[1][kSine] = 0;
                        s.sliderPositions[7][kSine] = 60;
                        s.sliderPositions[7][kCosine] = 80;
                    },
                    {{7, kSine, -60}, {7, kCosine, -80}, {7, kMagnitude, 100}},
                    1.0}),
    [](const testing::TestParamInfo<RefreshCase>& info) { return info.param.name; });

// The whole number nearest sqrt(a^2 + b^2), in integers only: n with (2n - 1)^2 < 4(a^2 + b^2) <
// (2n + 1)^2. No pair of whole positions has a length ending in exactly .5 (4(a^2 + b^2) is even,
// (2n + 1)^2 odd), so the nearest whole number is always unique, and a length can come no closer
// to a half than about 1/(8n), far beyond any rounding error of the arithmetic.
std::int32_t nearestLength(int a, int b) {
    const long long fourSquares = 4LL * (a * a + b * b);
    std::int32_t n = 0;
    while ((2LL * n + 1) * (2LL * n + 1) < fourSquares)
        ++n;
    return n;
}

// Every pair of positions, ten partials at a time: the magnitude panel is the length rounded to
// the nearest whole number (not truncated, not rounded in single precision), the sine and cosine
// panels the negated positions, and magnitudeSum the sum of the true lengths.
TEST(PartialSliderRefreshTest, MagnitudePanelIsTheNearestWholeLengthForEveryPairOfPositions) {
    std::vector<std::pair<int, int>> pairs;
    for (int a = -100; a <= 100; ++a) {
        for (int b = -100; b <= 100; ++b)
            pairs.emplace_back(a, b);
    }
    for (std::size_t first = 0; first < pairs.size(); first += kPartialCount) {
        StoredFieldTexts sliders;
        long double lengthSum = 0;
        for (int k = 1; k <= kPartialCount; ++k) {
            const auto [a, b] = pairs[(first + k - 1) % pairs.size()];
            sliders.sliderPositions[k][kSine] = a;
            sliders.sliderPositions[k][kCosine] = b;
            lengthSum += std::sqrt(static_cast<long double>(a * a + b * b)) / 100;
        }
        SynthState state;
        const PartialPanelValues panels = sonavik::OpdaterScrollbarsClick(state, sliders);
        for (int k = 1; k <= kPartialCount; ++k) {
            const auto [a, b] = pairs[(first + k - 1) % pairs.size()];
            ASSERT_EQ(panels[k][kSine], -a) << a << "," << b;
            ASSERT_EQ(panels[k][kCosine], -b) << a << "," << b;
            ASSERT_EQ(panels[k][kMagnitude], nearestLength(a, b)) << a << "," << b;
        }
        ASSERT_NEAR(state.magnitudeSum, static_cast<double>(lengthSum), 1e-12) << first;
    }
}

}  // namespace
