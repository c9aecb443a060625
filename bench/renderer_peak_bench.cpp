// How close Sonavik's renderer comes to the machine's multiply-add peak on one core, and whether
// its threads pay, as ratios measured side by side in one run.
//
// Peak: per CPU variant of the kernel, the multiply-add loop of fma_peak.h in vectors of the
// variant's width, timed right before each rendering, so that both see the same machine. The
// renderer's share of the peak is the kernel's multiplies and multiply-adds (RenderReport::
// operations) per second of the whole rendering, against the loop's; the essential share counts
// only those that evaluating the timbre needs (RenderReport::essentialOperations).
//
// Threads: the program's own choice of threads (threadCount 0) against one thread, on an idle
// machine and under a competing load of as many busy threads as the process may use CPUs (so
// that `taskset -c 0,1` gives two busy threads on the two cores).
//
// Every figure is the median over the rounds with the smallest and largest beside it; the
// rounds interleave the measured things. --rounds N (31), --only PART (the melodies whose names
// hold it). --short: one round, for continuous integration (no
// figure is checked; the program fails only where the renderings disagree).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fma_peak.h"
#include "platform/cpu_count.h"
#include "scenarios.h"
#include "sonavik/engine/renderer_testing.h"

namespace {

using sonavik::CpuVariant;
using Clock = std::chrono::steady_clock;

struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};

Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

std::string shown(const Spread& s, const char* format = "%.3f") {
    char median[32];
    char low[32];
    char high[32];
    std::snprintf(median, sizeof median, format, s.median);
    std::snprintf(low, sizeof low, format, s.low);
    std::snprintf(high, sizeof high, format, s.high);
    return std::string(median) + " (" + low + "-" + high + ")";
}

double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Variant {
    CpuVariant variant;
    int lanes;
    double (*loop)(std::int64_t, double, double);
};

// The loop's multiply-adds per second, over about 4 ms.
double peakOperationsPerSecond(const Variant& v) {
    constexpr std::int64_t kRounds = 200000;
    volatile double factor = 0.999999;
    volatile double addend = 1e-6;
    double sink = 0;
    const double seconds = secondsOf([&] { sink = v.loop(kRounds, factor, addend); });
    volatile double keep = sink;
    (void)keep;
    return static_cast<double>(kRounds * bench::fmaLoopOperations(v.lanes)) / seconds;
}

struct Rendering {
    double seconds;
    sonavik::RenderReport report;
    std::vector<std::uint8_t> bytes;
};

Rendering render(const sonavik::SynthState& melody, CpuVariant variant, unsigned threads) {
    sonavik::RenderOptions options;
    options.variant = variant;
    options.threadCount = threads;
    Rendering r;
    sonavik::SynthState state = melody;
    r.seconds = secondsOf([&] {
        r.bytes = std::move(sonavik::renderMelodyImage(state, options, &r.report)).release();
    });
    return r;
}

bool failed = false;

void checkSame(const std::string& what, const Rendering& a, const Rendering& b) {
    if (a.bytes != b.bytes) {
        std::printf("FAIL: %s: the renderings differ\n", what.c_str());
        failed = true;
    }
}

