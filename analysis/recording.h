#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

// A recording as the analysis reads it: one channel of samples at their own rate, from a sound
// file of any format libsndfile reads (WAV, FLAC, Ogg Vorbis and Opus, AIFF, ...), whatever its
// rate, its channels and its sample format (8 to 32 bits, float). No Qt: the windows put the
// failures into words.
namespace analysis {

// A sound file may be at most this large on disk, and its sound at most this long: a pupil's
// recording of one note lasts seconds, and the reader holds the whole sound in memory.
inline constexpr std::size_t kMaxRecordingBytes = 100u * 1024u * 1024u;
inline constexpr double kMaxRecordingSeconds = 600.0;

struct Recording {
    int sampleRate = 0;          // samples per second, 1 ... 768000
    int channels = 0;            // of the file; the samples are their mean
    int bitsPerSample = 0;       // of the file's samples; 32 for float, 0 where it has none
    bool floatingPoint = false;  // the file's samples are floating-point numbers
    // The channels mixed down to one: full scale is -1 ... 1 (an integer format's most negative
    // value is -1); a float file's may lie beyond.
    std::vector<float> samples;
};

// Why a recording could not be read, as far as the pupil can act on it.
enum class RecordingFailure {
    kMissing,     // no file of that name
    kNoRights,    // no permission to read it
    kNotRegular,  // a folder, a device or a pipe, not a file
    kTooLarge,    // larger than kMaxRecordingBytes
    kTooLong,     // its sound lasts longer than kMaxRecordingSeconds
    kNotSound,    // not a sound file of a format the reader knows, or broken
    kEmpty,       // a sound file without a single sample
    kBadSamples,  // samples that are not numbers (NaN or infinite), or a truncated file
    kOther,       // any other failure of the system
};

using RecordingRead = std::variant<Recording, RecordingFailure>;

// The sound file at path (the system's bytes). The file is read whole first, without blocking
// and only if it is a regular file of at most kMaxRecordingBytes.
RecordingRead readRecordingFile(const std::string& path);

// The sound file held in bytes (the reader never reads past them).
RecordingRead readRecordingBytes(std::span<const std::uint8_t> bytes);

}  // namespace analysis
