#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "audio/sound_player.h"

namespace audio {

// Records every image it is given instead of playing it. For tests.
class CapturingPlayer final : public SoundPlayer {
  public:
    void play(std::span<const std::uint8_t> wavImage) override {
        images.emplace_back(wavImage.begin(), wavImage.end());
    }

    std::vector<std::vector<std::uint8_t>> images;
};

}  // namespace audio
