// Sonavik's renderer against a literal transcription of its synthesis, on four melodies.
//
// For each melody both are timed and their images compared. The program fails (exit code 1) when
// the renderer's image differs in length or header from the one the transcription describes, or
// when more than a handful of sample bytes differ or any byte differs by more than one: agreement
// is only waived where a value lies within rounding error of a whole number.
//
// --short (or SONAVIK_BENCH_SHORT=1): one iteration each, and the transcription computes only
// every 17th sample, so that the check runs in seconds in continuous integration. Any other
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

#include "scenarios.h"
#include "sonavik/engine/reference/reference_renderer.h"
#include "sonavik/engine/renderer.h"

namespace {

constexpr int kShortStride = 17;  // odd, so that it does not follow the renderer's blocks
constexpr int kHandful = 8;       // most bytes allowed to differ per melody

// What the two runs of one melody left. A run that a --benchmark_filter left out leaves its flag
// false; a run that did take place may still have produced nothing, which is a failure.
struct Outcome {
    bool rendered = false;
    bool referenced = false;
    std::vector<std::uint8_t> renderer;     // the whole image, header and samples
    std::vector<std::int32_t> checked;      // sample indices the transcription computed
    std::vector<std::uint8_t> reference;    // its bytes at those indices
    std::map<int, double> rendererSeconds;  // by thread count; 0: all cores
    double referenceSeconds = 0;
};

std::map<std::string, Outcome> outcomes;
int stride = 1;

void renderWithEngine(benchmark::State& run, const scenarios::Scenario& scenario) {
    const auto threads = static_cast<unsigned>(run.range(0));
    std::vector<std::uint8_t> bytes;
    std::int32_t samples = 0;
    for (auto _ : run) {
        sonavik::SynthState state = scenario.state;
        const audio::WavImage image = sonavik::renderMelodyImage(state, threads);
        benchmark::DoNotOptimize(image.bytes().data());
        bytes.assign(image.bytes().begin(), image.bytes().end());
        samples = image.sampleCount();
    }
    run.counters["samples"] = samples;
    Outcome& outcome = outcomes[scenario.name];
    // Every thread count must give the same image.
    if (outcome.rendered && outcome.renderer != bytes) {
        std::printf("FAIL: %s renders differently on %u threads\n", scenario.name.c_str(), threads);
        std::exit(1);
    }
    outcome.rendered = true;
    outcome.renderer = std::move(bytes);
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

// Keeps each run's time per iteration beside the usual console output.
class Reporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            Outcome& outcome = outcomes[name.substr(slash + 1)];
            if (name.compare(0, slash, "renderer") == 0) {
                // The argument part reads "threads:N".
                const std::string& args = run.run_name.args;
                const auto colon = args.find(':');
                const int threads =
                    colon == std::string::npos ? 0 : std::atoi(args.c_str() + colon + 1);
                outcome.rendererSeconds[threads] = seconds;
            }
            if (name.compare(0, slash, "reference") == 0)
                outcome.referenceSeconds = seconds;
        }
    }
};

// Whether the renderer's image has the length and the header the transcription gives for the
// melody; prints what differs. An empty rendering fails here like any other wrong length.
bool imageShapeAgrees(const scenarios::Scenario& scenario, const Outcome& outcome) {
    const std::int32_t samples = reference::sampleCount(scenario.state);
    const std::vector<std::uint8_t> header = reference::imageHeader(scenario.state);
    const char* name = scenario.name.c_str();
    if (samples <= 0) {
        std::printf("FAIL: %s: the melody has no samples to compare\n", name);
        return false;
    }
    const std::size_t expected = header.size() + static_cast<std::size_t>(samples);
    if (outcome.renderer.size() != expected) {
        std::printf(
            "FAIL: %s: the renderer's image has %zu bytes, the melody needs %zu (%d samples)\n",
            name, outcome.renderer.size(), expected, samples);
        return false;
    }
    const auto [at, _] = std::mismatch(header.begin(), header.end(), outcome.renderer.begin());
    if (at != header.end()) {
        const auto offset = static_cast<std::size_t>(at - header.begin());
        std::printf("FAIL: %s: header byte %zu is %d, the melody needs %d\n", name, offset,
                    outcome.renderer[offset], header[offset]);
        return false;
    }
    return true;
}

