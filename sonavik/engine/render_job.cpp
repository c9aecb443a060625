#include "sonavik/engine/render_job.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "audio/wav_image.h"
#include "platform/cpu_count.h"
#include "sonavik/engine/render_dispatch.h"
#include "sonavik/engine/render_literal.h"
#include "sonavik/engine/render_plan.h"

namespace sonavik::render {
namespace {

// Threads take whole blocks of samples.
constexpr unsigned kMaxThreads = 16;

// A block's state (Job::blockStates).
constexpr std::uint8_t kOpen = 0;     // no thread has handed it in
constexpr std::uint8_t kWriting = 1;  // one thread is writing it into the caller's buffers
constexpr std::uint8_t kDone = 2;     // written, or given up on once the rendering has stopped

// Per thread: the envelopes and the level buffers the kernel reads, and where a helper keeps a
// block until it hands it in.
struct BlockWorkspace {
    std::vector<NoteEnvelope> envelopes;
    alignas(64) double levels[kernel::kMaxNotes][kernel::kBlockSamples];
    // The constant a buffer holds throughout, or NaN where it holds anything else.
    double filledWith[kernel::kMaxNotes];
    std::int32_t uncertain[kernel::kBlockSamples];
    double values[kernel::kBlockSamples];
    double bounds[kernel::kBlockSamples];
    std::uint8_t bytes[kernel::kBlockSamples];
    SampleEstimate estimates[kernel::kBlockSamples];
};

std::unique_ptr<BlockWorkspace> newWorkspace(const Job& job) {
    auto work = std::make_unique<BlockWorkspace>();
    for (int q = 1; q <= job.lastNote; ++q)
        work->envelopes.emplace_back(job.state, q);
    std::fill(std::begin(work->filledWith), std::end(work->filledWith),
              std::numeric_limits<double>::quiet_NaN());
    return work;
}

struct BlockCounts {
    std::int64_t fallbackSamples = 0;
    std::int64_t operations = 0;
    std::int64_t essentialOperations = 0;
};

// Samples first ... end - 1 into bytes[0 ...] (and estimates[0 ...] where not nullptr).
BlockCounts computeBlock(const Job& job, BlockWorkspace& work, std::int32_t first, std::int32_t end,
                         std::uint8_t* bytes, SampleEstimate* estimates) {
    const std::int32_t count = end - first;
    if (!job.fastPath) {
        for (std::int32_t p = first; p < end; ++p) {
            const double acc =
                literalMix(job.state, work.envelopes.data(), job.lastNote, job.skipSilentNotes, p);
            bytes[p - first] = audio::encodeSample(static_cast<long double>(acc) / job.polyphony);
        }
        return {};
    }

    kernel::Block block{};
    block.first = first;
    block.count = count;
    for (int q = 0; q < job.lastNote; ++q) {
        const NoteEnvelope& envelope = work.envelopes[q];
        double* levels = work.levels[q];
        block.levels[q] = nullptr;
        block.levelPeaks[q] = 0;
        const std::int64_t from = std::max<std::int64_t>(first, envelope.firstSample());
        const std::int64_t to = std::min<std::int64_t>(end, envelope.endSample());
        if (from >= to)
            continue;
        if (envelope.sustainsThroughout(first, end) && count == kernel::kBlockSamples) {
            const auto sustain = static_cast<double>(envelope.sustainValue());
            if (sustain == 0)
                continue;
            if (!(work.filledWith[q] == sustain)) {
                std::fill(levels, levels + kernel::kBlockSamples, sustain);
                work.filledWith[q] = sustain;
            }
            block.levels[q] = levels;
            block.levelPeaks[q] = std::fabs(sustain);
            continue;
        }
        double peak = 0;
        for (std::int32_t i = 0; i < kernel::kBlockSamples; ++i) {
            const std::int64_t p = std::int64_t{first} + i;
            const double level = p >= from && p < to ? static_cast<double>(envelope.level(p)) : 0.0;
            levels[i] = level;
            peak = std::max(peak, std::fabs(level));
        }
        work.filledWith[q] = std::numeric_limits<double>::quiet_NaN();
        if (peak != 0) {
            block.levels[q] = levels;
            block.levelPeaks[q] = peak;
        }
    }
    block.bytes = bytes;
    block.uncertain = work.uncertain;
    if (estimates != nullptr) {
        block.values = work.values;
        block.bounds = work.bounds;
    }
    job.renderBlock(job.plan, block);

    for (std::int32_t i = 0; i < block.uncertainCount; ++i) {
        const std::int32_t p = first + block.uncertain[i];
        const double acc =
            literalMix(job.state, work.envelopes.data(), job.lastNote, job.skipSilentNotes, p);
        bytes[p - first] = audio::encodeSample(static_cast<long double>(acc) / job.polyphony);
    }
    if (estimates != nullptr) {
        for (std::int32_t i = 0; i < count; ++i)
            estimates[i] = {work.values[i], work.bounds[i]};
    }
    return {block.uncertainCount, block.operations, block.essentialOperations};
}

std::int32_t blockCount(const Job& job) {
    return static_cast<std::int32_t>((std::int64_t{job.sampleCount} + kernel::kBlockSamples - 1) /
                                     kernel::kBlockSamples);
}

std::int32_t blockEnd(const Job& job, std::int32_t first) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{first} + kernel::kBlockSamples, job.sampleCount));
}

