#pragma once

#include <vector>

#include "consonance/roughness.h"

// The dissonance curve of a harmonic tone: its roughness against itself transposed by every
// interval from the unison to the octave, its minima and the simple ratios they lie at. No Qt.
namespace consonance {

// The curve's resolution: one point a cent, 0 ... 1200 cents.
inline constexpr int kCurvePoints = 1201;

// intervalRoughness of the tone at f0Hz with the tone at f0Hz 2^(c / 1200) for c = 0, 1 ... 1200,
// at sampleRate (as harmonicPartials folds them; <= 0 for none).
std::vector<double> dissonanceCurve(const Magnitudes& magnitudes, double f0Hz, int sampleRate);

// The roughness at one interval of `cents` (any real number of cents).
double roughnessAtCents(const Magnitudes& magnitudes, double f0Hz, int sampleRate, double cents);

// A ratio p/q of whole numbers in lowest terms.
struct Ratio {
    int p = 1;
    int q = 1;
    double cents() const;
    bool operator==(const Ratio&) const = default;
};

// The simple ratio nearest `cents` among those at which partials of two tones of kPartials
// partials can meet (p/q with p, q <= kPartials, in lowest terms), between the unison and the
// octave; of two as near, the one of the smaller q.
Ratio nearestSimpleRatio(double cents);

// A local minimum of the curve at `cents` (refined between the cents around it to 0.01 cent),
// its roughness there and the ratio nearest it.
struct CurveMinimum {
    double cents = 0;
    double roughness = 0;
    Ratio ratio;
};

// The minima of the curve above the unison up to the octave: points lower than the cent before
// them and no higher than the cent after (past the octave, the cent after is worked out too, so
// that a curve still falling at the octave has no minimum there). The unison, where the curve
// always dips, is left out.
std::vector<CurveMinimum> curveMinima(const Magnitudes& magnitudes, double f0Hz, int sampleRate,
                                      const std::vector<double>& curve);

}  // namespace consonance
