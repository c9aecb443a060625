#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

namespace audio {

// Makes unsigned 8-bit mono samples on demand, for as long as it is asked. Called on the
// player's own thread, never while StreamPlayer::update runs.
class SampleSource {
  public:
    virtual ~SampleSource() = default;
    virtual void fill(std::span<std::uint8_t> samples) = 0;
};

// Plays a sound that has no end: the device asks the source for each buffer as it needs it, so a
// change made to the source is heard one device buffer later. Next to SoundPlayer, which plays a
// complete image to its end.
class StreamPlayer {
  public:
    virtual ~StreamPlayer() = default;
    // Starts asking source for samples at sampleRate; false when no device could be opened (the
    // program carries on silently; a player that opens on a thread of its own tells it later,
    // see opening()). The source must outlive stop().
    virtual bool start(int sampleRate, SampleSource& source) = 0;
    // Stops asking; returns when the source is no longer called. Nothing when not running.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // Whether start() is still opening the device (neither running nor failed yet). A player
    // that opens its device within start() is never opening.
    virtual bool opening() const { return false; }
    // Runs change while the source is not being called, so it can change the source safely.
    virtual void update(const std::function<void()>& change) = 0;
    // How long what the source made last takes to be heard (the device's buffers).
    virtual std::chrono::milliseconds latency() const { return std::chrono::milliseconds(0); }
};

}  // namespace audio
