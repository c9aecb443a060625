/*
 * Samples the roughness of a tone against its own transposition cent by cent, then finds and names
 * the dips. Callers make the curve first and pass it to curveMinima with the same magnitudes,
 * fundamental and rate, because the curve only locates each dip: its exact place and depth are
 * worked out afresh from those arguments. Nothing is kept between calls.
 */
#include "consonance/curve.h"

#include <cmath>
#include <numeric>

namespace consonance {
namespace {

double transposed(double f0Hz, double cents) {
    return f0Hz * std::exp2(cents / 1200);
}

}  // namespace

double roughnessAtCents(const Magnitudes& magnitudes, double f0Hz, int sampleRate, double cents) {
    const TonePartials low = harmonicPartials(magnitudes, f0Hz, sampleRate);
    const TonePartials high = harmonicPartials(magnitudes, transposed(f0Hz, cents), sampleRate);
    return intervalRoughness(low, high);
}

std::vector<double> dissonanceCurve(const Magnitudes& magnitudes, double f0Hz, int sampleRate) {
    std::vector<double> curve(kCurvePoints);
    // The lower tone is the same at each interval, so its partials are worked out once, outside
    // the loop.
    const TonePartials low = harmonicPartials(magnitudes, f0Hz, sampleRate);
    for (int c = 0; c < kCurvePoints; ++c) {
        const TonePartials high = harmonicPartials(magnitudes, transposed(f0Hz, c), sampleRate);
        curve[c] = intervalRoughness(low, high);
    }
    return curve;
}

double Ratio::cents() const {
    return 1200 * std::log2(static_cast<double>(p) / q);
}

Ratio nearestSimpleRatio(double cents) {
    Ratio best;
    // The search starts from 1/1, which the loops never produce since p > q; its distance is
    // |cents - 0|.
    double bestDistance = std::fabs(cents);
    for (int q = 1; q <= kPartials; ++q) {
        for (int p = q + 1; p <= std::min(2 * q, kPartials); ++p) {
            if (std::gcd(p, q) != 1)
                continue;
            const Ratio ratio{p, q};
            const double distance = std::fabs(ratio.cents() - cents);
            // Strictly less, so a tie keeps the ratio found first, the one of smaller q. For 400
            // cents, 5/4 (386.3) is 13.7 away and beats 9/7 (435.1), 35.1 away.
            if (distance < bestDistance) {
                best = ratio;
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::vector<CurveMinimum> curveMinima(const Magnitudes& magnitudes, double f0Hz, int sampleRate,
                                      const std::vector<double>& curve) {
    std::vector<CurveMinimum> minima;
    const int last = static_cast<int>(curve.size()) - 1;
    const auto at = [&](double cents) {
        return roughnessAtCents(magnitudes, f0Hz, sampleRate, cents);
    };
    for (int c = 1; c <= last; ++c) {
        const double after = c < last ? curve[c + 1] : at(c + 1);
        // Strict on the left and not on the right, so two equal lowest points count once, at the
        // first, and a flat curve has no minimum.
        if (!(curve[c] < curve[c - 1] && curve[c] <= after))
            continue;
        // Where partials meet the curve has a corner, not a rounded floor: a search by thirds of
        // the interval around the cent finds it where a parabola would not.
        double lo = c - 1;
        double hi = c + 1;
        // Each step keeps two thirds of the interval, so the 2 cents shrink below 0.01 in 14
        // steps.
        while (hi - lo > 0.01) {
            const double m1 = lo + (hi - lo) / 3;
            const double m2 = hi - (hi - lo) / 3;
            if (at(m1) < at(m2))
                hi = m2;
            else
                lo = m1;
        }
        const double cents = (lo + hi) / 2;
        minima.push_back({cents, at(cents), nearestSimpleRatio(cents)});
    }
    return minima;
}

}  // namespace consonance
