/*
 * Builds three kinds of tuning message from a table of key frequencies. The bulk dump and the
 * single-note change send absolute pitches, which mtsPitchOfFrequency computes key by key, while
 * the scale/octave message sends offsets from equal temperament and does its own rounding and
 * clamping. A frequency that cannot be represented does not stop a message: a substitute is sent
 * and the key is listed in clampedKeys. The bytes between start and end stay below 0x80, as system
 * exclusive data must.
 */
#include "formats/midi_tuning.h"

#include <algorithm>
#include <cmath>

namespace formats {
namespace {

constexpr long double kA4Hz = 440.0L;
constexpr int kA4Note = 69;
constexpr int kKeyCount = 128;
constexpr Byte kSysExStart = 0xF0;
constexpr Byte kSysExEnd = 0xF7;
constexpr Byte kNonRealTime = 0x7E;
constexpr Byte kRealTime = 0x7F;
constexpr Byte kTuningStandard = 0x08;
constexpr Byte kBulkDump = 0x01;
constexpr Byte kSingleNoteChange = 0x02;
constexpr Byte kScaleOctave2Byte = 0x09;
constexpr std::size_t kNameLength = 16;
constexpr int kKeysPerSingleNoteMessage = 64;
constexpr int kOffsetCentre = 8192;  // 40 00: equal temperament
constexpr long double kOffsetStepsPerCent = 8192.0L / 100.0L;

constexpr MtsPitch kLowestPitch{0, 0, 0};
// The fraction 16382 splits into 7F and 7E, so this is 7F 7F 7E, one step below the reserved
// value.
constexpr MtsPitch kHighestPitch{127, 0x7F, kMtsHighestFraction & 0x7F};

Byte sevenBits(int value) {
    return static_cast<Byte>(std::clamp(value, 0, 127));
}

// The MIDI note number of hz in equal temperament, as a real number.
long double noteOfFrequency(long double hz) {
    // Twelve notes to a doubling: 440 Hz gives 69 and 880 Hz gives 81.
    return kA4Note + 12.0L * std::log2(hz / kA4Hz);
}

void appendPitch(Bytes& bytes, const MtsPitch& pitch) {
    bytes.push_back(pitch.semitone);
    bytes.push_back(pitch.fractionHigh);
    bytes.push_back(pitch.fractionLow);
}

}  // namespace

MtsConversion mtsPitchOfFrequency(long double hz) {
    if (!std::isfinite(hz) || !(hz > 0))
        return {kLowestPitch, true};
    const long double note = noteOfFrequency(hz);
    // Tested before the conversion to int below, so that a very high frequency never reaches the
    // cast.
    if (!(note < kKeyCount))
        return {kHighestPitch, true};
    // Below note 0 by less than half a step still rounds to note 0 exactly.
    if (note < -0.5L / kMtsFractionSteps)
        return {kLowestPitch, true};
    // A note a hair below 0 would otherwise floor to -1, which has no place in a byte.
    const long double below = std::max(note, 0.0L);
    int semitone = static_cast<int>(std::floor(below));
    // Note 69.5 gives 0.5 * 16384 = 8192 steps, sent as semitone 69 and fraction bytes 40 00.
    long steps = std::lround((below - semitone) * kMtsFractionSteps);
    if (steps == kMtsFractionSteps) {  // rounds up to the next semitone
        ++semitone;
        steps = 0;
    }
    // Must follow the carry, which can turn 127 into 128. The second test catches 16383 steps
    // above note 127, the reserved 7F 7F 7F.
    if (semitone > 127 || (semitone == 127 && steps > kMtsHighestFraction))
        return {kHighestPitch, true};
    return {{static_cast<Byte>(semitone), static_cast<Byte>(steps >> 7),
             static_cast<Byte>(steps & 0x7F)},
            false};
}

std::string mtsTuningName(std::string_view utf8Name) {
    std::string name;
    for (std::size_t i = 0; i < utf8Name.size();) {
        const auto b = static_cast<unsigned char>(utf8Name[i]);
        if (b < 0x80) {
            // Control characters and DEL become blanks, so the name holds printable characters
            // only.
            name += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : ' ';
            ++i;
            continue;
        }
        // A UTF-8 sequence: its length from the lead byte (a stray byte counts alone).
        std::size_t length = (b & 0xE0) == 0xC0   ? 2
                             : (b & 0xF0) == 0xE0 ? 3
                             : (b & 0xF8) == 0xF0 ? 4
                                                  : 1;
        // A sequence cut off by the end of the name would otherwise carry i past the end.
        length = std::min(length, utf8Name.size() - i);
        const std::string_view letter = utf8Name.substr(i, length);
        static constexpr std::pair<std::string_view, std::string_view> kSpelt[] = {
            {"\xC3\xA6", "ae"}, {"\xC3\xB8", "oe"}, {"\xC3\xA5", "aa"}, {"\xC3\x86", "Ae"},
            {"\xC3\x98", "Oe"}, {"\xC3\x85", "Aa"}, {"\xC3\xA9", "e"},  {"\xC3\xBC", "ue"},
            {"\xC3\xB6", "oe"}, {"\xC3\xA4", "ae"},
        };
        // One "?" stands for a whole unlisted sequence, whatever its number of bytes.
        std::string_view spelt = "?";
        for (const auto& [from, to] : kSpelt) {
            if (letter == from)
                spelt = to;
        }
        name += spelt;
        i += length;
    }
    // The length is cut after the spelling out, so a two-letter spelling at the limit can lose its
    // second letter.
    name.resize(kNameLength, ' ');
    return name;
}

MtsMessage mtsBulkTuningDump(const KeyFrequencies& keys, std::string_view name, int program,
                             Byte deviceId) {
    MtsMessage message;
    Bytes& bytes = message.bytes;
    bytes = {kSysExStart,     kNonRealTime, static_cast<Byte>(deviceId & 0x7F),
             kTuningStandard, kBulkDump,    sevenBits(program)};
    // The name is exactly 16 characters, which puts the first key's pitch at byte 22. With 128 * 3
    // pitch bytes, the checksum and the end byte, the dump is 408 bytes long.
    for (const char c : mtsTuningName(name))
        bytes.push_back(static_cast<Byte>(c));
    for (int key = 0; key < kKeyCount; ++key) {
        const MtsConversion conversion = mtsPitchOfFrequency(keys[key]);
        appendPitch(bytes, conversion.pitch);
        if (conversion.clamped)
            message.clampedKeys.push_back(key);
    }
    Byte checksum = 0;
    // Starts after F0 and runs before F7 is appended, so neither enters the checksum.
    for (std::size_t i = 1; i < bytes.size(); ++i)
        checksum ^= bytes[i];
    bytes.push_back(checksum & 0x7F);
    bytes.push_back(kSysExEnd);
    return message;
}

std::vector<MtsMessage> mtsSingleNoteTuningChange(const KeyFrequencies& keys, int program,
                                                  Byte deviceId) {
    std::array<int, kKeyCount> all{};
    for (int key = 0; key < kKeyCount; ++key)
        all[static_cast<std::size_t>(key)] = key;
    return mtsSingleNoteTuningChange(keys, all, program, deviceId);
}

std::vector<MtsMessage> mtsSingleNoteTuningChange(const KeyFrequencies& keys,
                                                  std::span<const int> which, int program,
                                                  Byte deviceId) {
    std::vector<MtsMessage> messages;
    std::vector<int> listed;
    // Filtered before the list is split, so that each message's count matches the entries it
    // holds. Duplicates are kept and sent again.
    for (const int key : which) {
        if (key >= 0 && key < kKeyCount)
            listed.push_back(key);
    }
    for (std::size_t first = 0; first < listed.size(); first += kKeysPerSingleNoteMessage) {
        // Seventy listed keys give one message of 64 and one of 6.
        const std::size_t count =
            std::min<std::size_t>(kKeysPerSingleNoteMessage, listed.size() - first);
        MtsMessage message;
        message.bytes = {kSysExStart,
                         kRealTime,
                         static_cast<Byte>(deviceId & 0x7F),
                         kTuningStandard,
                         kSingleNoteChange,
                         sevenBits(program),
                         static_cast<Byte>(count)};
        for (std::size_t i = first; i < first + count; ++i) {
            const int key = listed[i];
            const MtsConversion conversion =
                mtsPitchOfFrequency(keys[static_cast<std::size_t>(key)]);
            message.bytes.push_back(static_cast<Byte>(key));
            appendPitch(message.bytes, conversion.pitch);
            if (conversion.clamped)
                message.clampedKeys.push_back(key);
        }
        message.bytes.push_back(kSysExEnd);
        messages.push_back(std::move(message));
    }
    return messages;
}

MtsMessage mtsScaleOctaveTuning2Byte(const KeyFrequencies& keys, bool realTime,
                                     std::uint16_t channels, Byte deviceId) {
    MtsMessage message;
    Bytes& bytes = message.bytes;
    // The 16 channel bits go out highest first in groups of two, seven and seven: 0xFFFF becomes
    // 03 7F 7F.
    bytes = {kSysExStart,
             realTime ? kRealTime : kNonRealTime,
             static_cast<Byte>(deviceId & 0x7F),
             kTuningStandard,
             kScaleOctave2Byte,
             static_cast<Byte>((channels >> 14) & 0x03),
             static_cast<Byte>((channels >> 7) & 0x7F),
             static_cast<Byte>(channels & 0x7F)};
    constexpr int kC4 = 60;
    for (int key = kC4; key < kC4 + 12; ++key) {
        const long double hz = keys[key];
        // These starting values stand when the frequency is unusable: no offset is sent, and the
        // key is reported as clamped.
        long value = kOffsetCentre;
        bool clamped = true;
        if (std::isfinite(hz) && hz > 0) {
            // Key 60 tuned 10 cents high gives 819.2 steps, rounded to 819; with the centre added
            // that is 9011, sent as 46 33 in hexadecimal.
            const long double offsetCents = (noteOfFrequency(hz) - key) * 100.0L;
            const long double steps = std::round(offsetCents * kOffsetStepsPerCent) + kOffsetCentre;
            // Clamped while still floating point, so the conversion to long cannot overflow. An
            // offset of exactly +100 cents gives 16384 and counts as clamped, while -100 cents
            // gives 0 and does not.
            value = static_cast<long>(std::clamp(steps, 0.0L, 16383.0L));
            clamped = steps < 0 || steps > 16383;
        }
        if (clamped)
            message.clampedKeys.push_back(key);
        bytes.push_back(static_cast<Byte>(value >> 7));
        bytes.push_back(static_cast<Byte>(value & 0x7F));
    }
    bytes.push_back(kSysExEnd);
    return message;
}

}  // namespace formats
