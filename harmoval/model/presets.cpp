/*
 * Turns the choice of a temperament into slider positions, and into the caption and caption place
 * that go with it. presetPosition takes one of three ways: stored positions for the Pythagorean
 * tuning, 0 for equal temperament, and otherwise a frequency ratio from presetRatio that
 * positionOfRatio converts to a deviation from equal temperament. presetPositions repeats this for
 * the whole set of sliders. Nothing is kept between calls, so the functions can be called in any
 * order.
 */
#include "harmoval/model/presets.h"

#include <cassert>
#include <cmath>

#include "platform/rounding.h"

namespace harmoval {
namespace {

// Roots written as powers, as the temperaments are defined; evaluated in long double.
long double root(long double base, long double exponent) {
    return std::pow(base, exponent);
}

// The frequency ratio to C of pitch class k (2 ... 12) in a temperament defined by ratios.
long double presetRatio(Preset preset, int k) {
    // The tables start at C#, so pitch class k stands at index k - 2 and H (12) at index 10. C has
    // no entry because the ratios are relative to it. The range of k is not checked here:
    // presetPosition asserts it before calling.
    switch (preset) {
        case Preset::ren: {
            static constexpr long double ratios[] = {25.0L / 24, 9.0L / 8,   6.0L / 5, 5.0L / 4,
                                                     4.0L / 3,   45.0L / 32, 3.0L / 2, 25.0L / 16,
                                                     5.0L / 3,   9.0L / 5,   15.0L / 8};
            return ratios[k - 2];
        }
        case Preset::praet: {
            // The roots come from std::pow at run time, so this table is const rather than static
            // constexpr like the plain fractions. Its G, the fourth root of 5, is about 696.58
            // cents, 3.42 below 700, which becomes position 68.
            const long double ratios[] = {root(5, -0.25L) * 25 / 16,
                                          root(5, 0.5L) * 1 / 2,
                                          root(5, 0.25L) * 4 / 5,
                                          5.0L / 4,
                                          root(5, -0.25L) * 2,
                                          root(5, 0.5L) * 5 / 8,
                                          root(5, 0.25L),
                                          25.0L / 16,
                                          root(5, -0.25L) * 5 / 2,
                                          root(5, 0.5L) * 4 / 5,
                                          root(5, 0.25L) * 5 / 4};
            return ratios[k - 2];
        }
        case Preset::tolvin: {
            // A table of the temperament's frequencies with C at 249 Hz.
            static constexpr long double ratios[] = {263.08L / 249, 279.25L / 249, 295.96L / 249,
                                                     312.90L / 249, 332.33L / 249, 350.77L / 249,
                                                     373.00L / 249, 394.62L / 249, 417.88L / 249,
                                                     443.44L / 249, 468.36L / 249};
            return ratios[k - 2];
        }
        case Preset::werck1: {
            const long double ratios[] = {256.0L / 243,
                                          root(2, 0.5L) * 64 / 81,
                                          32.0L / 27,
                                          root(2, 0.25L) * 256 / 243,
                                          4.0L / 3,
                                          1024.0L / 729,
                                          root(2, 0.75L) * 8 / 9,
                                          128.0L / 81,
                                          root(2, 0.25L) * 1024 / 729,
                                          16.0L / 9,
                                          root(2, 0.25L) * 128 / 81};
            return ratios[k - 2];
        }
        case Preset::werck3: {
            const long double ratios[] = {root(2, 0.25L) * 8 / 9,
                                          9.0L / 8,
                                          root(2, 0.25L),
                                          root(2, 0.5L) * 8 / 9,
                                          root(2, 0.25L) * 9 / 8,
                                          root(2, 0.5L),
                                          3.0L / 2,
                                          128.0L / 81,
                                          root(2, 0.75L),
                                          root(2, -0.75L) * 3,
                                          root(2, 0.5L) * 4 / 3};
            return ratios[k - 2];
        }
        // presetPosition answers these two without a ratio, so getting past the switch is a
        // programming error. The assertion reports it; the return only gives builds without
        // assertions a defined value.
        case Preset::pyt:
        case Preset::lige:
            break;
    }
    assert(false && "not a temperament defined by ratios");
    return 1.0L;
}

// The deviation from equal temperament of a ratio's cent value, in slider steps.
int positionOfRatio(int k, long double ratio) {
    // The quotient of logarithms is log2(ratio), so an octave gives 1200 cents. A tone flatter
    // than equal temperament gets a positive position: 5/4 at k = 5 is 386.314 cents, 13.686 below
    // 400, and 20 times that is 273.7, rounded to 274. A sharper one gets a negative position: 9/5
    // at k = 11 is 1017.6 cents and gives -352.
    const long double ratioCents = kCentsPerOctave * std::log10(ratio) / std::log10(2.0L);
    return static_cast<int>(platform::roundHalfEven(
        (kCentsPerSemitone * static_cast<long double>(k - 1) - ratioCents) * kStepsPerCent));
}

// The Pythagorean chain of fifths of 701.955 cents from C, each tone's deviation from equal
// temperament rounded to 0.2 cent; kept as the whole positions they have always had.
constexpr int kPythagoreanPositions[] = {-272, -80, 116, -156, 40, -236, -40, -312, -116, 80, -196};

}  // namespace

int presetPosition(Preset preset, int pitchClass) {
    assert(pitchClass >= kFirstSliderPitchClass && pitchClass <= kLastSliderPitchClass);
    switch (preset) {
        case Preset::pyt:
            // The ratio formula cannot replace this table. For G it would turn 3/2 into -39.1 and
            // so -39, while rounding the 1.955 cents to 2.0 first gives the stored -40.
            return kPythagoreanPositions[pitchClass - 2];
        case Preset::lige:
            return 0;
        default:
            return positionOfRatio(pitchClass, presetRatio(preset, pitchClass));
    }
}

SliderPositions presetPositions(Preset preset) {
    SliderPositions positions;
    for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k) {
        positions[k] = presetPosition(preset, k);
    }
    return positions;
}

// The digits in the enumerators do not match the captions: werck1 is shown as III and werck3 as V.
// The views refer to string literals, so they stay valid for the whole run.
std::string_view temperamentName(Preset preset) {
    switch (preset) {
        case Preset::pyt:
            return "Pythagoræisk stemning";
        case Preset::ren:
            return "Ren stemning";
        case Preset::praet:
            return "Prætoriansk stemning";
        case Preset::tolvin:
            return "\"Wohltemperierte\" ";
        case Preset::werck1:
            return "Werckmeister-III";
        case Preset::werck3:
            return "Werckmeister-V";
        case Preset::lige:
            return "Ligesvævende stemning";
    }
    return {};
}

// Each value belongs to one caption text, so the two switches have to be changed together: the
// short "Ren stemning" starts at 706, the longer "Ligesvævende stemning" at 654.
int temperamentNameLeft(Preset preset) {
    switch (preset) {
        case Preset::pyt:
            return 664;
        case Preset::ren:
            return 706;
        case Preset::praet:
            return 670;
        case Preset::tolvin:
            return 680;
        case Preset::werck1:
            return 694;
        case Preset::werck3:
            return 694;
        case Preset::lige:
            return 654;
    }
    return 0;
}

}  // namespace harmoval
