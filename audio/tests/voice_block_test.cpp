// The voice kernel against the exact formula: every frame's sum lies within its bound of the
// harmonic sum in extended precision, over timbres, phase ranges and voice counts, and the bound
// stays small enough to decide nearly every sample byte.
#include "audio/voice_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Amplitudes = std::array<long double, audio::kVoiceHarmonics>;

// Element k - 1 of each array is the amplitude of harmonic k. The same arrays go to harmonicTimbre
// and to exactTimbre, so both sides describe one function.
struct Timbre {
    const char* name;
    Amplitudes sines;
    Amplitudes cosines;
};

// Sines alone leave P zero, cosines alone leave Q zero, and the middle entry uses both. The last
// is -cos 10x: |f| stays within 1, yet its coefficients in powers of cos x sum to 512 + 1280 +
// 1120 + 400 + 50 + 1 = 3363 in size, so large terms cancel in Horner's rule.
const Timbre kTimbres[] = {
    {"the held chord's: sin x - 0.11 sin 3x + 0.0041 sin 5x", {1, 0, -0.11L, 0, 0.0041L}, {}},
    {"ten sines and ten cosines",
     {1, 0.5L, 0.33L, 0.25L, 0.2L, 0.17L, 0.14L, 0.12L, 0.11L, 0.1L},
     {0.6L, 0.4L, 0.3L, 0.24L, 0.2L, 0.16L, 0.12L, 0.1L, 0.08L, 0.06L}},
    {"one cosine of the tenth harmonic", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
};

// Sums the harmonics directly with long double sines and cosines, sharing nothing with the
// kernel's polynomial form, so an error there cannot hide here.
long double exactTimbre(const Timbre& t, long double x) {
    long double f = 0;
    for (int k = 1; k <= audio::kVoiceHarmonics; ++k) {
        f += t.sines[static_cast<std::size_t>(k - 1)] * std::sin(k * x) +
             t.cosines[static_cast<std::size_t>(k - 1)] * std::cos(k * x);
    }
    return f;
}

struct Range {
    const char* name;
    double largestPhase;
};

TEST(VoiceBlock, EverySumLiesWithinItsBoundOfTheExactFormula) {
    // Phases are drawn on both sides of zero; the widest range reaches half of kVoicePhaseLimit.
    const Range ranges[] = {
        {"phases to 10", 10}, {"phases to 1e6", 1e6}, {"phases to 2^25", 0x1p25}};
    // The fixed seed repeats the same draws on every run, but all cases share the generator, so
    // adding or reordering one changes the data of those after it.
    std::mt19937_64 random(38);
    for (const Timbre& t : kTimbres) {
        SCOPED_TRACE(t.name);
        const audio::VoiceTimbre timbre = audio::harmonicTimbre(t.sines, t.cosines);
        for (const Range& range : ranges) {
            SCOPED_TRACE(range.name);
            for (const std::size_t voiceCount : {1u, 3u, 16u}) {
                SCOPED_TRACE(voiceCount);
                constexpr std::size_t kFrames = 501;  // odd: a lane left over
                std::uniform_real_distribution<double> phase(-range.largestPhase,
                                                             range.largestPhase);
                std::uniform_real_distribution<double> gain(-1, 1);
                std::vector<std::vector<double>> phases(voiceCount), gains(voiceCount);
                std::vector<audio::VoiceFrames> voices;
                for (std::size_t v = 0; v < voiceCount; ++v) {
                    for (std::size_t i = 0; i < kFrames; ++i) {
                        phases[v].push_back(phase(random));
                        // Every seventh frame is silent in all voices at once, so its sum and its
                        // bound must both be exactly 0.
                        gains[v].push_back(i % 7 == 0 ? 0.0 : gain(random));
                    }
                    // The pointers are taken only once this voice's vectors are full, since a
                    // later push_back could move their storage.
                    voices.push_back({phases[v].data(), gains[v].data(), 0});
                }
                std::vector<double> sum(kFrames), bound(kFrames);
                audio::sumVoices(timbre, voices, kFrames, sum.data(), bound.data());
                int outside = 0;
                double largestShare = 0;
                for (std::size_t i = 0; i < kFrames; ++i) {
                    long double exact = 0;
                    for (std::size_t v = 0; v < voiceCount; ++v)
                        exact += gains[v][i] * exactTimbre(t, phases[v][i]);
                    const long double error = std::fabs(sum[i] - exact);
                    // Written as a negated <= so that a NaN counts as outside. Every miss is
                    // counted, but only the first three are printed.
                    if (!(error <= bound[i]) && outside++ < 3)
                        ADD_FAILURE() << "frame " << i << ": " << sum[i] << " against "
                                      << static_cast<double>(exact) << ", bound " << bound[i];
                    // With no phase error and |gain| at most 1, a voice adds about slope * 2^-50 +
                    // 41 * 2^-53 * magnitude at 16 voices. As slope is at most 10 times magnitude,
                    // that is near 1.4e-14 * magnitude, well under the limit.
                    EXPECT_LT(bound[i], 1e-13 * timbre.magnitude * static_cast<double>(voiceCount));
                    // Silent frames have a bound of 0 and would divide by zero.
                    if (bound[i] > 0)
                        largestShare =
                            std::max(largestShare, static_cast<double>(error / bound[i]));
                }
                EXPECT_EQ(outside, 0);
                RecordProperty(std::string(t.name) + " " + range.name,
                               std::to_string(largestShare));
            }
        }
    }
}

// A phase given off by up to phaseError from the one meant: the bound takes in f's change over
// that distance. And a voice whose gain is 0 adds nothing, even at a phase that is no number.
TEST(VoiceBlock, ThePhaseErrorWidensTheBoundAndSilentVoicesAddNothing) {
    const Timbre& t = kTimbres[1];
    const audio::VoiceTimbre timbre = audio::harmonicTimbre(t.sines, t.cosines);
    constexpr std::size_t kFrames = 64;
    constexpr double kPhaseError = 1e-7;
    std::vector<double> meant(kFrames), given(kFrames), gains(kFrames, 0.75), silent(kFrames, 0);
    const std::vector<double> noPhase(kFrames, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < kFrames; ++i) {
        meant[i] = 0.37 * static_cast<double>(i) + 1000;
        // Alternating signs put the error in both directions within each pair of lanes.
        given[i] = meant[i] + (i % 2 == 0 ? kPhaseError : -kPhaseError);
    }
    const audio::VoiceFrames voices[] = {{given.data(), gains.data(), kPhaseError},
                                         {noPhase.data(), silent.data(), 0}};
    std::vector<double> sum(kFrames), bound(kFrames);
    audio::sumVoices(timbre, voices, kFrames, sum.data(), bound.data());
    for (std::size_t i = 0; i < kFrames; ++i) {
        // Taken at the phase meant, not the one given, and without the silent voice.
        const long double exact = 0.75L * exactTimbre(t, meant[i]);
        ASSERT_FALSE(std::isnan(sum[i])) << i;
        EXPECT_LE(std::fabs(sum[i] - exact), bound[i]) << i;
        // Keeps the bound from being needlessly wide: the phase term dominates, and the 1 percent
        // leaves room for the far smaller rounding terms.
        EXPECT_LE(bound[i], 0.75 * timbre.slope * kPhaseError * 1.01) << i;
    }
}

}  // namespace
