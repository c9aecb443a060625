#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

#include "audio/sound_player.h"
#include "audio/wav_image.h"
#include "sonavik/engine/synth_state.h"

// The additive renderer: the whole melody, 5.5 s at the current sample rate, every note a sum of
// ten harmonic partials shaped by the shared envelope and optionally frequency-modulated by one
// shared modulator, the notes added in order 1 ... noteCount and the sum divided by the polyphony.
//
// Every sample's byte is that of the literal extended-precision arithmetic: a fast path computes
// the value in double with a proven bound on its distance from the literal value, and where the
// bound leaves the truncation open, or the melody lies outside the domain the bound is derived
// for, the literal arithmetic computes it. The parts and what only the tests and the benchmark
// reach are in renderer_testing.h.
namespace sonavik {

// Follows a rendering from another thread and lets it be stopped: the rendering counts its blocks
// of samples as they are done and looks at the cancel flag before every block, so a cancel ends
// even the literal arithmetic's slowest melody within a block's computing time (a millisecond or
// two per thread).
class RenderProgress {
  public:
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // The share of the samples computed so far, 0 ... 1 (0 before the rendering has begun).
    double fraction() const {
        const std::int64_t total = totalBlocks_.load(std::memory_order_relaxed);
        if (total <= 0)
            return 0;
        return static_cast<double>(doneBlocks_.load(std::memory_order_relaxed)) /
               static_cast<double>(total);
    }

    // For the renderer: the rendering has this many blocks to compute; one more is done.
    void begin(std::int64_t totalBlocks) { totalBlocks_.store(totalBlocks); }
    void blockDone() { doneBlocks_.fetch_add(1, std::memory_order_relaxed); }

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::int64_t> totalBlocks_{0};
    std::atomic<std::int64_t> doneBlocks_{0};
};

// What a cancelled rendering throws, once every thread of it has stopped. The state has received
// the polyphony and melodySampleCount all the same: they are found before any sample.
class RenderCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "rendering cancelled"; }
};

// Renders the melody into its WAV image without playing it. Writes polyphony and
// melodySampleCount; changes nothing else. The image is built in the usual order: the sample
// count, the header, then every sample in time order.
//
// Where magnitudeSum or the polyphony is 0 the mix would divide by zero: the melody is then
// silence (every sample byte 127), of the usual length.
//
// threadCount 0 uses up to the machine's cores; the samples are the same for any count.
audio::WavImage renderMelodyImage(SynthState& state, unsigned threadCount = 0);

// What a picture of the melody needs to show it as the renderer sounds it (the tone panel draws
// the envelopes and finds the vibrato's top with them):
// The envelope value of note (1 ... 20) at sample p, scaled by volume / 100 and rounded half to
// even. Five tests in this order, each that holds overwriting the value: 0 outside [S1, S5), then
// the attack line from (S1 - 1, 0) to (S2, L1 + L2), the decay line from (S2 - 1, L1 + L2) to
// (S3, L1), the sustain L1 before S4 and the release line from (S4 - 1, L1) to (S5, 0), each from
// one sample before its phase. So where phases overlap the later one wins, and with negative
// times or an end before the start a phase can sound before S1 or past S5. 64-bit, so that any
// levels and volume are exact.
std::int64_t envelopeLevel(const SynthState& state, std::int32_t p, int note);

// The depth factor of vibrato mode 2 at sample n for a note from A to B (its start and the end
// of its release): 0 at and outside the note's ends and whenever B <= A, rising to 1 at the
// quarter point Q = (3 A + B) / 4 and falling back to 0 at B.
double vibratoSwell(std::int32_t n, double A, double B);
// The same, followed and cancellable through progress (throws RenderCancelled once cancelled).
audio::WavImage renderMelodyImage(SynthState& state, RenderProgress& progress);

// Renders the melody and plays it; returns when the sound has been heard to its end.
void renderMelody(SynthState& state, audio::SoundPlayer& player);

}  // namespace sonavik
