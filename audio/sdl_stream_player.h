#pragma once

#include <cstdint>
#include <memory>

#include "audio/stream_player.h"

namespace audio {

// A StreamPlayer on an SDL2 audio device of its own, opened for unsigned 8-bit mono at the
// source's rate with a small buffer (at most 25 ms: 256 frames at 11025 Hz), whose callback asks
// the source for every buffer. Meant for the GUI thread; SDL's audio thread calls the source.
//
// Starting SDL's audio and opening a device can block for good (a sound server that does not
// answer, SDL's disk driver on a FIFO nobody reads), so start() hands them to a thread of their
// own and returns at once: opening() is true until the device has opened (running()) or failed.
// The caller decides how long to wait; stop() gives up an opening that has not finished, and a
// device that opens after that is closed again without asking the source.
class SdlStreamPlayer final : public StreamPlayer {
  public:
    SdlStreamPlayer() = default;
    // A device of bufferFrames frames instead of the usual (at most 25 ms): live play asks for a
    // shorter one.
    explicit SdlStreamPlayer(std::uint16_t bufferFrames) : bufferFrames_(bufferFrames) {}
    ~SdlStreamPlayer() override;
    SdlStreamPlayer(const SdlStreamPlayer&) = delete;
    SdlStreamPlayer& operator=(const SdlStreamPlayer&) = delete;

    // False only when sampleRate is not positive; whether a device opens is told by opening()
    // and running() later.
    bool start(int sampleRate, SampleSource& source) override;
    void stop() override;
    bool running() const override;
    bool opening() const override;
    void update(const std::function<void()>& change) override;
    // Two device buffers.
    std::chrono::milliseconds latency() const override;

    // One start's device, shared with the thread that opens it.
    struct Device;

  private:
    std::uint16_t bufferFrames_ = 0;  // 0: the usual
    std::shared_ptr<Device> device_;
};

}  // namespace audio
