/*
 * Renders a melody into a WAV image, or renders and plays it. The shorter overloads only fill in
 * options and pass on to the one that does the work: it stores polyphony and sample count in the
 * state, has a shared job compute one byte per sample, and encodes the bytes once all are in.
 */
#include "sonavik/engine/renderer.h"

#include <chrono>
#include <memory>
#include <vector>

#include "sonavik/engine/render_dispatch.h"
#include "sonavik/engine/render_job.h"
#include "sonavik/engine/renderer_testing.h"

namespace sonavik {

audio::WavImage renderMelodyImage(SynthState& state, unsigned threadCount) {
    RenderOptions options;
    options.threadCount = threadCount;
    return renderMelodyImage(state, options);
}

audio::WavImage renderMelodyImage(SynthState& state, RenderProgress& progress) {
    RenderOptions options;
    options.progress = &progress;
    return renderMelodyImage(state, options);
}

audio::WavImage renderMelodyImage(SynthState& state, const RenderOptions& options,
                                  RenderReport* report) {
    // Both fields must be written before the job is made, because the job works on its own copy of
    // the state.
    state.polyphony = melodyPolyphony(state);
    state.melodySampleCount = audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
    audio::WavImage image(state.sampleRate, state.melodySampleCount);
    const std::int32_t sampleCount = image.sampleCount();
    const CpuVariant variant = render::variantToRun(options.variant);
    // Filled before rendering, so a silent melody, which skips the block below, still leaves a
    // defined report.
    if (report != nullptr)
        *report = {variant, false, 0, sampleCount, 0, 0, 0};

    // Either divisor 0 would make every sample a division by zero: the melody is silent instead.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(sampleCount), audio::kSilenceByte);
    if (state.magnitudeSum != 0 && state.polyphony != 0 && sampleCount > 0) {
        const auto start = std::chrono::steady_clock::now();
        const auto shared = std::make_shared<render::Job>(state);
        render::Job& job = *shared;
        render::prepareJob(job, state.polyphony, sampleCount, variant, options.boundScale);
        job.bytes = bytes.data();
        job.progress = options.progress;
        job.helperForTesting = options.helperForTesting;
        render::runJob(shared, options.threadCount);
        // A cancelled runJob returns with some blocks still missing; throwing here keeps such
        // bytes out of the image.
        if (options.progress != nullptr && options.progress->cancelled())
            throw RenderCancelled();
        if (report != nullptr) {
            report->fastPath = job.fastPath;
            report->fallbackSamples = job.fallbackSamples;
            report->operations = job.operations;
            report->essentialOperations = job.essentialOperations;
            report->bytesSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    // Catches a cancel that came after the check above, or during a silent melody, which never
    // reaches it.
    if (options.progress != nullptr && options.progress->cancelled())
        throw RenderCancelled();
    image.appendEncoded(bytes);
    return image;
}

// Playing starts only after the whole image is built.
void renderMelody(SynthState& state, audio::SoundPlayer& player) {
    std::move(renderMelodyImage(state)).play(player);
}

}  // namespace sonavik
