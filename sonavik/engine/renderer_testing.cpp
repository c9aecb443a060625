/*
 * Gives tests two views of one melody: the literal arithmetic's value of a single sample, and the
 * fast path's value and bound for every sample. Both take the state as const, so the note refresh
 * must already have filled its sample times.
 */
#include "sonavik/engine/renderer_testing.h"

#include <algorithm>
#include <memory>

#include "sonavik/engine/render_dispatch.h"
#include "sonavik/engine/render_job.h"
#include "sonavik/engine/render_literal.h"

namespace sonavik {

long double literalSampleValue(const SynthState& state, std::int32_t polyphony, std::int32_t p) {
    // Clamped to the note tables' size: a noteCount of 25 would stop at note 20.
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    std::vector<render::NoteEnvelope> envelopes;
    for (int q = 1; q <= lastNote; ++q)
        envelopes.emplace_back(state, q);
    const double acc = render::literalMix(state, envelopes.data(), lastNote, false, p);
    return static_cast<long double>(acc) / polyphony;
}

std::vector<SampleEstimate> estimateSamples(const SynthState& state, CpuVariant variant) {
    const std::int32_t polyphony = melodyPolyphony(state);
    const std::int32_t sampleCount =
        audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
    // Checked before the job is prepared: silence and a melody without samples have no estimates.
    if (state.magnitudeSum == 0 || polyphony == 0 || sampleCount <= 0)
        return {};
    const auto shared = std::make_shared<render::Job>(state);
    render::Job& job = *shared;
    render::prepareJob(job, polyphony, sampleCount, render::variantToRun(variant), 1);
    if (!job.fastPath)
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(sampleCount));
    std::vector<SampleEstimate> estimates(static_cast<std::size_t>(sampleCount));
    // The job gets bare pointers, so both vectors must outlive runJob and keep their size.
    job.bytes = bytes.data();
    job.estimates = estimates.data();
    render::runJob(shared, 0);
    return estimates;
}

}  // namespace sonavik
