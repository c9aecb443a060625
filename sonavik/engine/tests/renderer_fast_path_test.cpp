// The renderer's fast path: its error bound holds for every sample in every CPU variant, the
// literal arithmetic it falls back to gives the transcription's bytes, and melodies outside the
// bound's domain take the literal arithmetic throughout.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/pinned_cpus.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/reference/reference_renderer.h"
#include "sonavik/engine/render_job.h"
#include "sonavik/engine/renderer_testing.h"
#include "startup_fixture.h"

namespace {

using sonavik::CpuVariant;
using sonavik::kCosine;
using sonavik::kSine;
using sonavik::SynthState;
using sonavik::testing::kMixedCosines;
using sonavik::testing::kMixedSines;
using sonavik::testing::kSawtooth;
using sonavik::testing::kSomeCosines;
using sonavik::testing::Melody;
using sonavik::testing::Note;
using sonavik::testing::StartedUp;
using sonavik::testing::stateFor;

std::vector<CpuVariant> variantsOfThisCpu() {
    std::vector<CpuVariant> variants;
    for (CpuVariant v : {CpuVariant::baseline, CpuVariant::x86_64_v3, CpuVariant::x86_64_v4}) {
        if (sonavik::cpuHasVariant(v))
            variants.push_back(v);
    }
    return variants;
}

std::vector<std::uint8_t> samplesOf(const audio::WavImage& image) {
    return {image.bytes().begin() + audio::kWavHeaderBytes, image.bytes().end()};
}

// clang-format off
const Melody kMelodies[] = {
    // The latest and highest notes of a whole melody: the largest phases the window makes.
    {"high notes to the end of the melody, 44100",
     2, 2, "0", "0", {"0", "0", "0", "30", "0"}, 100,
     {{"4186", "4000", "5500"}, {"3520.5", "5000", "5500"}}, kSawtooth, kSomeCosines,
     5500},
    // Beyond what anyone hears, but inside the fast path's domain: phases of millions of radians.
    {"40 and 150 kHz to the end of the melody, 44100",
     2, 2, "0", "0", {"0", "0", "0", "30", "0"}, 100,
     {{"40000", "3000", "5500"}, {"150000", "4500", "5500"}}, kSawtooth, kSomeCosines,
     5500},
    {"swelling vibrato 6.5 Hz, depth 20, envelope lines",
     1, 2, "6.5", "20", {"40", "60", "150", "25", "15"}, 150,
     {{"330", "0", "300"}, {"412.5", "100", "450"}, {"495", "250", "500"}},
     kMixedSines, kMixedCosines, 700},
    {"constant vibrato 3.5 Hz, depth 12, wrapping at volume 800",
     1, 1, "3.5", "12", {"10", "20", "50", "60", "40"}, 800,
     {{"261", "0", "200"}, {"329.6", "50", "300"}}, kSawtooth, kSomeCosines, 400},
    {"short lines whose levels wrap",
     0, 2, "0", "0", {"3", "5", "7", "90", "60"}, 400,
     {{"330", "0", "40"}, {"367", "30", "77"}, {"404", "60", "114"}}, kSawtooth,
     kSomeCosines, 200},
    // Periods of whole numbers of samples: sums land on whole numbers, and the literal
    // arithmetic must decide them.
    {"cosines on the sample grid",
     2, 2, "0", "0", {"0", "0", "0", "30", "0"}, 100,
     {{"441", "0", "100"}, {"2205", "50", "250"}}, {}, {100, 50, 0, 25}, 300},
};
// clang-format on

// Samples compared against the literal arithmetic: all of a short melody, and of a long one
// every 5th and the last 3000 (the largest phases).
bool compared(std::size_t p, std::size_t count) {
    return count < 20000 || p % 5 == 0 || p + 3000 >= count;
}

TEST(FastPathBoundTest, HoldsForEverySampleInEveryVariant) {
    for (const Melody& m : kMelodies) {
        SCOPED_TRACE(m.name);
        const SynthState state = stateFor(m);
        const std::int32_t polyphony = sonavik::melodyPolyphony(state);
        std::vector<long double> literal;
        for (CpuVariant variant : variantsOfThisCpu()) {
            SCOPED_TRACE(sonavik::cpuVariantName(variant));
            const std::vector<sonavik::SampleEstimate> estimates =
                sonavik::estimateSamples(state, variant);
            ASSERT_EQ(estimates.size(), static_cast<std::size_t>(reference::sampleCount(state)));
            literal.resize(estimates.size(), NAN);
            double largestBound = 0;
            double largestShare = 0;  // of the bound, that the true error reaches
            int outside = 0;
            for (std::size_t p = 0; p < estimates.size(); ++p) {
                if (!compared(p, estimates.size()))
                    continue;
                if (std::isnan(literal[p])) {
                    literal[p] =
                        sonavik::literalSampleValue(state, polyphony, static_cast<std::int32_t>(p));
                }
                const long double error = std::fabs(estimates[p].value - literal[p]);
                largestBound = std::max(largestBound, estimates[p].bound);
                if (estimates[p].bound > 0) {
                    largestShare =
                        std::max(largestShare, static_cast<double>(error / estimates[p].bound));
                }
                if (!(error <= estimates[p].bound) && outside++ < 5) {
                    ADD_FAILURE() << "sample " << p << ": fast " << estimates[p].value
                                  << ", literal " << static_cast<double>(literal[p]) << ", bound "
                                  << estimates[p].bound;
                }
            }
            EXPECT_EQ(outside, 0);
            // A bound this small decides all but a sliver of the samples.
            EXPECT_LT(largestBound, 1e-6);
            EXPECT_GT(largestShare, 0) << "the fast values cannot all be exact";
            RecordProperty(std::string(sonavik::cpuVariantName(variant)) + " " + m.name,
                           std::to_string(largestShare));
        }
    }
}

// With the bound inflated so far that most samples fall back, the bytes stay the same: the
// fallback is the literal arithmetic.
TEST(FastPathFallbackTest, AnInflatedBoundLeavesTheBytesAsTheTranscriptionGivesThem) {
    for (const Melody& m : kMelodies) {
        if (m.melodyDurationMs > 1000)
            continue;  // the transcription of the whole melody would take long
        SCOPED_TRACE(m.name);
        const SynthState original = stateFor(m);
        const std::vector<std::uint8_t> expected = reference::renderSampleBytes(original);
        for (CpuVariant variant : variantsOfThisCpu()) {
            SCOPED_TRACE(sonavik::cpuVariantName(variant));
            for (const double scale : {1.0, 1e11}) {
                SynthState state = original;
                sonavik::RenderOptions options;
                options.variant = variant;
                options.boundScale = scale;
                sonavik::RenderReport report;
                const std::vector<std::uint8_t> samples =
                    samplesOf(sonavik::renderMelodyImage(state, options, &report));
                EXPECT_TRUE(report.fastPath);
                EXPECT_EQ(report.variant, variant);
                EXPECT_EQ(samples, expected) << "bound scale " << scale;
                if (scale > 1) {
                    EXPECT_GT(report.fallbackSamples, report.sampleCount * 3 / 10);
                } else {
                    // Only sums that land on whole numbers fall back.
                    EXPECT_LT(report.fallbackSamples, report.sampleCount / 20);
                }
            }
        }
    }
}

TEST(FastPathFallbackTest, DecidesWholeNumbersOnTheSampleGridByTheLiteralArithmetic) {
    const Melody& grid = kMelodies[std::size(kMelodies) - 1];
    SynthState state = stateFor(grid);
    sonavik::RenderReport report;
    const std::vector<std::uint8_t> samples =
        samplesOf(sonavik::renderMelodyImage(state, {}, &report));
    EXPECT_GT(report.fallbackSamples, 0);
    EXPECT_EQ(samples, reference::renderSampleBytes(stateFor(grid)));
}

TEST(CpuVariantTest, AutomaticTakesTheWidestVariantAndAllGiveTheSameImage) {
    SynthState original = stateFor(kMelodies[1]);
    SynthState state = original;
    sonavik::RenderReport automatic;
    const std::vector<std::uint8_t> expected =
        samplesOf(sonavik::renderMelodyImage(state, {}, &automatic));
    EXPECT_EQ(automatic.variant, variantsOfThisCpu().back());
    for (CpuVariant variant : variantsOfThisCpu()) {
        for (const unsigned threads : {1u, 3u}) {
            state = original;
            sonavik::RenderOptions options;
            options.variant = variant;
            options.threadCount = threads;
            EXPECT_EQ(samplesOf(sonavik::renderMelodyImage(state, options)), expected)
                << sonavik::cpuVariantName(variant) << " on " << threads << " threads";
        }
    }
}

struct OutsideCase {
    const char* name;
    const char* frequencyHz;
    const char* modDepth;
    const char* sustainLevel;
};

// Where the bound is not derived the literal arithmetic renders every sample.
TEST(FastPathDomainTest, MelodiesOutsideItRenderByTheLiteralArithmetic) {
    const OutsideCase cases[] = {
        {"a phase beyond 2^26 radians", "30000000", "0", "30"},
        {"a depth of 100 times the frequency", "220", "100000", "30"},
        {"levels beyond 2^30", "220", "0", "2000000000"},
    };
    for (const OutsideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Melody m = {c.name,     0,
                    1,          "5",
                    c.modDepth, {"0", "0", "0", c.sustainLevel, "0"},
                    100,        {{c.frequencyHz, "0", "300"}},
                    kSawtooth,  {},
                    400};
        const SynthState original = stateFor(m);
        SynthState state = original;
        sonavik::RenderReport report;
        const std::vector<std::uint8_t> samples =
            samplesOf(sonavik::renderMelodyImage(state, {}, &report));
        EXPECT_FALSE(report.fastPath);
        EXPECT_EQ(samples, reference::renderSampleBytes(original));
        EXPECT_TRUE(sonavik::estimateSamples(original, CpuVariant::automatic).empty());
    }
}

// The rendering takes no more threads than the CPUs the process may run on: neither the literal
// arithmetic, which would take them all, nor the fast path; a thread count asked for stays.
TEST(RendererThreads, FollowTheProcessCpus) {
    const SynthState state;
    for (const int cpus : {1, 2}) {
        SCOPED_TRACE(cpus);
        const audio::testing::PinnedCpus pinned(cpus);
        if (!pinned.pinned())
            GTEST_SKIP() << "fewer than " << cpus << " CPUs to run on";
        for (const bool fastPath : {false, true}) {
            sonavik::render::Job job(state);
            job.fastPath = fastPath;
            job.sampleCount = 242550;
            job.lastNote = 20;
            EXPECT_EQ(sonavik::render::threadCountFor(job, 0), static_cast<unsigned>(cpus));
            EXPECT_EQ(sonavik::render::threadCountFor(job, 3), 3u);
        }
    }
}

// The program's own thread count weighs the melody's work against a thread's start-up: the
// start-up melody's one note takes no helper, whatever the CPUs.
TEST(RendererThreads, ALightMelodyTakesNoHelper) {
    const StartedUp app;
    const auto job = std::make_shared<sonavik::render::Job>(app.state);
    sonavik::render::prepareJob(*job, sonavik::melodyPolyphony(app.state), 60637,
                                CpuVariant::baseline, 1);
    ASSERT_TRUE(job->fastPath);
    EXPECT_EQ(sonavik::render::threadCountFor(*job, 0), 1u);
}

// Helpers held back, as a machine busy with other work may leave them: the calling thread
// renders every block itself without waiting for them, and when they go on afterwards (their
// blocks computed for nothing) they write nowhere, into neither the image nor freed memory.
std::atomic<bool> helpersMayGo{false};
std::atomic<int> helpersStarted{0};
std::atomic<int> helpersEnded{0};

void holdHelperBack(bool starting) {
    if (!starting) {
        ++helpersEnded;
        return;
    }
    ++helpersStarted;
    while (!helpersMayGo)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(RendererThreads, HeldBackHelpersNeitherDelayNorChangeTheRendering) {
    const SynthState original = stateFor(kMelodies[2]);
    for (const bool fastPath : {true, false}) {
        SCOPED_TRACE(fastPath ? "fast path" : "every sample falling back");
        helpersMayGo = false;
        helpersStarted = 0;
        helpersEnded = 0;
        SynthState one = original;
        sonavik::RenderOptions options;
        options.threadCount = 1;
        // A bound so wide that every sample falls back makes every block slow.
        options.boundScale = fastPath ? 1 : 1e30;
        const std::vector<std::uint8_t> expected =
            samplesOf(sonavik::renderMelodyImage(one, options));
        SynthState held = original;
        options.threadCount = 4;
        options.helperForTesting = holdHelperBack;
        const audio::WavImage image = sonavik::renderMelodyImage(held, options);
        EXPECT_EQ(samplesOf(image), expected);
        helpersMayGo = true;
        for (int wait = 0; wait < 10000 && (helpersStarted < 3 || helpersEnded < 3); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(helpersStarted, 3);
        EXPECT_EQ(helpersEnded, 3);
        EXPECT_EQ(samplesOf(image), expected);
    }
}

}  // namespace
