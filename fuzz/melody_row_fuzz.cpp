// What the melody table makes of the texts of a note's row, on any texts and either separator:
// the times are those of a lenient whole-number reading written here on its own, and a time
// field is shown as "0" exactly when nothing at its very start could begin a number, otherwise as
// typed; the frequency is the converted number times 10 rounded half to even and divided by 10,
// computed here without the rounding functions, within a twentieth of a hertz of what was typed,
// 0 when it does not convert or is too large, and shown as stored; and normalising what the
// fields then show changes nothing (for frequencies the general format shows in full).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/number_text.h"
#include "sonavik/editor/melody_fields.h"

namespace {

using sonavik::editor::NoteRowTexts;

struct Reading {
    std::int32_t value = 0;
    bool reset = false;
};

int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// Spaces, a sign, "$", "x", "X", "0x" or "0X" for hexadecimal, then digits as long as the value
// stays within the signed 32-bit range. Nothing that could begin a number at the very start (or
// no text at all) resets the field.
Reading leniently(const std::string& text) {
    Reading r;
    const char first = text.empty() ? '\0' : text[0];
    r.reset = text.empty() || !(first == ' ' || first == '+' || first == '-' || first == '$' ||
                                first == 'x' || first == 'X' || (first >= '0' && first <= '9'));
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos)
        return r;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    int base = 10;
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    } else if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        base = 16;
        at += 1;
    }
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const int d = digitValue(text[at], base);
        if (d < 0 || magnitude * base + d > limit)
            break;
        magnitude = magnitude * base + d;
    }
    r.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return r;
}

// Times 10 in extended precision, to the nearest whole number with ties to the even one (by the
// fraction above the floor), divided by 10; nothing when that is beyond a double.
std::optional<double> toTenth(long double hz) {
    const long double times10 = hz * 10;
    const long double below = std::floor(times10);
    const long double fraction = times10 - below;  // exact: both lie within one unit
    long double whole = below;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(below, 2) != 0))
        whole = below + 1;
    const long double tenths = whole / 10;
    if (std::fabs(tenths) > std::numeric_limits<double>::max())
        return std::nullopt;
    return static_cast<double>(tenths);
}

// A text from a small alphabet of what numbers are made of, or any bytes.
std::string text(fuzz::Input& input) {
    static constexpr char kAlphabet[] = " +-0123456789abcdefxX$.,eE9";
    if (input.byte() % 4 == 0)
        return input.text(40);
    std::string s;
    for (std::size_t length = input.byte() % 24; length > 0 && !input.empty(); --length)
        s.push_back(kAlphabet[input.byte() % (sizeof kAlphabet - 1)]);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string separator = input.byte() % 2 ? "," : ".";
    NoteRowTexts typed;
    typed.start = text(input);
    typed.end = text(input);
    typed.frequency = text(input);
    const std::string what = "\"" + typed.frequency + "\" \"" + typed.start + "\" \"" + typed.end +
                             "\" with \"" + separator + "\"";

    const auto row = sonavik::editor::normaliseNoteRow(typed, separator);

    const Reading start = leniently(typed.start);
    const Reading end = leniently(typed.end);
    FUZZ_CHECK(row.startMs == start.value, what + ": start " + std::to_string(row.startMs));
    FUZZ_CHECK(row.endMs == end.value, what + ": end " + std::to_string(row.endMs));
    FUZZ_CHECK(row.texts.start == (start.reset ? "0" : typed.start), what + ": " + row.texts.start);
    FUZZ_CHECK(row.texts.end == (end.reset ? "0" : typed.end), what + ": " + row.texts.end);

    const std::optional<long double> typedHz = platform::parseReal(typed.frequency, separator);
    const std::optional<double> tenth = typedHz ? toTenth(*typedHz) : std::nullopt;
    const std::string stored = std::to_string(row.frequencyHz);
    FUZZ_CHECK(row.frequencyHz == tenth.value_or(0.0), what + ": " + stored);
    if (tenth)
        FUZZ_CHECK(std::fabs(row.frequencyHz - *typedHz) <=
                       0.05L * (1 + 0x1p-60L) + std::fabs(*typedHz) * 0x1p-52L,
                   what + ": " + stored);
    FUZZ_CHECK(row.texts.frequency == platform::formatGeneral(row.frequencyHz, separator),
               what + ": " + row.texts.frequency);

    // The window normalises the rows again whenever the note count changes.
    if (std::fabs(row.frequencyHz) < 1e13) {
        const auto again = sonavik::editor::normaliseNoteRow(row.texts, separator);
        FUZZ_CHECK(again.frequencyHz == row.frequencyHz && again.startMs == row.startMs &&
                       again.endMs == row.endMs,
                   what + ": normalised again, " + std::to_string(again.frequencyHz));
        FUZZ_CHECK(again.texts.frequency == row.texts.frequency &&
                       again.texts.start == row.texts.start && again.texts.end == row.texts.end,
                   what + ": normalised again, " + again.texts.frequency);
    }
    return 0;
}
