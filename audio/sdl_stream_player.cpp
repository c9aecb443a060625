/*
 * Streams endless sound by letting SDL's audio thread pull each buffer from a source. start opens
 * a paused device, notes its buffer size and rate for latency, then unpauses it; stop closes it. A
 * nonzero device_ marks the running state, and update holds the device lock to keep changes apart
 * from callbacks.
 */
#include "audio/sdl_stream_player.h"

#include "audio/sdl_library.h"

namespace audio {

SdlStreamPlayer::~SdlStreamPlayer() {
    stop();
    if (audioStarted_)
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlStreamPlayer::start(int sampleRate, SampleSource& source) {
    stop();
    if (sampleRate <= 0)
        return false;
    if (!audioStarted_) {
        if (!startSdlAudio())
            return false;
        audioStarted_ = true;
    }
    // Set before the device is unpaused, because callback uses source_ without a null check.
    source_ = &source;
    SDL_AudioSpec want = deviceRequest(sampleRate);
    want.callback = &SdlStreamPlayer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        source_ = nullptr;
        return false;
    }
    bufferFrames_ = have.samples ? have.samples : want.samples;
    sampleRate_ = have.freq > 0 ? have.freq : sampleRate;
    sdl().PauseAudioDevice(device_, 0);
    return true;
}

void SdlStreamPlayer::stop() {
    if (device_ == 0)
        return;
    // Waits for a callback under way.
    sdl().CloseAudioDevice(device_);
    device_ = 0;
    // Cleared only after the close, when no callback can still read it.
    source_ = nullptr;
}

void SdlStreamPlayer::update(const std::function<void()>& change) {
    if (device_ == 0) {
        change();
        return;
    }
    sdl().LockAudioDevice(device_);
    change();
    sdl().UnlockAudioDevice(device_);
}

std::chrono::milliseconds SdlStreamPlayer::latency() const {
    if (device_ == 0 || sampleRate_ <= 0)
        return std::chrono::milliseconds(0);
    // The division rounds down, so 1 ms is added: 256 frames at 11025 Hz give 46 + 1 = 47 ms.
    return std::chrono::milliseconds(2 * 1000 * std::int64_t{bufferFrames_} / sampleRate_ + 1);
}

void SdlStreamPlayer::callback(void* self, std::uint8_t* stream, int length) {
    auto* player = static_cast<SdlStreamPlayer*>(self);
    if (length <= 0)
        return;
    player->source_->fill(std::span<std::uint8_t>(stream, static_cast<std::size_t>(length)));
}

}  // namespace audio
