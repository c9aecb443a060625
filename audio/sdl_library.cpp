/*
 * Binds SDL2 at run time: the first request opens the shared library and looks its functions up by
 * name into one static table, which later requests share. Starting the audio goes through that
 * table, while the buffer size and device request are plain arithmetic that needs no library.
 */
#include "audio/sdl_library.h"

#include <dlfcn.h>

#include <cstdint>

namespace audio {
namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
    // The cast takes its type from the table's field, so the compiler cannot notice a name paired
    // with the wrong field.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

bool load(SdlLibrary& library) {
    // The library the programs are built against, by its run-time name.
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    // Stays loaded: SDL's threads and handlers may outlive any one player.
    return resolve(handle, "SDL_SetHint", library.SetHint) &&
           resolve(handle, "SDL_InitSubSystem", library.InitSubSystem) &&
           resolve(handle, "SDL_QuitSubSystem", library.QuitSubSystem) &&
           resolve(handle, "SDL_OpenAudioDevice", library.OpenAudioDevice) &&
           resolve(handle, "SDL_CloseAudioDevice", library.CloseAudioDevice) &&
           resolve(handle, "SDL_PauseAudioDevice", library.PauseAudioDevice) &&
           resolve(handle, "SDL_GetAudioDeviceStatus", library.GetAudioDeviceStatus) &&
           resolve(handle, "SDL_QueueAudio", library.QueueAudio) &&
           resolve(handle, "SDL_GetQueuedAudioSize", library.GetQueuedAudioSize) &&
           resolve(handle, "SDL_ClearQueuedAudio", library.ClearQueuedAudio) &&
           resolve(handle, "SDL_LockAudioDevice", library.LockAudioDevice) &&
           resolve(handle, "SDL_UnlockAudioDevice", library.UnlockAudioDevice) &&
           resolve(handle, "SDL_TLSCleanup", library.TLSCleanup) &&
           resolve(handle, "SDL_GetNumAudioDevices", library.GetNumAudioDevices) &&
           resolve(handle, "SDL_GetAudioDeviceName", library.GetAudioDeviceName) &&
           resolve(handle, "SDL_DequeueAudio", library.DequeueAudio);
}

}  // namespace

const SdlLibrary* sdlLibrary() {
    static SdlLibrary library{};
    // Runs once, with concurrent first callers waiting for it; a failure is kept too, so loading
    // is not retried.
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

bool startSdlAudio() {
    if (!sdlLibrary())
        return false;
    sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL counts successful starts, so each needs its own QuitSubSystem.
    return sdl().InitSubSystem(SDL_INIT_AUDIO) == 0;
}

Uint16 deviceBufferFrames(int sampleRate) {
    constexpr int kLongestBufferMs = 25;
    Uint32 frames = 1;
    // Tests whether the doubled buffer still fits: at 44100, 512 grows to 1024 (23.2 ms), but 2048
    // would exceed 25 ms. The cap keeps the result within Uint16; a rate of zero or less gives 1.
    while (frames < 32768 &&
           std::int64_t{frames} * 2 * 1000 <= std::int64_t{sampleRate} * kLongestBufferMs)
        frames *= 2;
    return static_cast<Uint16>(frames);
}

SDL_AudioSpec deviceRequest(int sampleRate) {
    // Zeroing leaves the callback null, which selects SDL's queue functions.
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = deviceBufferFrames(sampleRate);
    return want;
}

}  // namespace audio
