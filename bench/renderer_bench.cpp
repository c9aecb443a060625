// Sonavik's renderer against a literal transcription of its synthesis, on the melodies of
// scenarios.h, for every CPU variant of the renderer's kernel that this machine can run.
//
// For each melody the transcription and the renderer are timed and their images compared. The
// program fails (exit code 1) when any image differs from the one the transcription describes:
// in length, in the header, or in a single sample byte; or when thread counts or CPU variants
// give different images.
//
// --short (or SONAVIK_BENCH_SHORT=1): one iteration each, and the transcription computes only
// every 29th sample, so that the check runs in seconds in continuous integration. Any other
// argument goes to Google Benchmark (--benchmark_filter=...).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/cpu_count.h"
#include "scenarios.h"
#include "sonavik/engine/reference/reference_renderer.h"
#include "sonavik/engine/renderer_testing.h"

namespace {

using sonavik::CpuVariant;

constexpr int kShortStride = 29;  // odd, so that it does not follow the renderer's blocks

// What the runs of one variant left for one melody, by thread count (0: all cores).
struct VariantOutcome {
    bool rendered = false;
    std::vector<std::uint8_t> image;  // header and samples
    std::map<int, double> seconds;
    std::map<int, double> bytesSeconds;  // of which finding the bytes, without the image
    sonavik::RenderReport report;
};

// What the runs of one melody left. A run that a --benchmark_filter left out leaves its flag
// false; a run that did take place may still have produced nothing, which is a failure.
struct Outcome {
    bool referenced = false;
    std::vector<std::int32_t> checked;    // sample indices the transcription computed
    std::vector<std::uint8_t> reference;  // its bytes at those indices
    double referenceSeconds = 0;
    std::map<CpuVariant, VariantOutcome> variants;
};

std::map<std::string, Outcome> outcomes;
int stride = 1;
bool failed = false;

std::vector<CpuVariant> variantsOfThisCpu() {
    std::vector<CpuVariant> variants;
    for (CpuVariant v : {CpuVariant::baseline, CpuVariant::x86_64_v3, CpuVariant::x86_64_v4}) {
        if (sonavik::cpuHasVariant(v))
            variants.push_back(v);
    }
    return variants;
}

void renderWithEngine(benchmark::State& run, const scenarios::Scenario& scenario,
                      CpuVariant variant) {
    sonavik::RenderOptions options;
    options.threadCount = static_cast<unsigned>(run.range(0));
    options.variant = variant;
    std::vector<std::uint8_t> bytes;
    sonavik::RenderReport report;
    double bytesSeconds = 0;
    for (auto _ : run) {
        sonavik::SynthState state = scenario.state;
        const audio::WavImage image = sonavik::renderMelodyImage(state, options, &report);
        benchmark::DoNotOptimize(image.bytes().data());
        run.PauseTiming();
        bytes.assign(image.bytes().begin(), image.bytes().end());
        bytesSeconds += report.bytesSeconds;
        run.ResumeTiming();
    }
    run.counters["samples"] = static_cast<double>(report.sampleCount);
    run.counters["fallback"] = static_cast<double>(report.fallbackSamples);
    VariantOutcome& outcome = outcomes[scenario.name].variants[variant];
    // Every thread count must give the same image.
    if (outcome.rendered && outcome.image != bytes) {
        std::printf("FAIL: %s renders differently on %u threads\n", scenario.name.c_str(),
                    options.threadCount);
        failed = true;
    }
    if (report.variant != variant) {
        std::printf("FAIL: %s ran the %s kernel, not %s\n", scenario.name.c_str(),
                    sonavik::cpuVariantName(report.variant), sonavik::cpuVariantName(variant));
        failed = true;
    }
    outcome.rendered = true;
    outcome.bytesSeconds[static_cast<int>(options.threadCount)] =
        bytesSeconds / static_cast<double>(run.iterations());
    outcome.image = std::move(bytes);
    outcome.report = report;
}

void renderWithReference(benchmark::State& run, const scenarios::Scenario& scenario) {
    Outcome& outcome = outcomes[scenario.name];
    for (auto _ : run) {
        outcome.checked.clear();
        outcome.reference.clear();
        const std::int32_t count = reference::sampleCount(scenario.state);
        const std::int32_t polyphony = reference::polyphony(scenario.state);
        for (std::int32_t p = 0; p < count; p += stride) {
            outcome.checked.push_back(p);
            outcome.reference.push_back(reference::sampleByte(scenario.state, polyphony, p));
        }
    }
    outcome.referenced = true;
    run.counters["samples"] = static_cast<double>(outcome.checked.size());
}

std::string beforeSlash(std::string& name) {
    const auto slash = name.find('/');
    std::string head = name.substr(0, slash);
    name = slash == std::string::npos ? "" : name.substr(slash + 1);
    return head;
}

// Keeps each run's time per iteration beside the usual console output. Names read
// "renderer/<melody>/<variant>" with "threads:N", or "reference/<melody>".
class Reporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string kind = beforeSlash(name);
            const std::string melody = beforeSlash(name);
            Outcome& outcome = outcomes[melody];
            if (kind == "reference")
                outcome.referenceSeconds = seconds;
            if (kind != "renderer")
                continue;
            for (CpuVariant v : variantsOfThisCpu()) {
                if (name != sonavik::cpuVariantName(v))
                    continue;
                const std::string& args = run.run_name.args;
                const auto colon = args.find(':');
                const int threads =
                    colon == std::string::npos ? 0 : std::atoi(args.c_str() + colon + 1);
                outcome.variants[v].seconds[threads] = seconds;
            }
        }
    }
};

