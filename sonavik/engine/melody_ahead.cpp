/*
 * Runs one melody rendering at a time on its own thread, working on a copy of the state so the
 * caller may go on changing the original. input_ remembers what the rendering started from, and
 * progress_ is set for as long as rendering_ is valid. Results reach the caller's state only
 * through take or finish.
 */
#include "sonavik/engine/melody_ahead.h"

#include <chrono>
#include <new>

namespace sonavik {

MelodyAhead::~MelodyAhead() {
    drop();
}

void MelodyAhead::start(const SynthState& state) {
    drop();
    input_ = state;
    progress_ = std::make_shared<RenderProgress>();
    // The thread shares ownership of the progress, so it outlives a reset of progress_. Any
    // exception but a cancellation, std::bad_alloc included, is kept in the future and thrown
    // again by get().
    rendering_ = std::async(std::launch::async, [copy = state, progress = progress_]() mutable {
        try {
            audio::WavImage image = renderMelodyImage(copy, *progress);
            return Rendered{std::move(image), std::move(copy)};
        } catch (const RenderCancelled&) {
            return Rendered{std::nullopt, std::move(copy)};
        }
    });
}

bool MelodyAhead::startedFrom(const SynthState& state) const {
    SynthState now = state;
    // playTick moves on between the start at tick 0 and the use at tick 2, so it must not count as
    // a change.
    now.playTick = input_.playTick;
    return now == input_;
}

std::optional<audio::WavImage> MelodyAhead::take(SynthState& state) {
    if (!rendering_.valid())
        return std::nullopt;
    if (!startedFrom(state)) {
        drop();
        return std::nullopt;
    }
    // Moving the future out first leaves this object empty even if get() throws; get() blocks
    // until the rendering is done.
    std::future<Rendered> rendering = std::move(rendering_);
    progress_.reset();
    try {
        Rendered rendered = rendering.get();
        state.polyphony = rendered.state.polyphony;
        state.melodySampleCount = rendered.state.melodySampleCount;
        return std::move(rendered.image);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void MelodyAhead::ensure(const SynthState& state) {
    if (!rendering_.valid() || !startedFrom(state))
        start(state);
}

bool MelodyAhead::ready() const {
    return rendering_.valid() &&
           rendering_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<audio::WavImage> MelodyAhead::finish(SynthState& state) {
    // Needs a rendering that was started and not yet taken, as ensure() leaves it.
    std::future<Rendered> rendering = std::move(rendering_);
    progress_.reset();
    Rendered rendered = rendering.get();
    state.polyphony = rendered.state.polyphony;
    state.melodySampleCount = rendered.state.melodySampleCount;
    return std::move(rendered.image);
}

std::optional<audio::WavImage> MelodyAhead::render(SynthState& state, RenderWait& wait) {
    ensure(state);
    const auto finished = [this] { return ready(); };
    if (!finished())
        wait.waitFor(finished, *progress_);
    return finish(state);
}

void MelodyAhead::drop() {
    if (progress_)
        progress_->cancel();
    // Cancelling is only a request; waiting makes sure the thread has ended before another starts.
    if (rendering_.valid())
        rendering_.wait();
    rendering_ = {};
    progress_.reset();
}

}  // namespace sonavik
