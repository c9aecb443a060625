#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/stream_player.h"

// A StreamPlayer on a JACK server (jackd, or PipeWire's JACK layer): a client of its own with one
// output port, connected to the server's first two playback ports (the sound card's left and
// right), whose process callback asks the source for the samples of every cycle. The source's
// unsigned 8-bit samples become JACK's floating-point ones as (byte - 127) / 128, so the
// programs' silence (127) is JACK's 0; at another rate than the server's they are read by linear
// interpolation. No Qt.
//
// The process callback allocates nothing and never waits: update() holds a lock the callback only
// tries, and a cycle that finds it taken plays silence. A server that is not running is never
// started (JackNoStartServer): start() then fails at once, and the caller plays through SDL.
namespace audio {

class JackStreamPlayer final : public StreamPlayer {
  public:
    // clientName is how the server lists the program ("Harmoval", "Sonavik").
    explicit JackStreamPlayer(std::string clientName);
    ~JackStreamPlayer() override;
    JackStreamPlayer(const JackStreamPlayer&) = delete;
    JackStreamPlayer& operator=(const JackStreamPlayer&) = delete;

    // Whether a JACK server answers now (a client opened and closed again, never a server started).
    static bool serverRunning();

    bool start(int sampleRate, SampleSource& source) override;
    void stop() override;
    // False too once the server has gone away.
    bool running() const override;
    void update(const std::function<void()>& change) override;
    // One cycle and the playback ports' own latency.
    std::chrono::milliseconds latency() const override;

    // The server's clock, for measuring: its rate and cycle, the frame time now, how many frames
    // the connected playback ports lie behind the port's buffer, the cycles it reported late
    // (xruns) since start(), and the server frame at which the source's sample `position` (as the
    // source counts from start()) leaves the port, from the newest cycle. 0 when not running.
    int serverRate() const;
    int serverPeriod() const;
    std::uint32_t frameTime() const;
    std::uint32_t playbackLatencyFrames() const;
    std::int64_t xruns() const { return xruns_.load(std::memory_order_relaxed); }
    std::int64_t frameOfSample(std::int64_t position) const;
    // The port as the server names it ("Harmoval:ut"), for connecting more to it.
    std::string portName() const;

    struct Client;

  private:
    std::string clientName_;
    std::unique_ptr<Client> client_;
    std::atomic<std::int64_t> xruns_{0};
};

}  // namespace audio
