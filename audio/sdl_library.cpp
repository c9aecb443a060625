#include "audio/sdl_library.h"

#include <dlfcn.h>

#include <cstdint>

namespace audio {
namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

bool load(SdlLibrary& sdl) {
    // The library the programs are built against, by its run-time name.
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    // Stays loaded: SDL's threads and handlers may outlive any one player.
    return resolve(handle, "SDL_SetHint", sdl.SetHint) &&
           resolve(handle, "SDL_InitSubSystem", sdl.InitSubSystem) &&
           resolve(handle, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
           resolve(handle, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
           resolve(handle, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
           resolve(handle, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
           resolve(handle, "SDL_GetAudioDeviceStatus", sdl.GetAudioDeviceStatus) &&
           resolve(handle, "SDL_QueueAudio", sdl.QueueAudio) &&
           resolve(handle, "SDL_GetQueuedAudioSize", sdl.GetQueuedAudioSize) &&
           resolve(handle, "SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
           resolve(handle, "SDL_LockAudioDevice", sdl.LockAudioDevice) &&
           resolve(handle, "SDL_UnlockAudioDevice", sdl.UnlockAudioDevice) &&
           resolve(handle, "SDL_TLSCleanup", sdl.TLSCleanup);
}

}  // namespace

const SdlLibrary* sdlLibrary() {
    static SdlLibrary sdl{};
    static const bool loaded = load(sdl);
    return loaded ? &sdl : nullptr;
}

Uint16 deviceBufferFrames(int sampleRate) {
    constexpr int kLongestBufferMs = 25;
    Uint32 frames = 1;
    while (frames < 32768 &&
           std::int64_t{frames} * 2 * 1000 <= std::int64_t{sampleRate} * kLongestBufferMs)
        frames *= 2;
    return static_cast<Uint16>(frames);
}

}  // namespace audio
