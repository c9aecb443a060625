#include "analysis/recording.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "formats/whole_file.h"

namespace analysis {
namespace {

// libsndfile reads through these from memory: a position within the bytes, never beyond them.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* data) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* data) {
    auto& file = *static_cast<MemoryFile*>(data);
    const auto size = static_cast<sf_count_t>(file.bytes.size());
    sf_count_t base = 0;
    switch (whence) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = file.position;
            break;
        case SEEK_END:
            base = size;
            break;
        default:
            return -1;
    }
    // Offsets come from the file's own fields: a sum past the type's range is refused, not
    // wrapped.
    if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) || base + offset < 0)
        return -1;
    file.position = std::min(base + offset, size);
    return file.position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* data) {
    auto& file = *static_cast<MemoryFile*>(data);
    const auto size = static_cast<sf_count_t>(file.bytes.size());
    if (count <= 0 || file.position >= size)
        return 0;
    const sf_count_t n = std::min(count, size - file.position);
    std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(n));
    file.position += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* data) {
    return static_cast<MemoryFile*>(data)->position;
}

struct CloseSoundFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The bits of one sample of the file's format, 0 where the format gives none (a compressed one).
int bitsOf(int format, bool& floatingPoint) {
    floatingPoint = false;
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
            return 8;
        case SF_FORMAT_PCM_16:
            return 16;
        case SF_FORMAT_PCM_24:
            return 24;
        case SF_FORMAT_PCM_32:
            return 32;
        case SF_FORMAT_FLOAT:
            floatingPoint = true;
            return 32;
        case SF_FORMAT_DOUBLE:
            floatingPoint = true;
            return 64;
        default:
            return 0;
    }
}

// Sonavik's own 8-bit sound (and its "Gem lyd som WAV"): silence is the byte 127, and a value v
// is stored as Trunc(v) + 127, so every byte b stands for the values of a step beside it, [b, b +
// 1) above silence and (b - 1, b] below. Read as the other 8-bit files are (b - 128) / 128, the
// truncation's bias follows the sign of the sound and lands on its harmonics, a good part of a step
// on every partial of a quiet note; the middle of each step has none. Such a sound is known by its
// silence: 127 is its most frequent byte.
void readAsTruncatedSteps(std::vector<float>& samples) {
    std::array<std::size_t, 256> counts{};
    for (float v : samples)
        ++counts[static_cast<std::size_t>(std::clamp(std::lround(v * 128.0f) + 128, 0L, 255L))];
    if (std::max_element(counts.begin(), counts.end()) - counts.begin() != 127)
        return;
    for (float& v : samples) {
        const long step = std::lround(v * 128.0f) + 1;  // the byte less 127
        const float middle = step > 0 ? step + 0.5f : step < 0 ? step - 0.5f : 0.0f;
        v = middle / 128.0f;
    }
}

}  // namespace

RecordingRead readRecordingBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxRecordingBytes)
        return RecordingFailure::kTooLarge;
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info = {};
    const std::unique_ptr<SNDFILE, CloseSoundFile> file(
        sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file)
        return RecordingFailure::kNotSound;
    if (info.channels < 1 || info.samplerate < 1 || info.samplerate > 768000)
        return RecordingFailure::kNotSound;
    if (info.frames <= 0)
        return RecordingFailure::kEmpty;
    if (static_cast<double>(info.frames) > kMaxRecordingSeconds * info.samplerate)
        return RecordingFailure::kTooLong;
    // Integer samples as -1 ... 1 whatever their width; float samples as they stand.
    sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);

    Recording recording;
    recording.sampleRate = info.samplerate;
    recording.channels = info.channels;
    recording.bitsPerSample = bitsOf(info.format, recording.floatingPoint);
    // The header's count may be a lie: never more room ahead than the bytes could hold.
    recording.samples.reserve(std::min(static_cast<std::size_t>(info.frames), bytes.size()));
    // A block of frames at a time, mixed down as it comes.
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) *
                             static_cast<std::size_t>(info.channels));
    const float share = 1.0f / static_cast<float>(info.channels);
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), kBlockFrames);
        if (got <= 0)
            break;
        for (sf_count_t frame = 0; frame < got; ++frame) {
            float sum = 0.0f;
            for (int c = 0; c < info.channels; ++c) {
                const float v = block[static_cast<std::size_t>(frame * info.channels + c)];
                if (!std::isfinite(v))
                    return RecordingFailure::kBadSamples;
                sum += v;
            }
            recording.samples.push_back(sum * share);
        }
        if (static_cast<double>(recording.samples.size()) > kMaxRecordingSeconds * info.samplerate)
            return RecordingFailure::kTooLong;
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR && recording.samples.empty())
        return RecordingFailure::kBadSamples;
    if (recording.samples.empty())
        return RecordingFailure::kEmpty;
    if (recording.channels == 1 && recording.bitsPerSample == 8 && !recording.floatingPoint &&
        (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
        readAsTruncatedSteps(recording.samples);
    return recording;
}

RecordingRead readRecordingFile(const std::string& path) {
    auto read = formats::readRegularFile(path, kMaxRecordingBytes);
    if (const auto* failure = std::get_if<formats::FileFailure>(&read)) {
        switch (failure->problem) {
            case formats::FileProblem::kMissing:
            case formats::FileProblem::kNoFolder:
                return RecordingFailure::kMissing;
            case formats::FileProblem::kNoRights:
                return RecordingFailure::kNoRights;
            case formats::FileProblem::kNotRegular:
            case formats::FileProblem::kFolderInTheWay:
                return RecordingFailure::kNotRegular;
            case formats::FileProblem::kTooLarge:
                return RecordingFailure::kTooLarge;
            default:
                return RecordingFailure::kOther;
        }
    }
    const std::string& bytes = std::get<std::string>(read);
    return readRecordingBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace analysis
