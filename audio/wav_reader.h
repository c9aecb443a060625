#pragma once

#include <cstdint>
#include <span>

// Reading back the WAV memory images that wav_image.h builds: the player needs their rate and
// their sample bytes, and the tests check what the renderers wrote.
namespace audio {

// The format part of a WAV memory image of 8-bit unsigned mono PCM. samples points into the
// image that was read and lives only as long as it does.
struct WavPcm8Mono {
    std::int32_t sampleRate = 0;
    std::span<const std::uint8_t> samples;
};

// Reads the header of an 8-bit mono PCM WAV image: "RIFF"/"WAVE", a "fmt " chunk of format 1,
// one channel, 8 bits per sample, a rate of 1 ... 384000, and a "data" chunk after it. Returns
// false for anything else (out is then unspecified). The sample span is cut back to the bytes that
// are really present.
bool readWavPcm8Mono(std::span<const std::uint8_t> wavImage, WavPcm8Mono& out);

}  // namespace audio
