#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/sound_player.h"

namespace platform {

// Plays WAV memory images through SDL2's audio subsystem, synchronously.
//
// For each image it opens a device for exactly the image's own format (unsigned 8-bit, mono, the
// image's rate; SDL converts if the hardware differs), queues every sample byte followed by a
// little of SDL's own silence, and returns when the sound has been heard: at least the sound's
// duration after playback started, and once the silence behind the last sample has reached the
// device, so that the last real buffer is not dropped when the device closes. Every wait is
// bounded by a deadline.
//
// When SDL's audio cannot start or no device opens, play returns at once without a message; the
// next call tries again.
class SdlPlayer final : public SoundPlayer {
  public:
    SdlPlayer() = default;
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    void play(std::span<const std::uint8_t> wavImage) override;

    // Called repeatedly, every few milliseconds, while a sound plays (for example to let a window
    // repaint). It must not start another sound.
    void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

  private:
    bool ensureAudioStarted();
    void waitFor(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);

    bool audioStarted_ = false;
    std::function<void()> waitHook_;
};

}  // namespace platform
