#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/message.h"

// Scala's scale file (.scl) and keyboard mapping file (.kbm), as far as a tuning of twelve
// notes per octave needs them: Harmoval's tunings out to other programs and back.
namespace formats {

// A scale file larger than this is not a twelve-note scale and is refused unread.
inline constexpr std::size_t kScalaFileMaxBytes = 64 * 1024;

// One pitch of a scale: its size in cents above the first note (1/1), and the line it stood on.
struct ScalaPitch {
    long double cents = 0;
    int line = 0;
};

struct ScalaScale {
    std::string description;
    int countLine = 0;                // the line of the number of notes
    std::vector<ScalaPitch> pitches;  // the notes after 1/1, the period last
};

// What made a scale unreadable: the line (1-based; 0 for the file as a whole) and what is wrong,
// in Danish (message) and as the window puts it in the user's language (reason, whose Danish the
// message is).
struct ScalaError {
    ScalaError() = default;
    ScalaError(int atLine, std::string danish, platform::Message why = {})
        : line(atLine), message(std::move(danish)), reason(std::move(why)) {}

    int line = 0;
    std::string message;
    platform::Message reason;
    bool operator==(const ScalaError& other) const {
        return line == other.line && message == other.message;
    }
};

// Reads a .scl file as the format defines it: lines beginning with "!" are comments; the first
// other line is the description (it may be empty), the next the number of notes, then one pitch
// per line: cents when it has a decimal point, else a ratio n/d or a whole number n; text after
// the number is ignored, also where it follows at once ("100.0c"). Lines end in LF, CRLF or CR;
// each is UTF-8 where it is valid UTF-8 and Latin-1 otherwise (the description comes out as
// UTF-8 either way); a UTF-8 byte-order mark before any line up to the description is skipped. A
// number with a decimal comma ("90,225") is refused with a message of its own.
std::variant<ScalaScale, ScalaError> readScalaScale(std::string_view bytes);

// The description line as a scale file can hold it: one line (line breaks become blanks) that
// does not begin with "!" (which would make it a comment), so it reads back as written.
std::string scalaDescriptionLine(std::string_view description);

// The eleven notes C# ... H of a twelve-note tuning, in cents above C, with the octave 2/1 last:
// the .scl text named fileName (for its opening comment, on one line) with the description line.
// Numbers are written with a decimal point whatever the locale, as the format has them.
std::string writeScalaScale(std::string_view fileName, std::string_view description,
                            const std::array<long double, 11>& cents);

// The matching .kbm: the twelve notes mapped in order onto every key, middle C (MIDI note 60)
// as the first note at referenceHz, the octave as the formal octave.
std::string writeScalaKeyboardMapping(std::string_view fileName, long double referenceHz);

// A scale of twelve notes per octave with the octave 2/1 last, as the cents of its eleven notes
// above the first; or what is wrong (the count, the period), naming the line.
std::variant<std::array<long double, 11>, ScalaError> twelveNoteCents(const ScalaScale& scale);

// The eleven notes of a twelve-note scale as hand-tuning positions: steps of 1/20 cent below
// equal temperament (note k = 1 ... 11 at k x 100 - position / 20 cents), each the nearest step
// and within -maxSteps ... maxSteps; or the line of the first note outside that range.
std::variant<std::array<int, 11>, ScalaError> stepsBelowEqualTemperament(const ScalaScale& scale,
                                                                         int maxSteps);

}  // namespace formats
