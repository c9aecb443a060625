#pragma once

#include <array>
#include <cstddef>
#include <span>

// Voices of live sound computed a block of frames at a time, in vectors: each voice a harmonic
// timbre at a phase and a gain given per frame, summed over the voices, with a bound on the sum's
// distance from the exact one, so that a caller can tell where its rounding to a sample byte is
// certain and compute only the few other frames some slower, exact way. No Qt; both programs'
// live voices (Harmoval's held chord, a live engine of sixteen voices) share it.
namespace audio {

inline constexpr int kVoiceHarmonics = 10;
inline constexpr int kVoiceTimbreTerms = kVoiceHarmonics + 1;  // P of degree 10, Q of degree 9
// The largest |phase| the vector sine reduces exactly.
inline constexpr double kVoicePhaseLimit = 0x1p26;

// The monomial coefficients (ascending powers of cos x) of the Chebyshev polynomials, whole
// numbers and exact: cos kx = T_k(cos x) for k = 0 ... 10, sin kx = sin x U_(k-1)(cos x) for
// k = 1 ... 10.
struct HarmonicPolynomials {
    long double t[kVoiceHarmonics + 1][kVoiceTimbreTerms] = {};
    long double u[kVoiceHarmonics][kVoiceTimbreTerms] = {};
};
const HarmonicPolynomials& harmonicPolynomials();

// A voice's timbre f(x) = sum over k of sines[k - 1] sin kx + cosines[k - 1] cos kx, as the kernel
// evaluates it: P(cos x) + sin x Q(cos x), highest power first, with the sums its bound needs.
struct VoiceTimbre {
    std::array<double, kVoiceTimbreTerms> p{};
    std::array<double, kVoiceTimbreTerms> q{};
    double magnitude = 0;  // sum |p_i| + sum |q_i|: |f| never exceeds it
    double slope = 0;      // sum i |p_i| + sum i |q_i| + sum |q_i|: nor |df/dx|, |df/dcos x|
};
VoiceTimbre harmonicTimbre(const std::array<long double, kVoiceHarmonics>& sines,
                           const std::array<long double, kVoiceHarmonics>& cosines);

// One voice over a block: its phase in radians (|phase| below kVoicePhaseLimit) and its gain at
// every frame, and how far at most each phase may lie from the phase it stands for (the bound
// takes in f's change over that distance).
struct VoiceFrames {
    const double* phases;
    const double* gains;
    double phaseError = 0;
};

// sum[i] = the sum over the voices, in their order, of gains[i] f(phases[i]) in double, and
// bound[i] at least its distance from the exact sum of f at the phases meant, for every frame
// i < frames. A voice whose gain is 0 at a frame adds nothing there, whatever its phase.
void sumVoices(const VoiceTimbre& timbre, std::span<const VoiceFrames> voices, std::size_t frames,
               double* sum, double* bound);

}  // namespace audio
