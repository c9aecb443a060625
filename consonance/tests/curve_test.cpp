/*
 * Checks the dissonance curve, its minima and the naming of ratios against known properties of the
 * model. The curve tests follow the path a caller takes, dissonanceCurve and then curveMinima with
 * the same arguments, for a rich tone, a sine and silence. The last test calls nearestSimpleRatio
 * on its own.
 */
#include "consonance/curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace consonance {
namespace {

TEST(DissonanceCurve, SixHarmonicsDipAtTheSimpleRatios) {
    // Amplitudes 1, 1/2 ... 1/6 at 261.63 Hz: the minima the model is known for.
    Magnitudes m{};
    // Partials 7 to 10 stay silent, so only ratios with p and q up to 6 can show as dips; 7/4, for
    // one, has no partial 7 to meet.
    for (int k = 1; k <= 6; ++k)
        m[k - 1] = 1.0 / k;
    const std::vector<double> curve = dissonanceCurve(m, 261.63, 44100);
    ASSERT_EQ(curve.size(), 1201u);
    const std::vector<CurveMinimum> minima = curveMinima(m, 261.63, 44100, curve);
    const Ratio ratios[] = {{6, 5}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {2, 1}};
    // Must stop the test on a mismatch, because the loop indexes ratios by the minima's positions.
    // Both lists run upwards from the unison.
    ASSERT_EQ(minima.size(), std::size(ratios));
    for (std::size_t i = 0; i < minima.size(); ++i) {
        const double cents = 1200 * std::log2(static_cast<double>(ratios[i].p) / ratios[i].q);
        EXPECT_NEAR(minima[i].cents, cents, 2) << ratios[i].p << "/" << ratios[i].q;
        EXPECT_EQ(minima[i].ratio, ratios[i]);
        EXPECT_NEAR(minima[i].roughness, roughnessAtCents(m, 261.63, 44100, minima[i].cents),
                    1e-15);
    }
    // Each point is the two tones' roughness at its cent.
    EXPECT_DOUBLE_EQ(curve[386], roughnessAtCents(m, 261.63, 44100, 386));
}

TEST(DissonanceCurve, ASineHasNoMinimumInsideTheOctave) {
    Magnitudes m{};
    m[0] = 1;
    const std::vector<double> curve = dissonanceCurve(m, 261.63, 44100);
    // The sine's curve is still falling at 1200 cents. curveMinima sees this only by working out
    // the point at 1201, so this also guards the octave end.
    EXPECT_TRUE(curveMinima(m, 261.63, 44100, curve).empty());
    // It rises from the unison to its peak and falls from there on.
    const auto peak = std::max_element(curve.begin(), curve.end()) - curve.begin();
    // The model peaks where the partials are about 22.5 Hz apart at this pitch, near 143 cents;
    // the bounds leave room on both sides.
    EXPECT_GT(peak, 50);
    EXPECT_LT(peak, 250);
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.begin() + peak));
    // Read backwards from the octave to the peak, a falling curve is a rising one, which is_sorted
    // can check.
    EXPECT_TRUE(std::is_sorted(curve.rbegin(), curve.rend() - peak));
}

TEST(DissonanceCurve, ASilentToneIsSmoothEverywhere) {
    const std::vector<double> curve = dissonanceCurve(Magnitudes{}, 261.63, 11025);
    EXPECT_EQ(*std::max_element(curve.begin(), curve.end()), 0);
    // All points are equal, so none is strictly lower than the one before it.
    EXPECT_TRUE(curveMinima(Magnitudes{}, 261.63, 11025, curve).empty());
}

TEST(NearestSimpleRatio, NamesTheRatioPartialsMeetAt) {
    struct Row {
        double cents;
        Ratio ratio;
    };
    // The rows include both ends of the range, tempered intervals such as 400 cents, and 10/9,
    // which needs the highest partial, 10.
    const Row rows[] = {
        {0, {1, 1}},      {1200, {2, 1}},  {1199.4, {2, 1}}, {386.0, {5, 4}},  {400.0, {5, 4}},
        {701.0, {3, 2}},  {315.0, {6, 5}}, {969.0, {7, 4}},  {266.9, {7, 6}},  {203.9, {9, 8}},
        {884.36, {5, 3}}, {583.0, {7, 5}}, {182.4, {10, 9}}, {1017.6, {9, 5}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(nearestSimpleRatio(row.cents), row.ratio) << row.cents;
}

}  // namespace
}  // namespace consonance
