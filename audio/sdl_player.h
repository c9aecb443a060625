#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>

#include "audio/sound_player.h"

namespace audio {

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
// when a device closes.
//
// Starting SDL's audio, opening and closing a device can block for good (a sound server that
// does not answer, SDL's disk driver on a FIFO nobody reads), so they run on a thread of the
// player's own, and the caller of play waits for them no longer than deviceDeadline, calling the
// wait hook all the while. A device that has not opened by then is given up like a missing one;
// while that thread is still stuck, play returns at once. Queuing a sound and watching it play
// never block. Every wait is bounded by a deadline.
//
// When SDL's audio cannot start, no device opens or the device stops working, play returns
// without a message; the next call tries again with a new device.
//
// play and the destructor are called from one thread (the programs' GUI thread). The destructor
// waits up to deviceDeadline for the device to close (not at all for a device thread already
// given up on); a device thread stuck beyond it is left to end with the process.
class SdlPlayer final : public SoundPlayer {
  public:
    static constexpr std::chrono::milliseconds kDefaultIdleClose{2000};
    static constexpr std::chrono::milliseconds kDefaultDeviceDeadline{2000};

    explicit SdlPlayer(std::chrono::milliseconds idleClose = kDefaultIdleClose,
                       std::chrono::milliseconds deviceDeadline = kDefaultDeviceDeadline);
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    void play(std::span<const std::uint8_t> wavImage) override;
    // Queues each image of the sequence behind the one before, asking for it once it is ready
    // or at the latest 300 ms before the sounds queued so far end, so that images of one rate
    // follow each other with no silence between them; began() is told when an image's first
    // bytes go to the device, at most one device buffer before they are heard.
    void playSequence(SoundSequence& sequence) override;

    // Ends the sound that plays now (from the wait hook, or from any thread): what is still
    // queued is dropped, the device plays out at most its buffer, and play or playSequence
    // returns within a few milliseconds. No further images of a sequence are asked for.
    void stop() override;
    bool lastSoundStopped() const override { return stopRequested_; }
    // The bytes of the sound now heard that have left the queue, less the device's buffer still
    // to play them.
    std::optional<std::int64_t> playedSamples() const override;

    // Called repeatedly, every few milliseconds, while a sound plays or a device opens (for
    // example to let a window repaint). It must not start another sound.
    void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

    // Whether the last call of play found no device to play on: SDL's audio did not start, no
    // device opened, or none within the deadline.
    bool lastSoundFoundNoDevice() const { return noDevice_; }

    // The state that the player shares with its device thread (its own business).
    struct Device;

  private:
    using Clock = std::chrono::steady_clock;

    // Gets an open device of sampleRate for a sound; false when there is none (noDevice_) or
    // the sound was stopped meanwhile. A device got must be released.
    bool acquireDevice(int sampleRate, std::uint32_t& device, std::uint32_t& bufferBytes);
    void releaseDevice(std::uint32_t device, bool stillWorks);
    void waitUntil(Clock::time_point when);

    const std::chrono::milliseconds deviceDeadline_;
    std::function<void()> waitHook_;
    bool noDevice_ = false;
    // Where the sound now heard lies in what play() has queued on its device (GUI thread only).
    std::uint32_t soundDevice_ = 0;
    std::uint64_t soundQueuedTotal_ = 0;
    std::uint64_t soundStart_ = 0;
    std::uint64_t soundLength_ = 0;
    std::uint32_t soundBufferBytes_ = 0;
    std::atomic<bool> stopRequested_{false};
    // Shared with the device thread, which may outlive the player when it is stuck.
    std::shared_ptr<Device> device_;
    std::jthread deviceThread_;
};

}  // namespace audio
