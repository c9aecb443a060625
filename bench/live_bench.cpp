// The live voices' cost and latency, with the figures and their ratios:
//  load     the audio thread's time to fill one device buffer (256 frames at 44100 Hz) with
//           sixteen voices of ten partials with vibrato, against the buffer's duration;
//  latency  from a note event posted by the window's thread to the buffer that carries the note's
//           first sample (SDL's disk driver writes each buffer as the callback returns it), against
//           the device buffer's duration, at each rate with the live buffer sizes.
//  jack     the same wait through the JACK output, on the server's clock: from the frame at which
//           the note is posted to the frame at which its first sample leaves the port and the
//           frame at which the playback ports play it, against the server's cycle, at each rate
//           on a JACK server of its own (jackd -d dummy, the server's rate the engine's);
//  underruns  sixteen voices of ten partials with vibrato held through the JACK output for
//           SECONDS at each rate, the server's late cycles (xruns) counted on its own clock.
// Run it alone: bench/live_bench [--load-only | --jack | --underruns SECONDS [--realtime]]
// (--realtime: the server at real-time priority, as a desktop's JACK runs). The SDL latency
// needs SDL_AUDIODRIVER=disk (SDL_DISKAUDIOFILE=/dev/null) on a machine without a sound card;
// bench/live_underruns.sh runs the underrun count pinned to two cores beside a build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "audio/dummy_jack.h"
#include "audio/jack_stream_player.h"
#include "audio/sdl_stream_player.h"
#include "live/live_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Ten partials with vibrato, as heavy as a pupil's tone gets.
live::Tone heavyTone(int rate) {
    live::Tone tone;
    for (int k = 0; k < live::kPartials; ++k) {
        tone.sines[static_cast<std::size_t>(k)] = 0.1L / (k + 1);
        tone.cosines[static_cast<std::size_t>(k)] = 0.05L;
    }
    tone.attackEnd = 441;
    tone.decayEnd = 882;
    tone.release = 4410;
    tone.peak = 40;
    tone.sustain = 30;
    tone.vibratoMode = 1;
    tone.vibratoHz = 6;
    tone.vibratoDepth = 20;
    tone.sampleRate = rate;
    return tone;
}

