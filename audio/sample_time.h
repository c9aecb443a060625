#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace audio {

// A time in ms as a number of samples at sampleRate (samples per second): timeMs * sampleRate
// div 1000, truncated toward zero. This one formula sizes every WAV image and places every note
// boundary. The product is formed in 64 bits, where every pair of int32 inputs fits exactly, and
// the quotient is clamped into the int32 range, so every input has a defined result; a negative
// time (or rate) gives a negative result, which the caller judges.
constexpr std::int32_t msToSamples(std::int32_t timeMs, std::int32_t sampleRate) {
    const std::int64_t samples = std::int64_t{timeMs} * sampleRate / 1000;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(samples, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace audio
