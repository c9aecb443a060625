/*
 * Walks the chunks of a WAV image from byte 12 on, takes the rate from the format chunk, and stops
 * at the first data chunk with a span into the caller's bytes. Unknown chunks are skipped by their
 * declared length. Declared lengths are checked against the bytes present before anything is read
 * through them.
 */
#include "audio/wav_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace audio {
namespace {

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Compares exactly four bytes, so both the id and the image must have that many from this
// position.
bool hasId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
    return std::memcmp(bytes.data() + at, id.data(), 4) == 0;
}

}  // namespace

bool readWavPcm8Mono(std::span<const std::uint8_t> image, WavPcm8Mono& out) {
    if (image.size() < 12 || !hasId(image, 0, "RIFF") || !hasId(image, 8, "WAVE"))
        return false;
    bool haveFormat = false;
    std::size_t at = 12;
    // Guarantees a readable id and length word, and keeps the subtraction for available from
    // wrapping.
    while (at + 8 <= image.size()) {
        const std::uint32_t chunkSize = readU32(image, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = image.size() - body;
        if (hasId(image, at, "fmt ")) {
            // Both the declared and the present size must cover the 16 bytes read below; an
            // 18-byte record passes too.
            if (chunkSize < 16 || available < 16)
                return false;
            const bool pcm8Mono = readU16(image, body) == 1 && readU16(image, body + 2) == 1 &&
                                  readU16(image, body + 14) == 8;
            const std::uint32_t rate = readU32(image, body + 4);
            if (!pcm8Mono || rate == 0 || rate > 384000)
                return false;
            out.sampleRate = static_cast<std::int32_t>(rate);
            haveFormat = true;
        } else if (hasId(image, at, "data")) {
            // Samples are refused until a format chunk has been accepted, so their rate is known
            // when they are handed out.
            if (!haveFormat)
                return false;
            // A data chunk declaring 3 bytes with 1 present gives a span of 1; an empty one still
            // counts as success.
            out.samples = image.subspan(body, std::min<std::size_t>(chunkSize, available));
            return true;
        }
        // RIFF chunks are padded to an even length.
        const std::size_t next = body + std::size_t{chunkSize} + (chunkSize & 1u);
        // Where size_t has 32 bits, a huge chunk length can wrap the sum; without this check the
        // walk could go backwards and never end.
        if (next <= at)
            return false;
        at = next;
    }
    return false;
}

}  // namespace audio
