#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "audio/sample_time.h"
#include "audio/sound_player.h"

// The WAV memory image that every sound of both programs is built into: RIFF/WAVE, 8-bit unsigned
// mono PCM, a 46-byte header (the 18-byte form of the format chunk) and one byte per sample.
namespace audio {

inline constexpr std::size_t kWavHeaderBytes = 46;
// Silence in the programs' own encoding (SDL's own silence for 8-bit audio is 128).
inline constexpr std::uint8_t kSilenceByte = 127;

// Number of samples of a sound of durationMs at sampleRate: msToSamples (durationMs * sampleRate
// div 1000, truncating; formed in 64 bits and clamped into the int32 range, so every input has a
// defined result, and a negative one stays negative for the caller to judge).
constexpr std::int32_t wavSampleCount(std::int32_t durationMs, std::int32_t sampleRate) {
    return msToSamples(durationMs, sampleRate);
}

// The byte stored for sample value v: the low 8 bits of Trunc(v) + 127. Silence (|v| < 1) is 127;
// values beyond -127 ... 128 wrap around rather than clip. NaN, infinities and values whose
// truncation does not fit a 64-bit integer give silence, 127.
std::uint8_t encodeSample(long double v);

// One sound, sized once at creation. Call appendSample exactly sampleCount times, in time order,
// then play once; play consumes the image and releases its memory when the sound has ended.
class WavImage {
  public:
    // Writes the header for sampleRate and sampleCount (a negative count is taken as 0).
    WavImage(std::int32_t sampleRate, std::int32_t sampleCount);

    WavImage(WavImage&&) noexcept = default;
    WavImage& operator=(WavImage&&) noexcept = default;
    WavImage(const WavImage&) = delete;
    WavImage& operator=(const WavImage&) = delete;

    // Encodes v and appends the byte. Samples beyond the count given at creation are ignored, so
    // the header always describes the bytes.
    void appendSample(long double v);

    // Appends samples already encoded (each byte as encodeSample gives it), in one go; as with
    // appendSample, bytes beyond the count given at creation are ignored.
    void appendEncoded(std::span<const std::uint8_t> encodedSamples);

    // Hands the complete image to the player, which returns when the sound has been heard, and
    // then releases the image.
    void play(SoundPlayer& player) &&;

    // The complete image's bytes, taken out of it (the image is left empty).
    std::vector<std::uint8_t> release() &&;

    std::int32_t sampleCount() const { return sampleCount_; }
    bool complete() const { return bytes_.size() == kWavHeaderBytes + std::size_t(sampleCount_); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    std::int32_t sampleCount_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace audio