// As many threads as the process may use CPUs, each spinning until stopped.
class BusyLoad {
  public:
    BusyLoad() {
        const unsigned count = platform::usableCpuCount();
        for (unsigned i = 0; i < count; ++i) {
            threads_.emplace_back([this] {
                std::uint64_t x = 1;
                while (!stop_.load(std::memory_order_relaxed))
                    x = x * 6364136223846793005ULL + 1;
                sink_.fetch_add(x, std::memory_order_relaxed);
            });
        }
    }
    ~BusyLoad() {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    unsigned count() const { return static_cast<unsigned>(threads_.size()); }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sink_{0};
    std::vector<std::thread> threads_;
};

const scenarios::Scenario& melodyNamed(const std::vector<scenarios::Scenario>& all,
                                       const char* name) {
    for (const scenarios::Scenario& s : all) {
        if (s.name == name)
            return s;
    }
    std::printf("FAIL: no melody %s\n", name);
    std::exit(1);
}

// --only NAME: the peak table's melodies and the thread table's are those whose name contains it.
std::string only;

bool chosen(const char* name) {
    return only.empty() || std::string(name).find(only) != std::string::npos;
}

void peakTable(const std::vector<scenarios::Scenario>& melodies, int rounds) {
    std::vector<Variant> variants;
    if (sonavik::cpuHasVariant(CpuVariant::x86_64_v4))
        variants.push_back({CpuVariant::x86_64_v4, 8, bench::fmaLoopV4});
    if (sonavik::cpuHasVariant(CpuVariant::x86_64_v3))
        variants.push_back({CpuVariant::x86_64_v3, 4, bench::fmaLoopV3});
    variants.push_back({CpuVariant::baseline, 2, bench::fmaLoopBaseline});
    const char* measured[] = {"full_spectrum_44100", "full_spectrum_vibrato", "twenty_notes_44100",
                              "twenty_notes_vibrato_mode2"};

    std::printf(
        "One core: the kernel's multiplies and multiply-adds per second against the peak "
        "loop's, %d rounds, median (min-max)\n",
        rounds);
    std::printf("%-10s %-27s %8s %8s %22s %22s %22s %22s\n", "kernel", "melody", "ops per",
                "needed", "peak G/s", "rendering ms", "share of peak", "needed share");
    std::printf("%-10s %-27s %8s %8s\n", "", "", "sample", "of them");
    for (const Variant& v : variants) {
        peakOperationsPerSecond(v);  // warms the pipes up to their clock
        for (const char* name : measured) {
            if (!chosen(name))
                continue;
            const scenarios::Scenario& melody = melodyNamed(melodies, name);
            std::vector<double> peaks, ms, shares, needed;
            Rendering first = render(melody.state, v.variant, 1);
            for (int r = 0; r < rounds; ++r) {
                const double peak = peakOperationsPerSecond(v);
                const Rendering one = render(melody.state, v.variant, 1);
                checkSame(melody.name, first, one);
                peaks.push_back(peak / 1e9);
                ms.push_back(one.seconds * 1e3);
                shares.push_back(static_cast<double>(one.report.operations) / one.seconds / peak);
                needed.push_back(static_cast<double>(one.report.essentialOperations) / one.seconds /
                                 peak);
            }
            const auto samples = static_cast<double>(first.report.sampleCount);
            std::printf("%-10s %-27s %8.1f %8.1f %22s %22s %22s %22s\n",
                        sonavik::cpuVariantName(v.variant), name,
                        static_cast<double>(first.report.operations) / samples,
                        static_cast<double>(first.report.essentialOperations) / samples,
                        shown(spreadOf(peaks), "%.1f").c_str(), shown(spreadOf(ms), "%.2f").c_str(),
                        shown(spreadOf(shares)).c_str(), shown(spreadOf(needed)).c_str());
        }
    }
}

void threadTable(const std::vector<scenarios::Scenario>& melodies, int rounds) {
    const char* measured[] = {"twenty_notes_44100", "full_spectrum_44100", "startup_11025",
                              "twenty_notes_11025"};
    std::printf(
        "\nThreads: one thread's time over the program's own choice (above 1: the threads "
        "pay), %u CPUs usable, %d rounds, median (min-max)\n",
        platform::usableCpuCount(), rounds);
    std::printf("%-27s %-14s %22s %22s %22s\n", "melody", "load", "1 thread ms", "own choice ms",
                "speed-up");
    for (const bool loaded : {false, true}) {
        std::unique_ptr<BusyLoad> load;
        if (loaded)
            load = std::make_unique<BusyLoad>();
        for (const char* name : measured) {
            if (!chosen(name))
                continue;
            const scenarios::Scenario& melody = melodyNamed(melodies, name);
            const Rendering first = render(melody.state, CpuVariant::automatic, 1);
            std::vector<double> one, own, speedUp;
            for (int r = 0; r < rounds; ++r) {
                const Rendering a = render(melody.state, CpuVariant::automatic, 1);
                const Rendering b = render(melody.state, CpuVariant::automatic, 0);
                checkSame(melody.name, first, b);
                one.push_back(a.seconds * 1e3);
                own.push_back(b.seconds * 1e3);
                speedUp.push_back(a.seconds / b.seconds);
            }
            const std::string loadName =
                loaded ? std::to_string(load->count()) + " busy threads" : "idle";
            std::printf("%-27s %-14s %22s %22s %22s\n", name, loadName.c_str(),
                        shown(spreadOf(one), "%.2f").c_str(), shown(spreadOf(own), "%.2f").c_str(),
                        shown(spreadOf(speedUp)).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool shortMode = false;
    int rounds = 31;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            shortMode = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--short] [--rounds N] [--only MELODY]\n", argv[0]);
            return 2;
        }
    }
    if (shortMode)
        rounds = 1;
    const std::vector<scenarios::Scenario> melodies = scenarios::all();
    peakTable(melodies, rounds);
    threadTable(melodies, rounds);
    if (failed)
        return 1;
    return 0;
}
