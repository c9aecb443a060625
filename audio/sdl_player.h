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

// Plays WAV memory images through SDL2's audio subsystem, so that sounds played one after the
// other follow each other without a gap of their own: asynchronously (start, then service from
// the caller's own loop) or to the end (play).
//
// The device is opened for the image's own format (unsigned 8-bit, mono, the image's rate; SDL
// converts if the hardware differs) with a small buffer (at most 25 ms: 256 frames at 11025 Hz),
// and stays open from one sound to the next while the rate stays the same: a sound starts at
// the device's next buffer after it was started. A sound has been heard (play returns, ended is
// told) when its last sample has left the queue and has been played from the device's buffer.
// Between sounds the device plays SDL's own silence (0x80).
//
// The device is closed when a sound of another rate comes, when it has had no sound for
// idleClose, and when the player is destroyed. Before it closes, at least 100 ms of silence has
// followed the last sound, queued if need be: PulseAudio and PipeWire drop what is still unplayed
// when a device closes.
//
// Starting SDL's audio, opening and closing a device can block for good (a sound server that
// does not answer, SDL's disk driver on a FIFO nobody reads), so they run on a thread of the
// player's own, and a sound waits for them no longer than deviceDeadline (play calling the wait
// hook all the while). A device that has not opened by then is given up like a missing one;
// while that thread is still stuck, a sound ends at once. Queuing a sound and watching it play
// never block. Every wait is bounded by a deadline.
//
// When SDL's audio cannot start, no device opens or the device stops working, the sound ends
// without a message; the next one tries again with a new device.
//
// Everything but stop() is called from one thread (the programs' GUI thread). The destructor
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

    // Plays to the end: start() and then service() every millisecond, calling the wait hook.
    void play(std::span<const std::uint8_t> wavImage) override;
    // Queues each image of the sequence behind the one before, asking for it once it is ready
    // or at the latest 300 ms before the sounds queued so far end, so that images of one rate
    // follow each other with no silence between them; began() is told when an image's first
    // bytes go to the device, at most one device buffer before they are heard.
    void playSequence(SoundSequence& sequence) override;

    // The asynchronous form: the first image is queued at once where a device of its rate is
    // open, and the rest of the work is done by service(), which the caller's thread calls every
    // millisecond or so while busy(); began() and ended() are told from inside service() (or
    // from start itself, when there is nothing to hear). A start while a sound plays stops that
    // one first (its ended() is told).
    void start(std::vector<std::uint8_t> wavImage, Ended ended) override;
    void startSequence(std::unique_ptr<SoundSequence> sequence, Ended ended) override;
    // Moves the sound on: queues what comes next, tells what has begun, ends what has been
    // heard. Returns busy().
    bool service();
    // Whether a sound started is still to end.
    bool busy() const { return phase_ != Phase::idle; }

    // Opens a device of sampleRate now (on the device thread, without waiting), or keeps the one
    // open from closing for another idle time, so that a sound of that rate begins at once.
    void prepare(std::int32_t sampleRate) override;

    // Ends the sound that plays now (from the wait hook, or from any thread): what is still
    // queued is dropped, the device plays out at most its buffer, and play or playSequence
    // returns within a few milliseconds. No further images of a sequence are asked for.
    void stop() override;
    bool lastSoundStopped() const override { return stopRequested_; }
    // The bytes of the sound now heard that have left the queue, less the device's buffer still
    // to play them.
    std::optional<std::int64_t> playedSamples() const override;
    // The device's own clock while a sound plays: how many bytes of the sounds queued on it in a
    // row (from the first image of the sequence on this device, at 0) have left the queue so far.
    std::optional<std::int64_t> deviceClockSamples() const;
    // The device's buffer: of the bytes the device's clock counts, how many are still to be heard.
    std::uint32_t deviceBufferSamples() const { return bufferBytes_; }

    // Called repeatedly, every few milliseconds, while play waits for its sound or a device
    // (for example to let a window repaint). It must not start another sound.
    void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

    // Whether a device is open now (it stays open between sounds until the idle time is over).
    bool deviceOpen() const;

    // Whether the last sound found no device to play on: SDL's audio did not start, no device
    // opened, or none within the deadline.
    bool lastSoundFoundNoDevice() const { return noDevice_; }

    // The state that the player shares with its device thread (its own business).
    struct Device;

  private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { idle, acquiring, playing, lastBuffer };

    void startDeviceThread();
    // Begins a pass on a device with next_ as its first image: queues it where the device is
    // open, asks for a device otherwise, skips images with nothing to hear.
    void beginPass();
    // Takes the device the thread has opened for the pass, once it has answered.
    void serviceAcquiring();
    void servicePlaying();
    void endPass(bool working);
    // No device for the rest of the sequence: each image still counts as begun.
    void skipTheRest();
    void finish();
    bool queue(std::span<const std::uint8_t> samples);

    const std::chrono::milliseconds deviceDeadline_;
    std::function<void()> waitHook_;
    bool noDevice_ = false;

    // The sound now started (GUI thread only).
    Phase phase_ = Phase::idle;
    std::unique_ptr<SoundSequence> owned_;
    SoundSequence* sequence_ = nullptr;
    Ended ended_;
    std::size_t index_ = 0;           // the next image's number in the sequence
    std::vector<std::uint8_t> next_;  // the image the next pass begins with
    int passRate_ = 0;
    std::uint64_t request_ = 0;
    Clock::time_point acquireDeadline_;
    std::vector<std::uint8_t> firstImage_;  // the pass's first image, until it is queued
    // The pass on one device: where each queued sound starts and ends in all the bytes queued.
    std::uint32_t passDevice_ = 0;
    std::uint32_t bufferBytes_ = 0;
    std::vector<std::uint64_t> starts_;
    std::vector<std::uint64_t> lengths_;
    std::uint64_t queuedTotal_ = 0;
    std::size_t begun_ = 0;
    std::size_t firstIndex_ = 0;
    std::vector<std::uint8_t> waiting_;  // an image of another rate, for the next pass
    bool more_ = true;
    Clock::time_point deadline_;
    std::uint32_t queuedBefore_ = 0;
    Clock::time_point lastBufferEnds_;

    // Where the sound now heard lies in what is queued on the device (GUI thread only).
    std::uint32_t soundDevice_ = 0;
    std::uint64_t soundStart_ = 0;
    std::uint64_t soundLength_ = 0;
    std::atomic<bool> stopRequested_{false};
    // Shared with the device thread, which may outlive the player when it is stuck.
    std::shared_ptr<Device> device_;
    std::jthread deviceThread_;
};

}  // namespace audio
