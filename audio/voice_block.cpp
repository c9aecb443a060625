#include "audio/voice_block.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace audio {
namespace {

// Two lanes: SSE2, which every x86-64 has; at a few voices the vector sine is cheap enough that
// wider variants are not worth their dispatch.
constexpr int kLanes = 2;
typedef double Vd __attribute__((vector_size(8 * kLanes)));
typedef long long Vl __attribute__((vector_size(8 * kLanes)));
typedef unsigned long long Vu __attribute__((vector_size(8 * kLanes)));

#include "audio/vector_sine.inc"

constexpr double kUnitRoundoff = 0x1p-53;
constexpr double kSineError = 0x1p-50;  // sineCosine's, for either

Vd horner(const std::array<double, kVoiceTimbreTerms>& coefficients, Vd c) {
    Vd value = splat(coefficients[0]);
    for (int j = 1; j < kVoiceTimbreTerms; ++j)
        value = value * c + coefficients[static_cast<std::size_t>(j)];
    return value;
}

}  // namespace

const HarmonicPolynomials& harmonicPolynomials() {
    static const HarmonicPolynomials polynomials = [] {
        HarmonicPolynomials h;
        h.t[0][0] = 1;
        h.t[1][1] = 1;
        h.u[0][0] = 1;
        h.u[1][1] = 2;
        for (int k = 2; k <= kVoiceHarmonics; ++k) {
            for (int i = 0; i < kVoiceTimbreTerms; ++i) {
                const long double shifted = i > 0 ? 2 * h.t[k - 1][i - 1] : 0;
                h.t[k][i] = shifted - h.t[k - 2][i];
                if (k < kVoiceHarmonics)
                    h.u[k][i] = (i > 0 ? 2 * h.u[k - 1][i - 1] : 0) - h.u[k - 2][i];
            }
        }
        return h;
    }();
    return polynomials;
}

VoiceTimbre harmonicTimbre(const std::array<long double, kVoiceHarmonics>& sines,
                           const std::array<long double, kVoiceHarmonics>& cosines) {
    const HarmonicPolynomials& h = harmonicPolynomials();
    long double p[kVoiceTimbreTerms] = {};  // ascending powers of cos x
    long double q[kVoiceTimbreTerms] = {};
    for (int k = 1; k <= kVoiceHarmonics; ++k) {
        for (int i = 0; i < kVoiceTimbreTerms; ++i) {
            p[i] += cosines[static_cast<std::size_t>(k - 1)] * h.t[k][i];
            q[i] += sines[static_cast<std::size_t>(k - 1)] * h.u[k - 1][i];
        }
    }
    VoiceTimbre timbre;
    long double magnitude = 0;
    long double slope = 0;
    for (int i = 0; i < kVoiceTimbreTerms; ++i) {
        const auto at = static_cast<std::size_t>(kVoiceTimbreTerms - 1 - i);
        timbre.p[at] = static_cast<double>(p[i]);
        timbre.q[at] = static_cast<double>(q[i]);
        magnitude += std::fabs(p[i]) + std::fabs(q[i]);
        slope += i * (std::fabs(p[i]) + std::fabs(q[i])) + std::fabs(q[i]);
    }
    // Rounded up past the coefficients' own rounding to double.
    timbre.magnitude = static_cast<double>(magnitude * (1 + 0x1p-40L));
    timbre.slope = static_cast<double>(slope * (1 + 0x1p-40L));
    return timbre;
}

// The bound per voice and frame, times |gain|: f's evaluation against f at the exact phase given
// (the sine and cosine within 2^-50 each, moving P and Q by at most their slopes and s Q by |Q|
// times that; Horner's rule of degree 10 at most 20 u of the coefficients' magnitudes, the final
// multiply-add 2 u more), the product with the gain (u |f|) and the voice's share of the
// additions (u per voice of the largest sum), then f's change over the phase's own error.
void sumVoices(const VoiceTimbre& timbre, std::span<const VoiceFrames> voices, std::size_t frames,
               double* sum, double* bound) {
    const auto count = static_cast<double>(voices.size());
    const double evaluation =
        (timbre.slope * kSineError + (24 + count + 1) * kUnitRoundoff * timbre.magnitude) *
        (1 + 0x1p-20);
    std::size_t i = 0;
    for (; i < frames; i += kLanes) {
        const std::size_t lanes = std::min<std::size_t>(kLanes, frames - i);
        Vd acc = splat(0.0);
        Vd weight = splat(0.0);
        for (const VoiceFrames& voice : voices) {
            Vd x = splat(0.0);
            Vd g = splat(0.0);
            for (std::size_t lane = 0; lane < lanes; ++lane) {
                x[lane] = voice.phases[i + lane];
                g[lane] = voice.gains[i + lane];
            }
            const SineCosine sc = sineCosine(x);
            const Vd f = horner(timbre.p, sc.cosine) + sc.sine * horner(timbre.q, sc.cosine);
            const Vd term = g * f;
            acc = acc + (g != 0 ? term : splat(0.0));
            weight = weight + magnitude(g) * (evaluation + timbre.slope * voice.phaseError);
        }
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            sum[i + lane] = acc[lane];
            bound[i + lane] = weight[lane] * (1 + 0x1p-40);
        }
    }
}

}  // namespace audio
