#include "platform/sdl_player.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "audio/wav_reader.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The longest device buffer. A sound starts at the device's next buffer and ends inside one,
// padded with silence, so the buffer bounds the gap between two sounds; 25 ms also keeps
// PulseAudio and PipeWire out of underruns.
constexpr int kLongestBufferMs = 25;
// Silence that follows the last sound before the device closes.
constexpr auto kSilenceBeforeClose = std::chrono::milliseconds(100);
// Slack on top of a sound's duration before a wait gives up on a stuck device.
constexpr auto kDeadlineSlack = std::chrono::seconds(3);
// How often a wait looks at the queue; it adds up to this much to the gap between sounds.
constexpr auto kPollInterval = std::chrono::milliseconds(1);

// The largest power of two of frames whose period is at most kLongestBufferMs.
Uint16 deviceBufferFrames(int sampleRate) {
    Uint32 frames = 1;
    while (frames < 32768 &&
           std::int64_t{frames} * 2 * 1000 <= std::int64_t{sampleRate} * kLongestBufferMs)
        frames *= 2;
    return static_cast<Uint16>(frames);
}

Clock::duration framesToDuration(std::uint64_t frames, int sampleRate) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / sampleRate));
}

}  // namespace

SdlPlayer::SdlPlayer(std::chrono::milliseconds idleClose) : idleClose_(idleClose) {}

SdlPlayer::~SdlPlayer() {
    if (closer_.joinable()) {
        closer_.request_stop();
        closer_.join();
    }
    const std::lock_guard lock(mutex_);
    if (device_ != 0)
        closeDevice(true);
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

bool SdlPlayer::openDevice(int sampleRate) {
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = deviceBufferFrames(sampleRate);
    SDL_AudioSpec have{};
    // No changes allowed: the device plays the image's own format, SDL converts where needed.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0)
        return false;
    deviceRate_ = sampleRate;
    deviceBufferBytes_ = have.samples ? have.samples : want.samples;
    deviceSilence_ = have.silence;
    lastSound_ = Clock::now();
    if (!closer_.joinable())
        closer_ = std::jthread([this](std::stop_token stop) { closeWhenIdle(std::move(stop)); });
    return true;
}

void SdlPlayer::closeDevice(bool afterSound) {
    const auto silenceSoFar = Clock::now() - lastSound_;
    if (afterSound && silenceSoFar < kSilenceBeforeClose &&
        SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING) {
        const auto missing = kSilenceBeforeClose - silenceSoFar;
        const auto frames = static_cast<std::size_t>(
            std::chrono::duration<double>(missing).count() * deviceRate_ + 1);
        const std::vector<std::uint8_t> silence(frames, deviceSilence_);
        if (SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size())) == 0) {
            // Once the queue is empty the device holds at most a buffer of that silence.
            const auto deadline = Clock::now() + missing + kDeadlineSlack;
            while (SDL_GetQueuedAudioSize(device_) > 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(kPollInterval);
        }
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    deviceRate_ = 0;
}

void SdlPlayer::waitUntil(Clock::time_point when) {
    while (Clock::now() < when) {
        if (waitHook_)
            waitHook_();
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool SdlPlayer::waitUntilHeard(std::uint32_t device, std::uint32_t byteCount, int sampleRate,
                               std::uint32_t bufferBytes) {
    const auto deadline =
        Clock::now() + framesToDuration(byteCount + bufferBytes, sampleRate) + kDeadlineSlack;
    Uint32 queuedBefore = SDL_GetQueuedAudioSize(device);
    for (;;) {
        if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_PLAYING)
            return false;
        const Uint32 queued = SDL_GetQueuedAudioSize(device);
        if (queued == 0) {
            // The device has just taken the last bytes, at the start of its buffer; the rest of
            // that buffer is silence, so the sound ends when those bytes have played.
            const Uint32 lastTaken = queuedBefore == 0 ? 0 : (queuedBefore - 1) % bufferBytes + 1;
            waitUntil(Clock::now() + framesToDuration(lastTaken, sampleRate));
            return true;
        }
        queuedBefore = queued;
        if (Clock::now() >= deadline)
            return false;
        if (waitHook_)
            waitHook_();
        std::this_thread::sleep_for(kPollInterval);
    }
}

void SdlPlayer::play(std::span<const std::uint8_t> wavImage) {
    audio::WavPcm8Mono pcm;
    if (!audio::readWavPcm8Mono(wavImage, pcm) || pcm.samples.empty())
        return;

    std::unique_lock lock(mutex_);
    if (!ensureAudioStarted())
        return;
    if (device_ != 0 && deviceRate_ != pcm.sampleRate)
        closeDevice(true);
    if (device_ == 0 && !openDevice(pcm.sampleRate)) {
        // Start afresh next time: a device may have appeared by then.
        if (playing_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioStarted_ = false;
        }
        return;
    }
    const std::uint32_t device = device_;
    const std::uint32_t bufferBytes = deviceBufferBytes_;
    const auto byteCount = static_cast<Uint32>(pcm.samples.size());
    if (SDL_QueueAudio(device, pcm.samples.data(), byteCount) != 0) {
        closeDevice(false);
        return;
    }
    // A new device starts paused: it then begins with the sound, not with a buffer of silence.
    SDL_PauseAudioDevice(device, 0);
    ++playing_;
    wake_.notify_all();

    // The closing thread leaves a device alone while a sound plays on it, so the wait needs no
    // lock, and a wait hook may even start another sound.
    lock.unlock();
    soundDevice_ = device;
    soundBytes_ = byteCount;
    soundBufferBytes_ = bufferBytes;
    const bool heard = waitUntilHeard(device, byteCount, pcm.sampleRate, bufferBytes);
    soundDevice_ = 0;
    lock.lock();

    --playing_;
    lastSound_ = Clock::now();
    if (!heard && device_ == device)
        closeDevice(false);
    wake_.notify_all();
}

std::optional<std::int64_t> SdlPlayer::playedSamples() const {
    if (soundDevice_ == 0)
        return std::nullopt;
    const std::int64_t left =
        std::int64_t{SDL_GetQueuedAudioSize(soundDevice_)} + soundBufferBytes_;
    return std::clamp<std::int64_t>(std::int64_t{soundBytes_} - left, 0, soundBytes_);
}

void SdlPlayer::closeWhenIdle(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (device_ == 0 || playing_ > 0) {
            wake_.wait(lock, stop, [&] { return device_ != 0 && playing_ == 0; });
            continue;
        }
        const auto closeAt = lastSound_ + idleClose_;
        if (Clock::now() >= closeAt) {
            closeDevice(true);
            continue;
        }
        wake_.wait_until(lock, stop, closeAt, [&] { return playing_ > 0 || device_ == 0; });
    }
}

}  // namespace platform
