#pragma once

#include <SDL.h>

// SDL2, loaded into the program at its first sound instead of at start-up: the library and the
// thirty-odd sound, codec and display libraries it needs take several milliseconds to load,
// which the window's first paint would otherwise wait for.
namespace audio {

struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_TLSCleanup) TLSCleanup;
    // The microphone's (audio/sdl_capture.h).
    decltype(&SDL_GetNumAudioDevices) GetNumAudioDevices;
    decltype(&SDL_GetAudioDeviceName) GetAudioDeviceName;
    decltype(&SDL_DequeueAudio) DequeueAudio;
};

// The library, loaded by the first call (from any thread); nullptr when it or one of its
// functions cannot be found, which the players treat as SDL's audio failing to start.
const SdlLibrary* sdlLibrary();

// The loaded library, for a player whose audio has started (which loaded it).
inline const SdlLibrary& sdl() {
    return *sdlLibrary();
}

// Loads the library if need be and starts SDL's audio: false when either fails. SDL is told to
// leave SIGINT and SIGTERM alone first: a Qt program handles them itself.
bool startSdlAudio();

// The device buffer both players ask for: the largest power of two of frames whose period is at
// most 25 ms. A sound starts at the device's next buffer and ends inside one, padded with
// silence, so the buffer bounds the gap between two sounds (and the delay of a change to a held
// chord); 25 ms also keeps PulseAudio and PipeWire out of underruns.
Uint16 deviceBufferFrames(int sampleRate);

// What both players ask of a device: the images' own format, unsigned 8-bit mono, at sampleRate,
// in buffers of deviceBufferFrames.
SDL_AudioSpec deviceRequest(int sampleRate);

}  // namespace audio
