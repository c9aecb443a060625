#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>

#include "platform/sound_player.h"

namespace platform {

// Plays WAV memory images through SDL2's audio subsystem, synchronously, so that sounds played
// one after the other follow each other without a gap of their own.
//
// The device is opened for the image's own format (unsigned 8-bit, mono, the image's rate; SDL
// converts if the hardware differs) with a small buffer (at most 25 ms: 256 frames at 11025 Hz),
// and stays open from one sound to the next while the rate stays the same: a sound starts at
// the device's next buffer after play was called. play returns when the sound has been heard:
// its last sample has left the queue and has been played from the device's buffer. Between
// sounds the device plays SDL's own silence (0x80).
//
// The device is closed when a sound of another rate comes, when it has had no sound for
// idleClose, and when the player is destroyed. Before it closes, at least 100 ms of silence has
// followed the last sound, queued if need be: PulseAudio and PipeWire drop what is still unplayed
// when a device closes. Every wait is bounded by a deadline.
//
// When SDL's audio cannot start, no device opens or the device stops working, play returns
// without a message; the next call tries again with a new device.
//
// play and the destructor are called from one thread (the programs' GUI thread); a helper thread
// of the player closes an idle device.
class SdlPlayer final : public SoundPlayer {
  public:
    static constexpr std::chrono::milliseconds kDefaultIdleClose{2000};

    explicit SdlPlayer(std::chrono::milliseconds idleClose = kDefaultIdleClose);
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    void play(std::span<const std::uint8_t> wavImage) override;
    // The sound's bytes that have left the queue, less the device's buffer still to play them.
    std::optional<std::int64_t> playedSamples() const override;

    // Called repeatedly, every few milliseconds, while a sound plays (for example to let a window
    // repaint). It must not start another sound.
    void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

  private:
    using Clock = std::chrono::steady_clock;

    bool ensureAudioStarted();
    bool openDevice(int sampleRate);
    // Closes the open device; with afterSound, first lets enough silence follow the last sound.
    void closeDevice(bool afterSound);
    // Waits until the sound of byteCount bytes just queued has been heard; false if the device
    // stopped or did not take it within its deadline.
    bool waitUntilHeard(std::uint32_t device, std::uint32_t byteCount, int sampleRate,
                        std::uint32_t bufferBytes);
    void waitUntil(Clock::time_point when);
    void closeWhenIdle(std::stop_token stop);

    const std::chrono::milliseconds idleClose_;
    std::function<void()> waitHook_;
    // The sound that play() waits for (GUI thread only): its device, bytes and device buffer.
    std::uint32_t soundDevice_ = 0;
    std::uint32_t soundBytes_ = 0;
    std::uint32_t soundBufferBytes_ = 0;

    // Shared with the closing thread.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool audioStarted_ = false;
    std::uint32_t device_ = 0;  // SDL's device id, 0 for none
    int deviceRate_ = 0;
    std::uint32_t deviceBufferBytes_ = 0;
    std::uint8_t deviceSilence_ = 0x80;
    int playing_ = 0;              // calls of play waiting for their sound
    Clock::time_point lastSound_;  // when the last sound on the open device was heard
    std::jthread closer_;          // started with the first device
};

}  // namespace platform
