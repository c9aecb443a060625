#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// Something that plays one complete WAV memory image and returns only when it has been heard to
// its end. The image belongs to the caller and stays valid for the whole call.
//
// The programs use the SDL2 player; tests put a capturing player in its place.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(std::span<const std::uint8_t> wavImage) = 0;

    // While play() runs (asked from a wait hook or a repaint it allows): how many of the sound's
    // samples the device has played so far. No value when nothing plays or the player cannot tell.
    virtual std::optional<std::int64_t> playedSamples() const { return std::nullopt; }
};

}  // namespace platform
