#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "audio/sound_player.h"

namespace gui::testing {

// A sound player that plays nothing: it hands every WAV image to a function and returns when the
// function does, so a window test sees what would have been played, and when.
class FunctionPlayer final : public audio::SoundPlayer {
  public:
    using Play = std::function<void(std::span<const std::uint8_t> wavImage)>;
    explicit FunctionPlayer(Play play) : play_(std::move(play)) {}
    void play(std::span<const std::uint8_t> wavImage) override { play_(wavImage); }

  private:
    Play play_;
};

}  // namespace gui::testing
