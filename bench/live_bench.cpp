// The live voices' cost and latency, with the figures and their ratios:
//  load     the audio thread's time to fill one device buffer (256 frames at 44100 Hz) with
//           sixteen voices of ten partials with vibrato, against the buffer's duration;
//  latency  from a note event posted by the window's thread to the buffer that carries the note's
//           first sample (SDL's disk driver writes each buffer as the callback returns it), against
//           the device buffer's duration, at each rate with the live buffer sizes.
// Run it alone: bench/live_bench [--load-only]. The latency part needs SDL_AUDIODRIVER=disk
// (SDL_DISKAUDIOFILE=/dev/null) on a machine without a sound card.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "audio/sdl_stream_player.h"
#include "live/live_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void load() {
    constexpr int kRate = 44100;
    constexpr int kFrames = 256;
    live::Tone tone;
    tone.sampleRate = kRate;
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
    live::Engine engine(tone);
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

}  // namespace

int main(int argc, char** argv) {
    load();
    if (argc > 1 && std::strcmp(argv[1], "--load-only") == 0)
        return 0;
    for (const int rate : {11025, 22050, 44100})
        latency(rate);
    return 0;
}
