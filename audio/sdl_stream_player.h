#pragma once

#include <cstdint>

#include "audio/stream_player.h"

namespace audio {

// A StreamPlayer on an SDL2 audio device of its own, opened for unsigned 8-bit mono at the
// source's rate with a small buffer (at most 25 ms: 256 frames at 11025 Hz), whose callback asks
// the source for every buffer. Meant for the GUI thread; SDL's audio thread calls the source.
class SdlStreamPlayer final : public StreamPlayer {
  public:
    SdlStreamPlayer() = default;
    ~SdlStreamPlayer() override;
    SdlStreamPlayer(const SdlStreamPlayer&) = delete;
    SdlStreamPlayer& operator=(const SdlStreamPlayer&) = delete;

    bool start(int sampleRate, SampleSource& source) override;
    void stop() override;
    bool running() const override { return device_ != 0; }
    void update(const std::function<void()>& change) override;
    // Two device buffers.
    std::chrono::milliseconds latency() const override;

  private:
    static void callback(void* self, std::uint8_t* stream, int length);

    bool audioStarted_ = false;
    std::uint32_t device_ = 0;
    std::uint32_t bufferFrames_ = 0;
    int sampleRate_ = 0;
    SampleSource* source_ = nullptr;
};

}  // namespace audio