// Whether the renderer's image has the length and the header the transcription gives for the
// melody; prints what differs. An empty rendering fails here like any other wrong length.
bool imageShapeAgrees(const scenarios::Scenario& scenario, const std::vector<std::uint8_t>& image) {
    const std::int32_t samples = reference::sampleCount(scenario.state);
    const std::vector<std::uint8_t> header = reference::imageHeader(scenario.state);
    const char* name = scenario.name.c_str();
    if (samples <= 0) {
        std::printf("FAIL: %s: the melody has no samples to compare\n", name);
        return false;
    }
    const std::size_t expected = header.size() + static_cast<std::size_t>(samples);
    if (image.size() != expected) {
        std::printf(
            "FAIL: %s: the renderer's image has %zu bytes, the melody needs %zu (%d samples)\n",
            name, image.size(), expected, samples);
        return false;
    }
    const auto [at, _] = std::mismatch(header.begin(), header.end(), image.begin());
    if (at != header.end()) {
        const auto offset = static_cast<std::size_t>(at - header.begin());
        std::printf("FAIL: %s: header byte %zu is %d, the melody needs %d\n", name, offset,
                    image[offset], header[offset]);
        return false;
    }
    return true;
}

// The sample bytes that differ from the transcription's, each printed.
int differingBytes(const scenarios::Scenario& scenario, const Outcome& outcome,
                   const std::vector<std::uint8_t>& image) {
    int differing = 0;
    for (std::size_t i = 0; i < outcome.checked.size(); ++i) {
        const auto p = static_cast<std::size_t>(outcome.checked[i]);
        const std::uint8_t rendered = image[audio::kWavHeaderBytes + p];
        if (rendered != outcome.reference[i]) {
            ++differing;
            std::printf("  %s: sample %zu renderer %d reference %d\n", scenario.name.c_str(), p,
                        rendered, outcome.reference[i]);
        }
    }
    return differing;
}

