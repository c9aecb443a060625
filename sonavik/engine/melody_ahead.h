#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "audio/wav_image.h"
#include "sonavik/engine/renderer.h"
#include "sonavik/engine/synth_state.h"

namespace sonavik {

// How a handler waits for a rendering that runs on a thread of its own: the window goes on
// painting meanwhile, may show the progress, and cancels the rendering (progress.cancel()) when
// the pupil asks to stop. Returns once finished() is true.
class RenderWait {
  public:
    virtual ~RenderWait() = default;
    virtual void waitFor(const std::function<bool()>& finished, RenderProgress& progress) = 0;
};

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
    // Cancels a rendering still running and waits for its threads.
    ~MelodyAhead();

    // Starts rendering the melody of this state (a rendering still running is cancelled and
    // dropped first).
    void start(const SynthState& state);

    // The image rendered ahead if it was rendered from a state equal to this one (the play
    // timer's tick count aside); the state then receives what the rendering writes (polyphony,
    // melodySampleCount). No value when nothing was started or the state has changed since; a
    // rendering that failed for want of memory gives no value either. Drops the rendering.
    std::optional<audio::WavImage> take(SynthState& state);

    // The melody of this state: the image rendered ahead where the state has not changed since
    // (the tick count aside), else one rendered now on a thread of its own; wait looks after the
    // window until it is done. The state receives polyphony and melodySampleCount, also when the
    // rendering was cancelled meanwhile, which gives no value. Throws std::bad_alloc when the
    // melody does not fit in memory.
    std::optional<audio::WavImage> render(SynthState& state, RenderWait& wait);

    // The same for a window that waits for nothing: ensure() makes sure the melody of this state
    // is rendering (the one started ahead where the state has not changed since, else one started
    // now); once ready(), finish() gives it as render() does (no value when it was cancelled;
    // std::bad_alloc when it did not fit in memory). progress() is the running rendering's.
    void ensure(const SynthState& state);
    bool ready() const;
    RenderProgress* progress() const { return progress_.get(); }
    std::optional<audio::WavImage> finish(SynthState& state);

    // Drops a rendering started ahead (cancelling it and waiting for its threads if it runs).
    void drop();

  private:
    struct Rendered {
        std::optional<audio::WavImage> image;  // none: cancelled
        SynthState state;
    };
    bool startedFrom(const SynthState& state) const;

    SynthState input_;
    std::shared_ptr<RenderProgress> progress_;
    std::future<Rendered> rendering_;
};

}  // namespace sonavik