int circularDistance(std::uint8_t a, std::uint8_t b) {
    const int d = a > b ? a - b : b - a;
    return std::min(d, 256 - d);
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
    for (const scenarios::Scenario& scenario : melodies) {
        auto* fast = benchmark::RegisterBenchmark(("renderer/" + scenario.name).c_str(),
                                                  renderWithEngine, scenario);
        auto* literal = benchmark::RegisterBenchmark(("reference/" + scenario.name).c_str(),
                                                     renderWithReference, scenario);
        for (auto* b : {fast, literal})
            b->Unit(benchmark::kMillisecond)->UseRealTime();
        fast->ArgName("threads")->Arg(1)->Arg(2)->Arg(0);
        literal->Iterations(1);
        if (shortMode)
            fast->Iterations(1);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nthreads available: %u%s\n", std::thread::hardware_concurrency(),
                shortMode ? "; short mode: the reference computes every 17th sample" : "");
    std::printf("%-28s %9s %9s %9s %12s %8s %8s %9s %7s %8s\n", "melody", "1 thread", "2 threads",
                "all", "reference", "ratio", "ratio", "checked", "differ", "largest");
    std::printf("%-28s %9s %9s %9s %12s %8s %8s\n", "", "ms", "ms", "ms", "ms", "1 thread", "all");
    bool agree = true;
    for (const scenarios::Scenario& scenario : melodies) {
        Outcome& outcome = outcomes[scenario.name];
        if (!outcome.rendered || !outcome.referenced) {
            std::printf("%-28s not compared: the filter left out %s\n", scenario.name.c_str(),
                        outcome.rendered     ? "the reference"
                        : outcome.referenced ? "the renderer"
                                             : "both");
            continue;
        }
        if (!imageShapeAgrees(scenario, outcome)) {
            agree = false;
            continue;
        }
        int differing = 0;
        int largest = 0;
        for (std::size_t i = 0; i < outcome.checked.size(); ++i) {
            const auto p = static_cast<std::size_t>(outcome.checked[i]);
            const std::uint8_t rendered = outcome.renderer[audio::kWavHeaderBytes + p];
            const int d = circularDistance(rendered, outcome.reference[i]);
            if (d != 0) {
                ++differing;
                largest = std::max(largest, d);
                std::printf("  %s: sample %zu renderer %d reference %d\n", scenario.name.c_str(), p,
                            rendered, outcome.reference[i]);
            }
        }
        // Per sample of the melody, so that a strided reference compares fairly.
        const double referencePerSample =
            outcome.referenceSeconds / static_cast<double>(outcome.checked.size());
        const auto ratio = [&](double rendererSeconds) {
            const auto samples =
                static_cast<double>(outcome.renderer.size() - audio::kWavHeaderBytes);
            return rendererSeconds > 0 ? referencePerSample * samples / rendererSeconds : 0.0;
        };
        std::printf("%-28s %9.1f %9.1f %9.1f %12.1f %8.0f %8.0f %9zu %7d %8d\n",
                    scenario.name.c_str(), outcome.rendererSeconds[1] * 1e3,
                    outcome.rendererSeconds[2] * 1e3, outcome.rendererSeconds[0] * 1e3,
                    outcome.referenceSeconds * 1e3, ratio(outcome.rendererSeconds[1]),
                    ratio(outcome.rendererSeconds[0]), outcome.checked.size(), differing, largest);
        if (differing > kHandful || largest > 1)
            agree = false;
    }
    if (!agree) {
        std::printf("FAIL: the renderer's images disagree with the literal transcription\n");
        return 1;
    }
    return 0;
}
