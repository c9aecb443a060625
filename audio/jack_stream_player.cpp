#include "audio/jack_stream_player.h"

#include <jack/jack.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace audio {
namespace {

constexpr float kZeroByte = 127;  // the programs' silence
constexpr float kByteScale = 1.0f / 128;
// The most source samples asked for at once: what a cycle needs is asked for in pieces this long.
constexpr std::size_t kChunk = 1024;

void quiet(const char*) {}

// JACK prints to stderr whenever no server answers, which on a desktop without one is every
// start: the program says what matters in its own window.
void silenceJack() {
    static const bool once = [] {
        jack_set_error_function(&quiet);
        jack_set_info_function(&quiet);
        return true;
    }();
    (void)once;
}

}  // namespace

struct JackStreamPlayer::Client {
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    SampleSource* source = nullptr;
    std::atomic<std::int64_t>* xruns = nullptr;
    int sourceRate = 0;
    int serverRate = 0;
    // Source samples per server frame; 1 plays the source's samples as they are.
    double step = 1;
    std::mutex change;
    std::atomic<bool> gone{false};

    // The audio thread's own.
    std::vector<std::uint8_t> chunk = std::vector<std::uint8_t>(kChunk);
    std::size_t chunkAt = kChunk;
    std::int64_t taken = 0;  // source samples asked for so far
    float previous = 0;
    float next = 0;
    double fraction = 0;

    // The newest cycle: its first frame on the server's clock and the source samples asked for
    // before it, written by the audio thread under a sequence count that is odd while it writes.
    std::atomic<std::uint32_t> sequence{0};
    std::atomic<std::uint32_t> cycleFrame{0};
    std::atomic<std::int64_t> cycleTaken{0};

    float pull() {
        if (chunkAt == chunk.size()) {
            source->fill(chunk);
            chunkAt = 0;
        }
        ++taken;
        return (static_cast<float>(chunk[chunkAt++]) - kZeroByte) * kByteScale;
    }

