#pragma once

#include <future>
#include <optional>

#include "audio/wav_image.h"
#include "sonavik/engine/synth_state.h"

namespace sonavik {

// The melody rendered ahead, while the play sequence waits for its third tick, so that the sound
// starts at that tick instead of after the rendering. The rendering runs on a thread of its own
// from a copy of the state; it is used only if nothing the renderer reads has changed since: a
// slider, the volume, a fold or any other handler that ran meanwhile makes it stale, and the
// melody is then rendered afresh. Either way the bytes are those of renderMelodyImage.
class MelodyAhead {
  public:
    MelodyAhead() = default;
    MelodyAhead(const MelodyAhead&) = delete;
    MelodyAhead& operator=(const MelodyAhead&) = delete;
    // Waits for a rendering still running.
    ~MelodyAhead();

    // Starts rendering the melody of this state (a rendering still running is waited for and
    // dropped first).
    void start(const SynthState& state);

    // The image rendered ahead if it was rendered from a state equal to this one (the play
    // timer's tick count aside); the state then receives what the rendering writes (polyphony,
    // melodySampleCount). No value when nothing was started or the state has changed since; a
    // rendering that failed for want of memory gives no value either. Drops the rendering.
    std::optional<audio::WavImage> take(SynthState& state);

    // Drops a rendering started ahead (waiting for it if it still runs).
    void drop();

  private:
    struct Rendered {
        audio::WavImage image;
        SynthState state;
    };
    SynthState input_;
    std::future<Rendered> rendering_;
};

}  // namespace sonavik
