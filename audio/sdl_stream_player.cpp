#include "audio/sdl_stream_player.h"

#include <mutex>
#include <thread>

#include "audio/sdl_library.h"

namespace audio {

struct SdlStreamPlayer::Device {
    std::mutex mutex;
    SampleSource* source = nullptr;
    int wantedRate = 0;
    std::uint16_t wantedFrames = 0;
    // Under mutex:
    bool opening = true;   // the thread has not finished opening
    bool givenUp = false;  // stop() came first: the thread closes what it opens
    bool audioUp = false;  // the thread started SDL's audio, to be quit with the device
    SDL_AudioDeviceID id = 0;
    std::uint32_t bufferFrames = 0;
    int sampleRate = 0;

    static void callback(void* self, std::uint8_t* stream, int length) {
        auto* device = static_cast<Device*>(self);
        if (length > 0)
            device->source->fill(std::span<std::uint8_t>(stream, static_cast<std::size_t>(length)));
    }

    // On the opening thread: may block for as long as the system takes.
    void open() {
        const bool audio = startSdlAudio();
        SDL_AudioDeviceID opened = 0;
        SDL_AudioSpec have{};
        if (audio) {
            SDL_AudioSpec want = deviceRequest(wantedRate);
            if (wantedFrames != 0)
                want.samples = wantedFrames;
            want.callback = &Device::callback;
            want.userdata = this;
            // Opened paused: the source is not asked until the device is known here.
            opened = sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
            bufferFrames = have.samples ? have.samples : want.samples;
        }
        bool kept = false;
        {
            const std::lock_guard lock(mutex);
            opening = false;
            audioUp = audio;
            if (!givenUp && opened != 0) {
                id = opened;
                sampleRate = have.freq > 0 ? have.freq : wantedRate;
                sdl().PauseAudioDevice(id, 0);
                kept = true;
            }
        }
        if (!kept) {
            // Given up, or no device: what was opened goes again.
            if (opened != 0)
                sdl().CloseAudioDevice(opened);
            const std::lock_guard lock(mutex);
            if (audioUp) {
                sdl().QuitSubSystem(SDL_INIT_AUDIO);
                audioUp = false;
            }
        }
        // SDL keeps its error text per thread, and frees it by itself only for its own threads.
        if (sdlLibrary())
            sdl().TLSCleanup();
    }
};

SdlStreamPlayer::~SdlStreamPlayer() {
    stop();
}

bool SdlStreamPlayer::start(int sampleRate, SampleSource& source) {
    stop();
    if (sampleRate <= 0)
        return false;
    device_ = std::make_shared<Device>();
    device_->source = &source;
    device_->wantedRate = sampleRate;
    device_->wantedFrames = bufferFrames_;
    // The thread keeps the device alive while it may still be stuck in SDL.
    std::thread([device = device_] { device->open(); }).detach();
    return true;
}

void SdlStreamPlayer::stop() {
    if (!device_)
        return;
    SDL_AudioDeviceID id = 0;
    bool quit = false;
    {
        const std::lock_guard lock(device_->mutex);
        device_->givenUp = true;
        id = device_->id;
        device_->id = 0;
        // An opening still under way quits SDL's audio itself.
        quit = !device_->opening && device_->audioUp;
        device_->audioUp = false;
    }
    // Waits for a callback under way.
    if (id != 0)
        sdl().CloseAudioDevice(id);
    if (quit)
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
    device_.reset();
}

bool SdlStreamPlayer::running() const {
    if (!device_)
        return false;
    const std::lock_guard lock(device_->mutex);
    return device_->id != 0;
}

bool SdlStreamPlayer::opening() const {
    if (!device_)
        return false;
    const std::lock_guard lock(device_->mutex);
    return device_->opening;
}

void SdlStreamPlayer::update(const std::function<void()>& change) {
    if (!device_) {
        change();
        return;
    }
    // Held across the change, so the device cannot start asking the source meanwhile.
    const std::lock_guard lock(device_->mutex);
    if (device_->id == 0) {
        change();
        return;
    }
    sdl().LockAudioDevice(device_->id);
    change();
    sdl().UnlockAudioDevice(device_->id);
}

std::chrono::milliseconds SdlStreamPlayer::latency() const {
    if (!device_)
        return std::chrono::milliseconds(0);
    const std::lock_guard lock(device_->mutex);
    if (device_->id == 0 || device_->sampleRate <= 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(
        2 * 1000 * std::int64_t{device_->bufferFrames} / device_->sampleRate + 1);
}

}  // namespace audio
