#pragma once

#include <cstdint>
#include <vector>

#include "audio/wav_image.h"
#include "sonavik/engine/renderer.h"
#include "sonavik/engine/synth_state.h"

// The renderer's parts and choices as the tests, the benchmark and the fuzzers reach them: the
// literal arithmetic's pieces, the CPU variant of the fast kernel, the options and report of a
// rendering, and the fast path's values and bounds. The program itself renders through
// renderer.h alone.
namespace sonavik {

// The most notes p with noteSampleTimes[p][start] <= noteSampleTimes[q][start] <= noteSampleTimes
// [p][end] counts for any note p (p itself included): notes that started earlier and still sound,
// and release tails, do not count. 0 when every note ends before it starts (or there is none).
std::int32_t melodyPolyphony(const SynthState& state);

// The timbre at phase x (radians of the fundamental): the sum over k = 1 ... 10 of
// sin(k x) partialAmp[k][kSine] / magnitudeSum and cos(k x) partialAmp[k][kCosine] /
// magnitudeSum, added in that order. sin and cos of an argument of magnitude 2^63 or more (or of
// no magnitude at all, NaN) count as 0. magnitudeSum must not be 0.
double partialWaveform(const SynthState& state, double x);

// The rounded value at x of the straight line through (x0, y0) and (x1, y1): Round((y1 - y0) /
// (x1 - x0) * (x - x0) + y0), the slope formed first, in extended precision, ties to even. Needs
// x0 < x < x1. Takes 64-bit values so that a peak L1 + L2 and a boundary S - 1 are exact.
std::int64_t interpolateLevel(std::int64_t x, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                              std::int64_t y1);

// The kernels of the fast path, one per CPU variant; automatic takes the best the CPU has.
enum class CpuVariant { automatic, baseline, x86_64_v3, x86_64_v4 };

// Whether this CPU can run the variant (automatic and baseline always can).
bool cpuHasVariant(CpuVariant variant);
// "baseline", "x86-64-v3", "x86-64-v4" or "automatic".
const char* cpuVariantName(CpuVariant variant);

struct RenderOptions {
    // 0: up to the machine's cores, as many as the melody's work pays for; the samples are the
    // same for any count.
    unsigned threadCount = 0;
    CpuVariant variant = CpuVariant::automatic;  // one the CPU lacks is taken as the baseline
    // Factor on the fast path's error bound. Only a test sets more than 1, to make a large share
    // of the samples take the literal arithmetic.
    double boundScale = 1;
    // Where given: followed and cancellable through it (a cancelled rendering throws
    // RenderCancelled).
    RenderProgress* progress = nullptr;
    // Where set, every helper thread calls it with true before it takes its first block and with
    // false once it has no more (a test holds the helpers back with it, as a busy machine may).
    void (*helperForTesting)(bool starting) = nullptr;
};

// How a rendering went.
struct RenderReport {
    CpuVariant variant = CpuVariant::baseline;  // the kernel that ran
    bool fastPath = false;             // false: the melody lies outside the fast path's domain
    std::int64_t fallbackSamples = 0;  // samples recomputed by the literal arithmetic
    std::int64_t sampleCount = 0;
    // The fast kernel's multiplies and multiply-adds, counted per sample and vector lane: all it
    // took, and those that evaluating the timbre at every sample needs whatever the method. 0
    // where the melody lies outside the fast path's domain.
    std::int64_t operations = 0;
    std::int64_t essentialOperations = 0;
    // Time spent finding the sample bytes (the fast path, its fallbacks, the threads), without
    // writing them into the image.
    double bytesSeconds = 0;
};

// The image of renderMelodyImage, the same bytes, with the kernel and threads of the options;
// report, where given, tells how it went.
audio::WavImage renderMelodyImage(SynthState& state, const RenderOptions& options,
                                  RenderReport* report = nullptr);

// Sample p's value acc / polyphony (before truncation) by the literal arithmetic, every note in
// extended precision with the library's sine and cosine. The polyphony must not be 0, nor
// magnitudeSum.
long double literalSampleValue(const SynthState& state, std::int32_t polyphony, std::int32_t p);

// The fast path's value of every sample of the melody and its bound: the literal value lies
// within bound of value. Empty where the melody lies outside the fast path's domain, or would be
// silence. For tests of the bound.
struct SampleEstimate {
    double value;
    double bound;
};
std::vector<SampleEstimate> estimateSamples(const SynthState& state, CpuVariant variant);

}  // namespace sonavik
