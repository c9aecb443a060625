#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/message.h"

// Sonavik's instrument file (.sonavik): everything the pupil sets in the window, as typed, in a
// versioned UTF-8 text format of one "key=value" line per field (docs/file-formats.md describes
// it field by field).
namespace formats {

inline constexpr int kSonavikFileVersion = 1;
inline constexpr int kSonavikPartials = 10;
inline constexpr int kSonavikNotes = 20;
// No instrument file comes near this size; a larger file is refused before it is read.
inline constexpr std::size_t kSonavikFileMaxBytes = 1024 * 1024;
// The longest text a field may hold, in characters as the window's fields count them (UTF-16
// code units: a character beyond U+FFFF counts two), so that whatever the window can hold saves
// and opens again, and whatever opens fits the window whole: the spectrum line (datafelt) takes
// 662, every other text field 32.
inline constexpr std::size_t kSonavikDataLineMaxChars = 662;
inline constexpr std::size_t kSonavikTextFieldMaxChars = 32;

// The length of a UTF-8 text in those characters. Precondition: text is valid UTF-8.
std::size_t fieldCharacters(std::string_view text);

struct SonavikNote {
    std::string frequency;  // the three fields of a melody row, as typed
    std::string start;
    std::string end;
    bool operator==(const SonavikNote&) const = default;
};

struct SonavikInstrument {
    // Slider positions, -100 ... 100 (the value a slider stands for is minus its position), of
    // partial 1 ... 10 (index 0 ... 9).
    std::array<int, kSonavikPartials> sinePositions{};
    std::array<int, kSonavikPartials> cosinePositions{};
    std::string dataLine;                  // the text of datafelt
    std::array<std::string, 3> envTimes;   // attack, decay, release field texts (ms)
    std::array<std::string, 2> envLevels;  // the two level field texts
    int noteCount = 1;                     // 1 ... 20
    std::array<SonavikNote, kSonavikNotes> notes;
    std::string modFrequency;  // the vibrato fields, as typed
    std::string modDepth;
    int fmMode = 2;          // 1 constant, 2 swelling vibrato
    int sampleRate = 11025;  // 11025, 22050 or 44100
    int volume = 100;        // percent, 50 ... 800
    bool operator==(const SonavikInstrument&) const = default;
};

// What made a file unreadable: the line (1-based; 0 when the file as a whole is at fault) and
// what is wrong there, in Danish (message) and as the window puts it in the user's language
// (reason, whose Danish the message is).
struct SonavikFileError {
    SonavikFileError() = default;
    SonavikFileError(int atLine, std::string danish, platform::Message why = {})
        : line(atLine), message(std::move(danish)), reason(std::move(why)) {}

    int line = 0;
    std::string message;
    platform::Message reason;
    bool operator==(const SonavikFileError& other) const {
        return line == other.line && message == other.message;
    }
};

// The file's text for the instrument. Texts are written with \\, \n, \r and \t escaped, so a
// field's text is one line whatever it holds. Precondition: the numbers are in their ranges and
// the texts valid UTF-8 within their fields' lengths (kSonavikDataLineMaxChars,
// kSonavikTextFieldMaxChars).
std::string writeSonavikFile(const SonavikInstrument& instrument);

// Reads a file's bytes: the instrument, or what is wrong and where. Every field must be present
// once; unknown fields, other versions, values out of range, texts longer than their fields take,
// bytes that are not UTF-8 and files over kSonavikFileMaxBytes are refused.
std::variant<SonavikInstrument, SonavikFileError> readSonavikFile(std::string_view bytes);

}  // namespace formats
