#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "sonavik/engine/render_kernel.h"
#include "sonavik/engine/renderer.h"
#include "sonavik/engine/renderer_testing.h"
#include "sonavik/engine/synth_state.h"

// One rendering's samples: the job's blocks of kernel::kBlockSamples, taken in turn by the
// calling thread and its helpers; per block the envelopes' levels, the fast kernel, and the
// literal arithmetic for every sample whose byte the error bound leaves open.
namespace sonavik::render {

// What the whole rendering shares between threads; nothing in it changes once the samples are
// being computed, except the block counter and the fallback count.
struct Job {
    explicit Job(const SynthState& melody) : state(melody) {}

    const SynthState& state;
    std::int32_t polyphony = 0;
    std::int32_t sampleCount = 0;
    int lastNote = 0;
    bool skipSilentNotes = false;
    bool fastPath = false;
    kernel::Plan plan{};
    // Per note, sin and cos of i phaseStep over a block (kernel::Note::offsetSine).
    std::vector<double> offsets;
    kernel::BlockFunction renderBlock = nullptr;
    std::uint8_t* bytes = nullptr;        // every sample's byte
    SampleEstimate* estimates = nullptr;  // where asked for: every sample's value and bound
    // Where set: the blocks are counted into it, and no block starts once it is cancelled.
    RenderProgress* progress = nullptr;
    std::atomic<std::int32_t> nextBlock{0};
    std::atomic<std::int64_t> fallbackSamples{0};
};

// Sets up the job for a melody of sampleCount samples whose divisors are not 0: the plan where
// the melody lies in the fast path's domain, the kernel of the variant, the notes' offset tables.
void prepareJob(Job& job, std::int32_t polyphony, std::int32_t sampleCount, CpuVariant variant,
                double boundScale);

// How many threads runJob renders the job on for threadCount (0: as many as the melody's work
// pays for, never more than the CPUs the process may run on).
unsigned threadCountFor(const Job& job, unsigned threadCount);

// Renders every block into job.bytes (and job.estimates where set) on the calling thread and up
// to threadCount - 1 helpers (0: as many as the melody's work pays for); returns when all are done,
// or, once job.progress is cancelled, when every thread has finished the block it had begun.
void runJob(Job& job, unsigned threadCount);

}  // namespace sonavik::render
