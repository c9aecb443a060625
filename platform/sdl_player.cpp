#include "platform/sdl_player.h"

#include <SDL.h>

#include <thread>
#include <vector>

#include "audio/wav_reader.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Device buffer of SDL's audio thread, in sample frames (a power of two; about 46 ms at 11025).
constexpr Uint16 kDeviceBufferFrames = 512;
// Silence queued behind the sound, in device buffers: when it has left the queue, the last real
// sample has passed through the device's own buffering.
constexpr int kTrailingSilenceBuffers = 2;
// Slack on top of the sound's duration before a wait gives up on a stuck device.
constexpr auto kDeadlineSlack = std::chrono::seconds(3);
constexpr auto kPollInterval = std::chrono::milliseconds(5);

}  // namespace

SdlPlayer::~SdlPlayer() {
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlPlayer::ensureAudioStarted() {
    if (audioStarted_)
        return true;
    // A Qt program handles its own SIGINT/SIGTERM; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    audioStarted_ = true;
    return true;
}

void SdlPlayer::waitFor(const std::function<bool()>& done, Clock::time_point deadline) {
    while (!done() && Clock::now() < deadline) {
        if (waitHook_)
            waitHook_();
        std::this_thread::sleep_for(kPollInterval);
    }
}

void SdlPlayer::play(std::span<const std::uint8_t> wavImage) {
    audio::WavPcm8Mono pcm;
    if (!audio::readWavPcm8Mono(wavImage, pcm))
        return;
    if (!ensureAudioStarted())
        return;

    SDL_AudioSpec want{};
    want.freq = pcm.sampleRate;
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = kDeviceBufferFrames;
    SDL_AudioSpec have{};
    // No changes allowed: the device plays the image's own format, SDL converts where needed.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // Start afresh next time: a device may have appeared by then.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
        return;
    }

    const std::size_t tailBytes =
        std::size_t{have.samples ? have.samples : kDeviceBufferFrames} * kTrailingSilenceBuffers;
    const std::vector<std::uint8_t> tail(tailBytes, have.silence);
    bool queued =
        pcm.samples.empty() ||
        SDL_QueueAudio(device, pcm.samples.data(), static_cast<Uint32>(pcm.samples.size())) == 0;
    queued = queued && SDL_QueueAudio(device, tail.data(), static_cast<Uint32>(tail.size())) == 0;
    if (queued) {
        const auto soundLength =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                static_cast<double>(pcm.samples.size()) / pcm.sampleRate));
        const auto tailLength = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(tailBytes) / pcm.sampleRate));
        const auto started = Clock::now();
        SDL_PauseAudioDevice(device, 0);
        const auto heardToEnd = started + soundLength;
        const auto deadline = heardToEnd + tailLength + kDeadlineSlack;
        waitFor([&] { return Clock::now() >= heardToEnd && SDL_GetQueuedAudioSize(device) == 0; },
                deadline);
    }
    SDL_CloseAudioDevice(device);
}

}  // namespace platform