    void record() {
        const std::uint32_t s = sequence.load(std::memory_order_relaxed);
        sequence.store(s + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        cycleFrame.store(jack_last_frame_time(client), std::memory_order_relaxed);
        cycleTaken.store(taken, std::memory_order_relaxed);
        sequence.store(s + 2, std::memory_order_release);
    }

    void process(float* out, jack_nframes_t frames) {
        const std::unique_lock lock(change, std::try_to_lock);
        if (!lock.owns_lock()) {
            // The window changes the source just now: a cycle of silence rather than a wait.
            std::fill(out, out + frames, 0.0f);
            return;
        }
        if (step == 1) {
            // The source's own samples, asked for as the cycle needs them (the engine takes its
            // events at each request).
            record();
            for (jack_nframes_t done = 0; done < frames;) {
                const std::size_t n = std::min<std::size_t>(kChunk, frames - done);
                const std::span<std::uint8_t> part(chunk.data(), n);
                source->fill(part);
                for (std::size_t i = 0; i < n; ++i)
                    out[done + i] = (static_cast<float>(part[i]) - kZeroByte) * kByteScale;
                done += static_cast<jack_nframes_t>(n);
                taken += static_cast<std::int64_t>(n);
            }
            return;
        }
        record();
        for (jack_nframes_t i = 0; i < frames; ++i) {
            out[i] = previous + (next - previous) * static_cast<float>(fraction);
            fraction += step;
            while (fraction >= 1) {
                fraction -= 1;
                previous = next;
                next = pull();
            }
        }
    }

    static int onProcess(jack_nframes_t frames, void* arg) {
        auto& self = *static_cast<Client*>(arg);
        auto* out = static_cast<float*>(jack_port_get_buffer(self.port, frames));
        self.process(out, frames);
        return 0;
    }
    static int onXrun(void* arg) {
        static_cast<Client*>(arg)->xruns->fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    static void onShutdown(void* arg) {
        static_cast<Client*>(arg)->gone.store(true, std::memory_order_release);
    }
};

JackStreamPlayer::JackStreamPlayer(std::string clientName) : clientName_(std::move(clientName)) {}

JackStreamPlayer::~JackStreamPlayer() {
    stop();
}

bool JackStreamPlayer::serverRunning() {
    silenceJack();
    jack_status_t status{};
    jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status);
    if (probe == nullptr)
        return false;
    jack_client_close(probe);
    return true;
}

bool JackStreamPlayer::start(int sampleRate, SampleSource& source) {
    stop();
    if (sampleRate <= 0)
        return false;
    silenceJack();
    auto c = std::make_unique<Client>();
    jack_status_t status{};
    c->client = jack_client_open(clientName_.c_str(), JackNoStartServer, &status);
    if (c->client == nullptr)
        return false;
    c->port = jack_port_register(c->client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    c->source = &source;
    c->xruns = &xruns_;
    xruns_.store(0, std::memory_order_relaxed);
    c->sourceRate = sampleRate;
    c->serverRate = static_cast<int>(jack_get_sample_rate(c->client));
    c->step = static_cast<double>(sampleRate) / c->serverRate;
    if (c->port == nullptr || c->serverRate <= 0 ||
        jack_set_process_callback(c->client, &Client::onProcess, c.get()) != 0) {
        jack_client_close(c->client);
        return false;
    }
    jack_set_xrun_callback(c->client, &Client::onXrun, c.get());
    jack_on_shutdown(c->client, &Client::onShutdown, c.get());
    if (jack_activate(c->client) != 0) {
        jack_client_close(c->client);
        return false;
    }
    // Mono to the first two playback ports: the sound card's left and right.
    if (const char** ports = jack_get_ports(c->client, nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                            JackPortIsPhysical | JackPortIsInput)) {
        for (int i = 0; i < 2 && ports[i] != nullptr; ++i)
            jack_connect(c->client, jack_port_name(c->port), ports[i]);
        jack_free(ports);
    }
    client_ = std::move(c);
    return true;
}

void JackStreamPlayer::stop() {
    if (!client_)
        return;
    // Returns once the process callback has run for the last time.
    jack_deactivate(client_->client);
    jack_client_close(client_->client);
    client_.reset();
}

bool JackStreamPlayer::running() const {
    return client_ && !client_->gone.load(std::memory_order_acquire);
}

void JackStreamPlayer::update(const std::function<void()>& change) {
    if (!client_) {
        change();
        return;
    }
    const std::lock_guard lock(client_->change);
    change();
}

std::chrono::milliseconds JackStreamPlayer::latency() const {
    if (!running())
        return std::chrono::milliseconds(0);
    const double frames = serverPeriod() + static_cast<double>(playbackLatencyFrames());
    return std::chrono::milliseconds(std::llround(1000 * frames / serverRate()));
}

int JackStreamPlayer::serverRate() const {
    return client_ ? client_->serverRate : 0;
}

int JackStreamPlayer::serverPeriod() const {
    return client_ ? static_cast<int>(jack_get_buffer_size(client_->client)) : 0;
}

std::uint32_t JackStreamPlayer::frameTime() const {
    return client_ ? jack_frame_time(client_->client) : 0;
}

std::uint32_t JackStreamPlayer::playbackLatencyFrames() const {
    if (!client_)
        return 0;
    jack_latency_range_t range{};
    jack_port_get_latency_range(client_->port, JackPlaybackLatency, &range);
    return range.max;
}

std::int64_t JackStreamPlayer::frameOfSample(std::int64_t position) const {
    if (!client_)
        return 0;
    const Client& c = *client_;
    std::uint32_t frame = 0;
    std::int64_t taken = 0;
    for (;;) {
        const std::uint32_t before = c.sequence.load(std::memory_order_acquire);
        frame = c.cycleFrame.load(std::memory_order_relaxed);
        taken = c.cycleTaken.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1) == 0 && c.sequence.load(std::memory_order_relaxed) == before)
            break;
    }
    return static_cast<std::int64_t>(frame) +
           std::llround(static_cast<double>(position - taken) / c.step);
}

std::string JackStreamPlayer::portName() const {
    return client_ ? jack_port_name(client_->port) : std::string();
}

}  // namespace audio
