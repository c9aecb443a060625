#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The MIDI Tuning Standard's messages as bytes: a tuning of all 128 keys for synthesizers and
// digital pianos. Each key's pitch is given as the equal-tempered MIDI note at or below it (A4 =
// note 69 = 440 Hz) and a 14-bit fraction of the semitone above it (100/16384 cent, about 0.0061
// cent; the nearest fraction is sent, so a key is at most half of that off).
namespace formats {

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;

// The frequency of each MIDI key 0 ... 127, in Hz.
using KeyFrequencies = std::array<long double, 128>;

inline constexpr Byte kMtsAllDevices = 0x7F;  // the device ID every receiver answers to
inline constexpr int kMtsFractionSteps = 16384;
// The highest pitch the frequency data can hold: 7F 7F 7F is reserved for "no change".
inline constexpr int kMtsHighestFraction = kMtsFractionSteps - 2;

// One key's frequency data: the semitone, then the fraction's upper and lower seven bits.
struct MtsPitch {
    Byte semitone = 0;
    Byte fractionHigh = 0;
    Byte fractionLow = 0;
    bool operator==(const MtsPitch&) const = default;
};

struct MtsConversion {
    MtsPitch pitch;
    // The frequency lay outside what the data can hold (below MIDI note 0, at or above the
    // highest value, or not a positive finite number) and the nearest end was taken.
    bool clamped = false;
};

// The frequency data nearest to hz. A fraction that rounds up to a whole semitone is carried into
// the next semitone; the result is never the reserved 7F 7F 7F.
MtsConversion mtsPitchOfFrequency(long double hz);

// A message and the keys (0 ... 127) whose pitch had to be clamped in it.
struct MtsMessage {
    Bytes bytes;
    std::vector<int> clampedKeys;
};

// The non-real-time bulk tuning dump of all 128 keys as tuning program (0 ... 127), with a name of
// 16 ASCII characters (mtsTuningName) and the checksum: the exclusive-or of every byte after F0
// up to the last frequency byte, in seven bits.
MtsMessage mtsBulkTuningDump(const KeyFrequencies& keys, std::string_view name, int program,
                             Byte deviceId = kMtsAllDevices);

// The real-time single-note tuning change of all 128 keys as tuning program (0 ... 127): two
// messages of 64 keys each (one message counts its changes in seven bits), keys 0 ... 63 first.
std::vector<MtsMessage> mtsSingleNoteTuningChange(const KeyFrequencies& keys, int program,
                                                  Byte deviceId = kMtsAllDevices);
// The same change for the listed keys only (each 0 ... 127, in the order given; others are left
// out), in messages of at most 64 keys; none for an empty list.
std::vector<MtsMessage> mtsSingleNoteTuningChange(const KeyFrequencies& keys,
                                                  std::span<const int> which, int program,
                                                  Byte deviceId = kMtsAllDevices);

// The scale/octave tuning in its 2-byte form: each pitch class's offset from equal temperament
// (keys 60 ... 71 give C ... H), 00 00 = -100 cents, 40 00 = 0, 7F 7F = +100 cents, in steps of
// 100/8192 cent; for the MIDI channels whose bits (channel 1 = bit 0 ... channel 16 = bit 15) are
// set, real-time or not. clampedKeys names the keys 60 ... 71 whose offset was out of range.
MtsMessage mtsScaleOctaveTuning2Byte(const KeyFrequencies& keys, bool realTime,
                                     std::uint16_t channels = 0xFFFF,
                                     Byte deviceId = kMtsAllDevices);

// A name as the bulk dump holds it: 16 printable ASCII characters, Danish letters spelt out
// (æ ae, ø oe, å aa), other characters as "?", cut or filled with blanks.
std::string mtsTuningName(std::string_view utf8Name);

}  // namespace formats