// The block is the caller's now (kWriting): its counts and its progress, then done.
void handedIn(Job& job, std::int32_t index, const BlockCounts& counts) {
    job.fallbackSamples += counts.fallbackSamples;
    job.operations += counts.operations;
    job.essentialOperations += counts.essentialOperations;
    if (job.progress != nullptr)
        job.progress->blockDone();
    job.blockStates[static_cast<std::size_t>(index)].store(kDone, std::memory_order_release);
    job.blockStates[static_cast<std::size_t>(index)].notify_all();
}

// A block the calling thread has set kWriting, computed straight into the caller's buffers.
void renderOwnBlock(Job& job, BlockWorkspace& work, std::int32_t index) {
    const std::int32_t first = index * kernel::kBlockSamples;
    BlockCounts counts;
    try {
        counts = computeBlock(job, work, first, blockEnd(job, first), job.bytes + first,
                              job.estimates != nullptr ? job.estimates + first : nullptr);
    } catch (...) {
        job.blockStates[static_cast<std::size_t>(index)].store(kDone, std::memory_order_release);
        throw;
    }
    handedIn(job, index, counts);
}

void startHelper(const std::shared_ptr<Job>& job, unsigned more);

// A helper: starts up to two of the more helpers, which start the rest (so that the last one
// starts after a few start-ups, not after all of them), then takes blocks until there are none,
// each computed on its own and handed in only while it is still open.
void helpWith(const std::shared_ptr<Job>& shared, unsigned more) {
    if (more > 0) {
        const unsigned first = (more - 1) / 2;
        startHelper(shared, first);
        if (more > 1)
            startHelper(shared, more - 2 - first);
    }
    Job& job = *shared;
    if (job.helperForTesting != nullptr)
        job.helperForTesting(true);
    const std::int32_t blocks = blockCount(job);
    const std::unique_ptr<BlockWorkspace> work = newWorkspace(job);
    for (;;) {
        if (job.stopped.load(std::memory_order_acquire))
            return;
        const std::int32_t index = job.nextBlock.fetch_add(1);
        if (index >= blocks)
            return;
        const std::int32_t first = index * kernel::kBlockSamples;
        const std::int32_t end = blockEnd(job, first);
        const BlockCounts counts =
            computeBlock(job, *work, first, end, work->bytes,
                         job.estimates != nullptr ? work->estimates : nullptr);
        std::uint8_t open = kOpen;
        if (!job.blockStates[static_cast<std::size_t>(index)].compare_exchange_strong(
                open, kWriting, std::memory_order_acq_rel))
            continue;  // the calling thread has computed it meanwhile
        std::copy(work->bytes, work->bytes + (end - first), job.bytes + first);
        if (job.estimates != nullptr)
            std::copy(work->estimates, work->estimates + (end - first), job.estimates + first);
        handedIn(job, index, counts);
    }
}

void startHelper(const std::shared_ptr<Job>& job, unsigned more) {
    try {
        std::thread([job, more] {
            try {
                helpWith(job, more);
            } catch (...) {
                // Whatever a helper leaves, the calling thread computes.
            }
            if (job->helperForTesting != nullptr)
                job->helperForTesting(false);
        }).detach();
    } catch (const std::system_error&) {
        // fewer helpers; the calling thread takes the remaining blocks
    } catch (const std::bad_alloc&) {
    }
}

// What a thread costs before it takes its first block: its creation and its first scheduling on
// an idle core (some 20 to 50 microseconds here; a busy machine delays the latter, which the
// calling thread does not wait for).
constexpr double kThreadStartSeconds = 50e-6;
// The fast kernel's multiplies and multiply-adds per second and vector lane on one core (about
// half of a multiply-add pipe pair's peak at 2.2 GHz); the literal arithmetic's time per note
// sample.
constexpr double kKernelOperationsPerLaneSecond = 4.4e9;
constexpr double kLiteralNoteSampleSeconds = 2e-6;

// The rendering's time on one thread, from above: every note sounding at every sample.
double estimatedSeconds(const Job& job) {
    const double noteSamples = static_cast<double>(job.sampleCount) * job.lastNote;
    if (!job.fastPath)
        return noteSamples * kLiteralNoteSampleSeconds;
    const int first = std::min(job.plan.pFirst, job.plan.qFirst);
    const double timbre = 2.0 * (kernel::kPolynomialTerms - first) + 2;
    const double phase = job.plan.vibrato == kernel::Vibrato::none ? 4 : 30;
    return noteSamples * (timbre + phase) / (kKernelOperationsPerLaneSecond * job.lanes);
}

