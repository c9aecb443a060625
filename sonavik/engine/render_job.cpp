#include "sonavik/engine/render_job.h"

#include <algorithm>
#include <functional>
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

// Per thread: the envelopes and the level buffers the kernel reads.
struct BlockWorkspace {
    std::vector<NoteEnvelope> envelopes;
    alignas(64) double levels[kernel::kMaxNotes][kernel::kBlockSamples];
    // The constant a buffer holds throughout, or NaN where it holds anything else.
    double filledWith[kernel::kMaxNotes];
    std::int32_t uncertain[kernel::kBlockSamples];
    double values[kernel::kBlockSamples];
    double bounds[kernel::kBlockSamples];
};

void renderBlock(Job& job, BlockWorkspace& work, std::int32_t first, std::int32_t end) {
    const std::int32_t count = end - first;
    if (!job.fastPath) {
        for (std::int32_t p = first; p < end; ++p) {
            const double acc =
                literalMix(job.state, work.envelopes.data(), job.lastNote, job.skipSilentNotes, p);
            job.bytes[p] = audio::encodeSample(static_cast<long double>(acc) / job.polyphony);
        }
        return;
    }

    kernel::Block block{};
    block.first = first;
    block.count = count;
    for (int q = 0; q < job.lastNote; ++q) {
        const NoteEnvelope& envelope = work.envelopes[q];
        double* levels = work.levels[q];
        block.levels[q] = nullptr;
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
            continue;
        }
        bool sounds = false;
        for (std::int32_t i = 0; i < kernel::kBlockSamples; ++i) {
            const std::int64_t p = std::int64_t{first} + i;
            const double level = p >= from && p < to ? static_cast<double>(envelope.level(p)) : 0.0;
            levels[i] = level;
            sounds = sounds || level != 0;
        }
        work.filledWith[q] = std::numeric_limits<double>::quiet_NaN();
        if (sounds)
            block.levels[q] = levels;
    }
    block.bytes = job.bytes + first;
    block.uncertain = work.uncertain;
    if (job.estimates != nullptr) {
        block.values = work.values;
        block.bounds = work.bounds;
    }
    job.renderBlock(job.plan, block);

    for (std::int32_t i = 0; i < block.uncertainCount; ++i) {
        const std::int32_t p = first + block.uncertain[i];
        const double acc =
            literalMix(job.state, work.envelopes.data(), job.lastNote, job.skipSilentNotes, p);
        job.bytes[p] = audio::encodeSample(static_cast<long double>(acc) / job.polyphony);
    }
    job.fallbackSamples += block.uncertainCount;
    if (job.estimates != nullptr) {
        for (std::int32_t i = 0; i < count; ++i)
            job.estimates[first + i] = {work.values[i], work.bounds[i]};
    }
}

void renderBlocks(Job& job) {
    auto work = std::make_unique<BlockWorkspace>();
    for (int q = 1; q <= job.lastNote; ++q)
        work->envelopes.emplace_back(job.state, q);
    std::fill(std::begin(work->filledWith), std::end(work->filledWith),
              std::numeric_limits<double>::quiet_NaN());
    for (;;) {
        if (job.progress != nullptr && job.progress->cancelled())
            return;
        const std::int32_t block = job.nextBlock.fetch_add(1);
        const std::int64_t first = std::int64_t{block} * kernel::kBlockSamples;
        if (first >= job.sampleCount)
            return;
        const std::int64_t end =
            std::min<std::int64_t>(first + kernel::kBlockSamples, job.sampleCount);
        renderBlock(job, *work, static_cast<std::int32_t>(first), static_cast<std::int32_t>(end));
        if (job.progress != nullptr)
            job.progress->blockDone();
    }
}

// Of the CPUs the process may run on, a helper thread is started only per this many note samples
// of the fast path (one to three milliseconds of work), against which a thread's start-up and a
// busy machine's scheduling cost little; the literal arithmetic is far slower and takes them all.
constexpr std::int64_t kNoteSamplesPerThread = 1000000;

}  // namespace

unsigned threadCountFor(const Job& job, unsigned requested) {
    if (requested != 0)
        return std::clamp(requested, 1u, kMaxThreads);
    std::int64_t threads = platform::usableCpuCount();
    if (job.fastPath) {
        const std::int64_t work = std::int64_t{job.sampleCount} * job.lastNote;
        threads = std::min(threads, work / kNoteSamplesPerThread + 1);
    }
    return static_cast<unsigned>(std::clamp<std::int64_t>(threads, 1, kMaxThreads));
}

void runJob(Job& job, unsigned threadCount) {
    const std::int64_t blocks =
        (std::int64_t{job.sampleCount} + kernel::kBlockSamples - 1) / kernel::kBlockSamples;
    if (job.progress != nullptr)
        job.progress->begin(blocks);
    const std::int64_t threads = std::min<std::int64_t>(threadCountFor(job, threadCount), blocks);
    const auto helperCount = static_cast<std::size_t>(std::max<std::int64_t>(threads - 1, 0));
    // A jthread joins when it is destroyed, so a helper that has started is joined on every way
    // out of here, an exception's too, before the job goes. The room is reserved before any
    // helper starts, so that adding one never reallocates.
    std::vector<std::jthread> helpers;
    helpers.reserve(helperCount);
    for (std::size_t t = 0; t < helperCount; ++t) {
        try {
            helpers.emplace_back(renderBlocks, std::ref(job));
        } catch (const std::system_error&) {
            break;  // fewer helpers; this thread takes the remaining blocks
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    renderBlocks(job);
    helpers.clear();  // joins them: every block is done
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
