#pragma once

#include <cstdint>
#include <span>

namespace audio {

// Something that plays one complete WAV memory image and returns only when it has been heard to
// its end. The image belongs to the caller and stays valid for the whole call.
//
// The programs use the SDL2 player; tests put a capturing player in its place.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(std::span<const std::uint8_t> wavImage) = 0;
};

}  // namespace audio