// Closes the rendering on every way out of runJob: no helper writes into the caller's buffers
// after it. Blocks still open are given up on; one a helper is writing is waited for (a copy of
// one block).
class Closing {
  public:
    explicit Closing(Job& job) : job_(job) {}
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    ~Closing() {
        job_.stopped.store(true, std::memory_order_release);
        const std::int32_t blocks = blockCount(job_);
        for (std::int32_t b = 0; b < blocks; ++b) {
            std::atomic<std::uint8_t>& state = job_.blockStates[static_cast<std::size_t>(b)];
            std::uint8_t open = kOpen;
            if (state.compare_exchange_strong(open, kDone, std::memory_order_acq_rel))
                continue;
            while (state.load(std::memory_order_acquire) == kWriting)
                state.wait(kWriting, std::memory_order_acquire);
        }
    }

  private:
    Job& job_;
};

bool cancelled(const Job& job) {
    return job.progress != nullptr && job.progress->cancelled();
}

}  // namespace

unsigned threadCountFor(const Job& job, unsigned requested) {
    if (requested != 0)
        return std::clamp(requested, 1u, kMaxThreads);
    // With t threads the rendering takes about seconds / t plus the start-ups before the last
    // helper begins; counting them as t start-ups (each one's creation costs its starter that
    // much, and a busy machine delays them) it is least at t = sqrt(seconds / start-up).
    const double paying = std::floor(std::sqrt(estimatedSeconds(job) / kThreadStartSeconds));
    const double threads =
        std::min<double>({paying, static_cast<double>(platform::usableCpuCount()),
                          static_cast<double>(kMaxThreads)});
    return static_cast<unsigned>(std::max(threads, 1.0));
}

void runJob(const std::shared_ptr<Job>& shared, unsigned threadCount) {
    Job& job = *shared;
    const std::int32_t blocks = blockCount(job);
    job.blockStates =
        std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(blocks));
    if (job.progress != nullptr)
        job.progress->begin(blocks);
    const auto threads = std::min<std::int64_t>(threadCountFor(job, threadCount), blocks);
    const Closing closing(job);
    if (threads > 1)
        startHelper(shared, static_cast<unsigned>(threads - 2));
    const std::unique_ptr<BlockWorkspace> work = newWorkspace(job);
    // The blocks no thread has taken yet, then those the helpers have not handed in.
    for (;;) {
        if (cancelled(job))
            return;
        const std::int32_t index = job.nextBlock.fetch_add(1);
        if (index >= blocks)
            break;
        job.blockStates[static_cast<std::size_t>(index)].store(kWriting, std::memory_order_relaxed);
        renderOwnBlock(job, *work, index);
    }
    for (std::int32_t b = 0; b < blocks; ++b) {
        if (cancelled(job))
            return;
        std::uint8_t open = kOpen;
        if (job.blockStates[static_cast<std::size_t>(b)].compare_exchange_strong(
                open, kWriting, std::memory_order_acq_rel))
            renderOwnBlock(job, *work, b);
    }
}

void prepareJob(Job& job, std::int32_t polyphony, std::int32_t sampleCount, CpuVariant variant,
                double boundScale) {
    job.polyphony = polyphony;
    job.sampleCount = sampleCount;
    job.lastNote = std::min(job.state.noteCount, kMaxNotes);
    job.skipSilentNotes = timbreBounded(job.state);
    job.fastPath =
        job.skipSilentNotes && planMelody(job.state, sampleCount, polyphony, boundScale, job.plan);
    job.renderBlock = kernelFor(variant);
    job.lanes = lanesOf(variant);
    if (!job.fastPath)
        return;
    // A note with the constant vibrato is modulated in every block and needs no table.
    if (job.plan.vibrato == kernel::Vibrato::constant)
        return;
    job.offsets.resize(std::size_t{2} * kernel::kBlockSamples * job.lastNote);
    // Every 16th offset from the extended functions, those between by rotating in extended
    // precision: within 2^-55 of sin and cos of i phaseStep, far inside the 2^-48 the bound
    // allows, for a ninth of the library calls.
    constexpr int kExactEvery = 16;
    for (int q = 0; q < job.lastNote; ++q) {
        kernel::Note& note = job.plan.notes[q];
        double* sine = job.offsets.data() + std::size_t{2} * kernel::kBlockSamples * q;
        double* cosine = sine + kernel::kBlockSamples;
        const long double stepSine = sinExtended(note.phaseStep);
        const long double stepCosine = cosExtended(note.phaseStep);
        long double s = 0;
        long double c = 1;
        for (int i = 0; i < kernel::kBlockSamples; ++i) {
            if (i % kExactEvery == 0) {
                // Exact: a 7-bit i times a double.
                const long double phase = static_cast<long double>(i) * note.phaseStep;
                s = sinExtended(phase);
                c = cosExtended(phase);
            } else {
                const long double next = s * stepCosine + c * stepSine;
                c = c * stepCosine - s * stepSine;
                s = next;
            }
            sine[i] = static_cast<double>(s);
            cosine[i] = static_cast<double>(c);
        }
        note.offsetSine = sine;
        note.offsetCosine = cosine;
    }
}

}  // namespace sonavik::render