bool isShortMode(int& argc, char** argv) {
    bool shortMode = false;
    if (const char* env = std::getenv("SONAVIK_BENCH_SHORT"))
        shortMode = std::strcmp(env, "1") == 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            shortMode = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return shortMode;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortMode = isShortMode(argc, argv);
    stride = shortMode ? kShortStride : 1;

    const std::vector<scenarios::Scenario> melodies = scenarios::all();
    const std::vector<CpuVariant> variants = variantsOfThisCpu();
    for (const scenarios::Scenario& scenario : melodies) {
        auto* literal = benchmark::RegisterBenchmark(("reference/" + scenario.name).c_str(),
                                                     renderWithReference, scenario);
        literal->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        for (CpuVariant variant : variants) {
            const std::string name =
                "renderer/" + scenario.name + "/" + sonavik::cpuVariantName(variant);
            auto* fast =
                benchmark::RegisterBenchmark(name.c_str(), renderWithEngine, scenario, variant);
            fast->Unit(benchmark::kMillisecond)->UseRealTime();
            fast->ArgName("threads")->Arg(1)->Arg(0);
            if (shortMode)
                fast->Iterations(1);
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nthreads available: %u%s\n", platform::usableCpuCount(),
                shortMode ? "; short mode: the reference computes every 29th sample" : "");
    std::printf("%-27s %-9s %10s %9s %9s %8s %8s %9s %9s %8s %7s\n", "melody", "kernel", "literal",
                "1 thread", "all", "ratio", "ratio", "bytes", "fallback", "checked", "differ");
    std::printf("%-27s %-9s %10s %9s %9s %8s %8s %9s %9s\n", "", "", "ms", "ms", "ms", "1 thread",
                "all", "ms", "share");
    bool agree = !failed;
    for (const scenarios::Scenario& scenario : melodies) {
        Outcome& outcome = outcomes[scenario.name];
        const std::vector<std::uint8_t>* first = nullptr;
        for (CpuVariant variant : variants) {
            const VariantOutcome& result = outcome.variants[variant];
            const char* kernel = sonavik::cpuVariantName(variant);
            if (!result.rendered || !outcome.referenced) {
                std::printf("%-27s %-9s not compared: the filter left out %s\n",
                            scenario.name.c_str(), kernel,
                            result.rendered ? "the reference" : "the renderer");
                continue;
            }
            if (!imageShapeAgrees(scenario, result.image)) {
                agree = false;
                continue;
            }
            if (first != nullptr && *first != result.image) {
                std::printf("FAIL: %s: the %s kernel renders another image\n",
                            scenario.name.c_str(), kernel);
                agree = false;
            }
            first = &result.image;
            const int differing = differingBytes(scenario, outcome, result.image);
            // Per sample of the melody, so that a strided reference compares fairly.
            const auto samples = static_cast<double>(result.image.size() - audio::kWavHeaderBytes);
            const double literalSeconds =
                outcome.referenceSeconds / static_cast<double>(outcome.checked.size()) * samples;
            const auto ratio = [&](int threads) {
                const auto at = result.seconds.find(threads);
                return at != result.seconds.end() && at->second > 0 ? literalSeconds / at->second
                                                                    : 0.0;
            };
            const auto ms = [&](int threads) {
                const auto at = result.seconds.find(threads);
                return at != result.seconds.end() ? at->second * 1e3 : 0.0;
            };
            const double share = result.report.fastPath
                                     ? static_cast<double>(result.report.fallbackSamples) / samples
                                     : 1.0;
            const auto bytesAt = result.bytesSeconds.find(1);
            const double bytesMs =
                bytesAt != result.bytesSeconds.end() ? bytesAt->second * 1e3 : 0.0;
            std::printf("%-27s %-9s %10.0f %9.2f %9.2f %8.0f %8.0f %9.2f %8.2g%s %8zu %7d\n",
                        scenario.name.c_str(), kernel, literalSeconds * 1e3, ms(1), ms(0), ratio(1),
                        ratio(0), bytesMs, share, result.report.fastPath ? " " : "*",
                        outcome.checked.size(), differing);
            if (differing != 0)
                agree = false;
        }
    }
    std::printf(
        "literal ms: the transcription's time per sample times the melody's samples%s.\n"
        "bytes ms: of the renderer's time on 1 thread, finding the sample bytes; the rest "
        "is writing them into the image\n"
        "fallback share: samples the literal arithmetic computed, of all (* the melody "
        "lies outside the fast path's domain)\n",
        shortMode ? " (measured on every 29th)" : "");
    if (!agree) {
        std::printf("FAIL: the renderer's images disagree with the literal transcription\n");
        return 1;
    }
    return 0;
}
