#pragma once

#include <array>
#include <span>
#include <vector>

// How rough two tones sound together: the sensory dissonance of Plomp and Levelt's experiments as
// Sethares fitted it, for each pair of partials
//
//   d = min(a1, a2) (exp(-b1 s (f2 - f1)) - exp(-b2 s (f2 - f1))),  s = x* / (s1 f1 + s2),
//
// f1 <= f2 in Hz, summed over the pairs; and which pairs of partials lie close enough to be heard
// beating, and how fast. Both programs show it (Harmoval on its lattice, Sonavik as a curve). No
// Qt.
namespace consonance {

// The fit's constants: b1 and b2 shape the curve, x* places its peak (in units of s (f2 - f1)),
// s1 and s2 widen it with frequency as the critical band does.
inline constexpr double kB1 = 3.5;
inline constexpr double kB2 = 5.75;
inline constexpr double kXStar = 0.24;
inline constexpr double kS1 = 0.021;
inline constexpr double kS2Hz = 19;

// A sinusoid: its frequency in Hz (> 0 for a partial that sounds) and its amplitude. An amplitude
// counts by its size (a partial of amplitude -0.5 is as loud as one of 0.5).
struct Partial {
    double hz = 0;
    double amplitude = 0;
};

// The roughness of two partials, in the order given or the other (it is symmetric): 0 for equal
// frequencies, for an amplitude 0 and for a partial that does not sound (hz <= 0).
double pairRoughness(const Partial& a, const Partial& b);

// The partials of a harmonic tone: partial k (1 ... kPartials) at k times the fundamental.
inline constexpr int kPartials = 10;
using Magnitudes = std::array<double, kPartials>;
using TonePartials = std::array<Partial, kPartials>;

// The partials of a harmonic tone of fundamental f0Hz as a device at sampleRate plays them: a
// partial above half the rate sounds folded back below it (at |k f0 - n rate| for the nearest n),
// and one that falls on 0 Hz or on half the rate exactly is silent (amplitude 0, hz 0). A
// sampleRate <= 0 means no such limit.
TonePartials harmonicPartials(const Magnitudes& magnitudes, double f0Hz, int sampleRate);

// The roughness between two tones: the sum over every partial of a with every partial of b. What
// each tone has of its own (its partials among themselves) does not depend on the interval and is
// left out.
double intervalRoughness(std::span<const Partial> a, std::span<const Partial> b);

// A chord's roughness: the sum of intervalRoughness over every pair of its tones.
double chordRoughness(std::span<const TonePartials> tones);

// Beating slower than this is not heard as beating within a held sound; faster than kMaxBeatHz it
// is heard as roughness rather than as beats.
inline constexpr double kMinBeatHz = 0.05;
inline constexpr double kMaxBeatHz = 20;

// Partial `lower` (1-based) of the first tone and partial `upper` of the second beat at rateHz
// (the difference of their frequencies, kMinBeatHz ... kMaxBeatHz); `strength` is the smaller of
// their amplitudes' sizes.
struct Beat {
    int lower = 0;
    int upper = 0;
    double rateHz = 0;
    double strength = 0;
    bool operator==(const Beat&) const = default;
};

// The pairs of sounding partials of a and b that beat, the strongest first (equal strengths: the
// slower beat first, then by partial numbers).
std::vector<Beat> beatingPartials(std::span<const Partial> a, std::span<const Partial> b);

}  // namespace consonance
