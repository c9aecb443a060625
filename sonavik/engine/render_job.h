#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "sonavik/engine/render_kernel.h"
#include "sonavik/engine/renderer.h"
#include "sonavik/engine/renderer_testing.h"
#include "sonavik/engine/synth_state.h"

// One rendering's samples: the job's blocks of kernel::kBlockSamples, taken in turn by the
// calling thread and its helpers; per block the envelopes' levels, the fast kernel, and the
// literal arithmetic for every sample whose byte the error bound leaves open.
//
// The calling thread never waits for a helper's computing: a helper computes a block on its own
// and hands it in only if no other thread has yet, and once the calling thread runs out of blocks
// it computes those still open itself. So a helper that a busy machine leaves without a CPU costs
// the rendering nothing but its start; it finishes its block later, for nothing, on a job that it
// keeps alive (std::shared_ptr) until then.
namespace sonavik::render {

// What the whole rendering shares between threads; nothing in it changes once the samples are
// being computed, except the block counters and states and the counts.
struct Job {
    explicit Job(const SynthState& melody) : state(melody) {}

    const SynthState state;  // a copy: a late helper may still read it after the rendering
    std::int32_t polyphony = 0;
    std::int32_t sampleCount = 0;
    int lastNote = 0;
    bool skipSilentNotes = false;
    bool fastPath = false;
    kernel::Plan plan{};
    // Per note, sin and cos of i phaseStep over a block (kernel::Note::offsetSine).
    std::vector<double> offsets;
    kernel::BlockFunction renderBlock = nullptr;
    int lanes = 2;  // the kernel's vector width in doubles
    // The caller's, written only by the thread that hands a block in, and only until runJob
    // returns.
    std::uint8_t* bytes = nullptr;        // every sample's byte
    SampleEstimate* estimates = nullptr;  // where asked for: every sample's value and bound
    // Where set: the blocks are counted into it, and no block starts once it is cancelled.
    RenderProgress* progress = nullptr;
    std::atomic<std::int32_t> nextBlock{0};
    // Per block: open, being handed in, or done (kOpen, kWriting, kDone in render_job.cpp).
    std::unique_ptr<std::atomic<std::uint8_t>[]> blockStates;
    std::atomic<bool> stopped{false};  // the calling thread has stopped waiting for helpers
    std::atomic<std::int64_t> fallbackSamples{0};
    // The kernel's multiplies and multiply-adds, all and those the timbre needs
    // (kernel::Block::operations).
    std::atomic<std::int64_t> operations{0};
    std::atomic<std::int64_t> essentialOperations{0};
    // For tests: where set, each helper calls it with true before its first block and with false
    // when it ends (RenderOptions::helperForTesting).
    void (*helperForTesting)(bool starting) = nullptr;
};

// Sets up the job for a melody of sampleCount samples whose divisors are not 0: the plan where
// the melody lies in the fast path's domain, the kernel of the variant, the notes' offset tables.
void prepareJob(Job& job, std::int32_t polyphony, std::int32_t sampleCount, CpuVariant variant,
                double boundScale);

// How many threads runJob renders the job on for threadCount (0: as many as the melody's work
// pays for against their start-up, never more than the CPUs the process may run on).
unsigned threadCountFor(const Job& job, unsigned threadCount);

// Renders every block into job->bytes (and job->estimates where set) on the calling thread and up
// to threadCount - 1 helpers (0: as many as pay); returns once every block is in, or, once
// job->progress is cancelled, at the next block. Helpers may still be finishing a block for
// nothing then; they hold the job until they do.
void runJob(const std::shared_ptr<Job>& job, unsigned threadCount);

}  // namespace sonavik::render
