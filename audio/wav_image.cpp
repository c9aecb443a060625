/*
 * Builds a WAV image in one byte vector: the constructor writes the whole header from the promised
 * sample count, and the append methods then fill in the bytes up to that count. Because the sizes
 * are written first and not patched later, the image matches its header only once complete() is
 * true. Playing or releasing ends its use by giving up the bytes.
 */
#include "audio/wav_image.h"

#include <algorithm>
#include <string_view>

#include "platform/rounding.h"

namespace audio {
namespace {

constexpr std::uint32_t kFormatChunkBytes = 18;  // the PCM record plus a zero extra-size word
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 8;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

void putId(std::vector<std::uint8_t>& out, std::string_view id) {
    out.insert(out.end(), id.begin(), id.end());
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::uint8_t encodeSample(long double v) {
    // This test must come before the conversion, because converting a value that does not fit the
    // integer type is undefined.
    if (!platform::truncFitsInt64(v))
        return kSilenceByte;
    // Unsigned arithmetic keeps "+ 127" defined at the top of the range; only the low byte counts.
    const auto whole = static_cast<std::uint64_t>(platform::truncTowardZero(v));
    // For -1.5 the truncation is -1, which as unsigned is 2^64 - 1; adding 127 wraps to 126.
    return static_cast<std::uint8_t>(whole + kSilenceByte);
}

WavImage::WavImage(std::int32_t sampleRate, std::int32_t sampleCount)
    : sampleCount_(std::max<std::int32_t>(sampleCount, 0)) {
    // Uses the clamped member, not the parameter: a negative count converted to unsigned would
    // become a huge length.
    const auto n = static_cast<std::uint32_t>(sampleCount_);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    // Reserving header and samples together lets the later appends run without reallocating.
    bytes_.reserve(kWavHeaderBytes + n);
    putId(bytes_, "RIFF");
    // "WAVE" + "fmt " + length word + format record + "data" + length word + samples.
    putU32(bytes_, 4 + 4 + 4 + kFormatChunkBytes + 4 + 4 + n);
    putId(bytes_, "WAVE");
    putId(bytes_, "fmt ");
    putU32(bytes_, kFormatChunkBytes);
    putU16(bytes_, kFormatPcm);
    putU16(bytes_, kChannels);
    putU32(bytes_, rate);
    putU32(bytes_, kBlockAlign * rate);
    putU16(bytes_, kBlockAlign);
    putU16(bytes_, kBitsPerSample);
    // The extra-size word, which brings the format record from 16 to 18 bytes.
    putU16(bytes_, 0);
    putId(bytes_, "data");
    putU32(bytes_, n);
}

void WavImage::appendSample(long double v) {
    if (complete())
        return;
    bytes_.push_back(encodeSample(v));
}

void WavImage::appendEncoded(std::span<const std::uint8_t> encodedSamples) {
    // The appends never go past the promised total, so this subtraction cannot wrap. With a count
    // of 6 and two samples stored it gives 52 - 48 = 4.
    const std::size_t room = kWavHeaderBytes + std::size_t(sampleCount_) - bytes_.size();
    const std::size_t count = std::min(room, encodedSamples.size());
    bytes_.insert(bytes_.end(), encodedSamples.begin(),
                  encodedSamples.begin() + static_cast<std::ptrdiff_t>(count));
}

void WavImage::play(SoundPlayer& player) && {
    player.play(bytes_);
    // Swapping with an empty temporary frees the memory, whereas clear() would keep the capacity.
    // It has to wait until the player has returned, as the player is given these very bytes.
    std::vector<std::uint8_t>().swap(bytes_);
    sampleCount_ = 0;
}

std::vector<std::uint8_t> WavImage::release() && {
    sampleCount_ = 0;
    // A member is not moved implicitly on return, so without std::move the whole image would be
    // copied.
    return std::move(bytes_);
}

}  // namespace audio