void load() {
    constexpr int kRate = 44100;
    constexpr int kFrames = 256;
    live::Engine engine(heavyTone(kRate));
    for (int v = 0; v < live::kVoiceCount; ++v)
        engine.post({live::Event::Kind::noteOn, v, 220.0 * (1 + v * 0.07), 1, 0});
    std::vector<std::uint8_t> buffer(kFrames);
    for (int i = 0; i < 50; ++i)
        engine.fill(buffer);
    std::vector<double> times;
    for (int i = 0; i < 4000; ++i) {
        const auto start = Clock::now();
        engine.fill(buffer);
        times.push_back(seconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    const double duration = static_cast<double>(kFrames) / kRate;
    const double median = times[times.size() / 2];
    const double p99 = times[times.size() * 99 / 100];
    std::printf(
        "load: 16 voices x 10 partials, vibrato, %d frames at %d Hz (%.3f ms): median "
        "%.4f ms = %.2f %%, p99 %.4f ms = %.2f %% of the buffer\n",
        kFrames, kRate, duration * 1e3, median * 1e3, 100 * median / duration, p99 * 1e3,
        100 * p99 / duration);
}

void latency(int rate) {
    const int frames = rate <= 11025 ? 128 : 256;
    live::Tone tone;
    tone.sampleRate = rate;
    tone.sines[0] = 1;
    tone.peak = tone.sustain = 40;
    tone.release = 10;
    live::Engine engine(tone);
    audio::SdlStreamPlayer player(static_cast<std::uint16_t>(frames));
    player.start(rate, engine);
    for (int i = 0; i < 300 && !player.running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!player.running()) {
        std::printf("latency at %d Hz: no device\n", rate);
        return;
    }
    std::mt19937 random(1);
    std::vector<double> waits;
    for (int n = 0; n < 200; ++n) {
        // Keys come at no particular point of the device's cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 17000));
        const std::int64_t before = engine.lastNoteOnPosition();
        const auto posted = Clock::now();
        engine.post({live::Event::Kind::noteOn, n % 100, 440, 1, 0});
        while (engine.lastNoteOnPosition() == before)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        waits.push_back(seconds(Clock::now() - posted));
        engine.post({live::Event::Kind::noteOff, n % 100, 0, 1, 0});
    }
    player.stop();
    std::sort(waits.begin(), waits.end());
    const double buffer = static_cast<double>(frames) / rate;
    const double median = waits[waits.size() / 2];
    const double p99 = waits[waits.size() * 99 / 100];
    std::printf(
        "latency at %d Hz, %d frames (%.2f ms): median %.2f ms = %.2f buffers, p99 %.2f ms "
        "= %.2f buffers\n",
        rate, frames, buffer * 1e3, median * 1e3, median / buffer, p99 * 1e3, p99 / buffer);
}

int periodAt(int rate) {
    return rate <= 11025 ? 128 : 256;
}

void jackLatency(int rate) {
    const int period = periodAt(rate);
    const audio::testing::DummyJack jack("live-bench", rate, period);
    live::Tone tone;
    tone.sampleRate = rate;
    tone.sines[0] = 1;
    tone.peak = tone.sustain = 40;
    tone.release = 10;
    live::Engine engine(tone);
    audio::JackStreamPlayer player("live-bench");
    for (int i = 0; i < 100 && !player.start(rate, engine); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!player.running()) {
        std::printf("jack at %d Hz: no server\n", rate);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::mt19937 random(1);
    std::vector<double> toPort;
    std::vector<double> toPlayback;
    const double latency = player.playbackLatencyFrames();
    for (int n = 0; n < 200; ++n) {
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 17000));
        const std::int64_t before = engine.lastNoteOnPosition();
        const auto asked = static_cast<std::int64_t>(player.frameTime());
        engine.post({live::Event::Kind::noteOn, n % 100, 440, 1, 0});
        std::int64_t at = before;
        while ((at = engine.lastNoteOnPosition()) == before)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const auto frames = static_cast<double>(player.frameOfSample(at) - asked);
        toPort.push_back(frames);
        toPlayback.push_back(frames + latency);
        engine.post({live::Event::Kind::noteOff, n % 100, 0, 1, 0});
    }
    const std::int64_t xruns = player.xruns();
    player.stop();
    const auto report = [&](const char* what, std::vector<double>& waits) {
        std::sort(waits.begin(), waits.end());
        const double median = waits[waits.size() / 2];
        const double p99 = waits[waits.size() * 99 / 100];
        std::printf(
            "jack %s at %d Hz, %d-frame cycle (%.2f ms): median %.2f ms = %.2f cycles, p99 %.2f "
            "ms = %.2f cycles\n",
            what, rate, period, 1e3 * period / rate, 1e3 * median / rate, median / period,
            1e3 * p99 / rate, p99 / period);
    };
    report("to the port", toPort);
    report("to playback", toPlayback);
    std::printf("jack at %d Hz: playback latency %.0f frames, %lld xruns\n", rate, latency,
                static_cast<long long>(xruns));
}

void underruns(int rate, int secondsLong, bool realtime) {
    const int period = periodAt(rate);
    const audio::testing::DummyJack jack("live-underruns", rate, period, realtime);
    live::Engine engine(heavyTone(rate));
    for (int v = 0; v < live::kVoiceCount; ++v)
        engine.post({live::Event::Kind::noteOn, v, 220.0 * (1 + v * 0.07), 1, 0});
    audio::JackStreamPlayer player("live-underruns");
    for (int i = 0; i < 100 && !player.start(rate, engine); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!player.running()) {
        std::printf("underruns at %d Hz: no server\n", rate);
        return;
    }
    // The server counts a late cycle or two as a client joins: counted from a settled start.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::int64_t joining = player.xruns();
    const std::int64_t first = engine.position();
    std::this_thread::sleep_for(std::chrono::seconds(secondsLong));
    const std::int64_t played = engine.position() - first;
    const std::int64_t xruns = player.xruns() - joining;
    player.stop();
    std::printf(
        "underruns at %d Hz, %d-frame cycle, 16 voices x 10 partials with vibrato%s: %lld xruns "
        "in %.1f s of the server's samples (%lld cycles; %lld more as the client joined)\n",
        rate, period, realtime ? ", real-time server" : "", static_cast<long long>(xruns),
        static_cast<double>(played) / rate, static_cast<long long>(played / period),
        static_cast<long long>(joining));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--jack") == 0) {
        for (const int rate : {11025, 22050, 44100})
            jackLatency(rate);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--underruns") == 0) {
        const int secondsLong = std::max(1, std::atoi(argv[2]));
        const bool realtime = argc > 3 && std::strcmp(argv[3], "--realtime") == 0;
        for (const int rate : {11025, 22050, 44100})
            underruns(rate, secondsLong, realtime);
        return 0;
    }
    load();
    if (argc > 1 && std::strcmp(argv[1], "--load-only") == 0)
        return 0;
    for (const int rate : {11025, 22050, 44100})
        latency(rate);
    return 0;
}
