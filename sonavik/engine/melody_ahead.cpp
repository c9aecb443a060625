#include "sonavik/engine/melody_ahead.h"

#include <new>

#include "sonavik/engine/renderer.h"

namespace sonavik {

MelodyAhead::~MelodyAhead() {
    drop();
}

void MelodyAhead::start(const SynthState& state) {
    drop();
    input_ = state;
    rendering_ = std::async(std::launch::async, [copy = state]() mutable {
        audio::WavImage image = renderMelodyImage(copy);
        return Rendered{std::move(image), std::move(copy)};
    });
}

std::optional<audio::WavImage> MelodyAhead::take(SynthState& state) {
    if (!rendering_.valid())
        return std::nullopt;
    SynthState now = state;
    now.playTick = input_.playTick;
    const bool unchanged = now == input_;
    std::future<Rendered> rendering = std::move(rendering_);
    if (!unchanged) {
        rendering.wait();
        return std::nullopt;
    }
    try {
        Rendered rendered = rendering.get();
        state.polyphony = rendered.state.polyphony;
        state.melodySampleCount = rendered.state.melodySampleCount;
        return std::move(rendered.image);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void MelodyAhead::drop() {
    if (rendering_.valid())
        rendering_.wait();
    rendering_ = {};
}

}  // namespace sonavik
