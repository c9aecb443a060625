/*
 * Turns slider positions into cents, then derives interval sizes, a table of sound frequencies,
 * readout texts and pixel heights from them. Results travel through a TuningState the caller owns,
 * and nothing is kept between calls. The order matters: scrolTILcent writes the cents and, through
 * restenCent, their octave copies; updateIntervals reads both, so it has to run after a change of
 * cents. IndlaesFrek needs only cents[1 ... 12] and can wait until a sound is wanted, since the
 * readout computes its frequencies from the cents instead.
 */
#include "harmoval/model/tuning.h"

#include <cassert>
#include <cmath>

#include "harmoval/model/exact_frequency.h"
#include "platform/number_text.h"
#include "platform/rounding.h"

namespace harmoval {
namespace {

// The lattice heights: equal-temperament thirds and fifths stand at these tops, and every
// 80 cents of deviation move a node by 89 pixels (a wider interval stands higher).
constexpr long double kEqualThirdTop = 160.0L;
constexpr long double kEqualFifthTop = 48.0L;
constexpr long double kEqualThirdCents = 400.0L;
constexpr long double kEqualFifthCents = 700.0L;
constexpr long double kPixelsPerSpan = 89.0L;
constexpr long double kCentsPerSpan = 80.0L;

constexpr int kThirdSemitones = 4;
constexpr int kFifthSemitones = 7;

// Pixel rows grow downwards, so extra width is subtracted from the top. A fifth of 678.6 cents is
// 21.4 narrower than the equal one: 48 + 21.4 x 89 / 80 = 71.8, giving 72.
int nodeTop(long double equalTop, long double intervalCents, long double equalCents) {
    return static_cast<int>(platform::roundHalfEven(equalTop - (intervalCents - equalCents) *
                                                                   kPixelsPerSpan / kCentsPerSpan));
}

}  // namespace

long double extendedCentsOfPosition(int pitchClass, int positionSteps) {
    return static_cast<long double>(pitchClass - 1) * kCentsPerSemitone -
           static_cast<long double>(positionSteps) / kStepsPerCent;
}

double centsOfPosition(int pitchClass, int positionSteps) {
    return static_cast<double>(extendedCentsOfPosition(pitchClass, positionSteps));
}

void scrolTILcent(TuningState& state, const SliderPositions& positions) {
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        state.cents[k] = centsOfPosition(k, positions[k]);
    }
    restenCent(state);
}

void restenCent(TuningState& state) {
    for (int i = 1; i <= kColumnCount; ++i) {
        state.cents[i + 12] =
            static_cast<double>(static_cast<long double>(state.cents[i]) + kCentsPerOctave);
    }
}

void IndlaesFrek(TuningState& state) {
    FrequencyTable& f = state.frequencies;
    for (int k = 1; k <= 12; ++k) {
        // 2^(cents / 1200), taken through base-10 logarithms: 900 cents give a ratio of about
        // 1.6818, which times 261 is about 438.9 and is stored as 439.
        const long double ratio = std::pow(
            10.0L, std::log10(2.0L) * (static_cast<long double>(state.cents[k]) / kCentsPerOctave));
        f[k] = static_cast<double>(platform::roundHalfEven(ratio * kSoundReferenceHz));
    }
    // Copied from the rounded hertz, not computed from the cents again, so octaves stay exactly
    // 2:1 even where that leaves fractions: 439 gives 219.5 and 109.75 below.
    for (int k = 1; k <= 12; ++k) {
        const long double hz = f[k];
        f[k + 12] = static_cast<double>(2.0L * hz);
        f[k - 12] = static_cast<double>(hz / 2.0L);
        f[k + 24] = static_cast<double>(4.0L * hz);
        f[k - 24] = static_cast<double>(hz / 4.0L);
    }
    // The lowest bass note of the chorales in the key H asks for index -24, one below the two
    // octaves filled above: give it the H an octave below index -12 rather than leave it silent.
    f[-24] = static_cast<double>(static_cast<long double>(f[12]) / 8.0L);
}

void updateIntervals(TuningState& state) {
    // Column 13 reads as far as cents[20], so the octave copies must be current. The fifth of
    // column 12 is cents[19] - cents[12], in equal temperament 1800 - 1100 = 700.
    for (int c = 1; c <= kColumnCount; ++c) {
        const long double root = state.cents[c];
        state.thirdCents[c] =
            static_cast<double>(static_cast<long double>(state.cents[c + kThirdSemitones]) - root);
        state.fifthCents[c] =
            static_cast<double>(static_cast<long double>(state.cents[c + kFifthSemitones]) - root);
    }
}

long double readoutValue(const TuningState& state, ReadoutMode mode, int column) {
    const long double tenth = 0.1L;
    switch (mode) {
        case ReadoutMode::thirdError:
            // Scaled to tenths, rounded to an integer and scaled back: an equal third is 400 -
            // 386.314 = 13.686 too wide, which becomes 137 and then 13.7.
            return static_cast<long double>(platform::roundHalfEven(
                       (static_cast<long double>(state.thirdCents[column]) - kPureThirdCents) *
                       10.0L)) *
                   tenth;
        case ReadoutMode::fifthError:
            return static_cast<long double>(platform::roundHalfEven(
                       (static_cast<long double>(state.fifthCents[column]) - kPureFifthCents) *
                       10.0L)) *
                   tenth;
        case ReadoutMode::cent:
            return static_cast<long double>(platform::roundHalfEven(
                       static_cast<long double>(state.cents[column]) * 10.0L)) /
                   10.0L;
        case ReadoutMode::frequency:
            return static_cast<long double>(
                       platform::roundHalfEven(frequencyOfCentsHz(state.cents[column]) * 10.0L)) /
                   10.0L;
    }
    // Reached only if mode holds none of the four enumerators.
    return 0.0L;
}

std::string readoutText(const TuningState& state, ReadoutMode mode, int column,
                        std::string_view decimalSeparator) {
    return platform::formatGeneral(readoutValue(state, mode, column), decimalSeparator);
}

int thirdNodeTop(double thirdSizeCents) {
    return nodeTop(kEqualThirdTop, thirdSizeCents, kEqualThirdCents);
}

int fifthNodeTop(double fifthSizeCents) {
    return nodeTop(kEqualFifthTop, fifthSizeCents, kEqualFifthCents);
}

int pitchClassOfNode(int column, int row) {
    assert(row >= 0 && row <= 2);
    static constexpr int kSemitonesAboveRoot[3] = {0, kThirdSemitones, kFifthSemitones};
    const int pitchClass = column + kSemitonesAboveRoot[row];
    // One subtraction is enough: column 13 with a fifth gives the largest sum, 20, which becomes
    // 8. A sum of 12 stays as it is, being H.
    return pitchClass > 12 ? pitchClass - 12 : pitchClass;
}

}  // namespace harmoval
