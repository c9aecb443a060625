#include "sonavik/editor/field_messages.h"

#include <cstdint>
#include <limits>

namespace sonavik::editor {
namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Text written as a whole number (sign, decimal digits, or hexadecimal ones after "$", "0x" or
// "0X") that the conversion refused can only have been out of the range: -1 below it, +1 above
// it, 0 if it is not written as a whole number at all.
int outOfRangeSide(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (text.starts_with('$')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        hex = true;
        text.remove_prefix(2);
    }
    if (text.empty())
        return 0;
    for (char c : text) {
        if (hex ? !isHexDigit(c) : !(c >= '0' && c <= '9'))
            return 0;
    }
    return negative ? -1 : 1;
}

std::string fieldName(const FieldError& error) {
    const std::string note = std::to_string(error.index);
    switch (error.field) {
        case Field::noteFrequency:
            return "Frekvensen for tone " + note;
        case Field::noteStart:
            return "Starttiden for tone " + note;
        case Field::noteEnd:
            return "Sluttiden for tone " + note;
        case Field::envTime:
            switch (error.index) {
                case 1:
                    return "Attack-tiden";
                case 2:
                    return "Decay-tiden";
                default:
                    return "Release-tiden";
            }
        case Field::envLevel:
            return error.index == 1 ? "Sustain-niveauet" : "Toppen over sustain-niveauet";
        case Field::modFrequency:
            return "Modulationsfrekvensen";
        case Field::modDepth:
            return "Modulationsdybden";
    }
    return "Feltet";
}

// What was typed, in quotes: at most its first kQuotedCharacters characters, then "…", so that a
// long paste does not widen the message box beyond the screen.
constexpr std::size_t kQuotedCharacters = 24;

std::string quoted(const std::string& text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters) {
        if (characters == kQuotedCharacters)
            return "\"" + text.substr(0, end) + "…\"";
        // One character of UTF-8: a lead byte and its continuation bytes.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return "\"" + text + "\"";
}

}  // namespace

std::string fieldErrorMessage(const FieldError& error, std::string_view decimalSeparator) {
    if (trimmed(error.text).empty()) {
        return fieldName(error) +
               (error.expectsInteger() ? " skal være et helt tal" : " skal være et tal") +
               ", men feltet er tomt.";
    }
    const std::string quote = quoted(error.text);
    if (error.expectsInteger()) {
        if (const int side = outOfRangeSide(error.text)) {
            return fieldName(error) + " skal være et helt tal fra " +
                   std::to_string(std::numeric_limits<std::int32_t>::min()) + " til " +
                   std::to_string(std::numeric_limits<std::int32_t>::max()) + ": " + quote +
                   (side > 0 ? " er for stort." : " er for lille.");
        }
        return fieldName(error) + " skal være et helt tal: " + quote +
               " er ikke et gyldigt heltal.";
    }
    std::string message =
        fieldName(error) + " skal være et tal: " + quote + " er ikke et gyldigt tal.";
    if (decimalSeparator != ".") {
        message += " Decimaltal skrives med punktum eller " +
                   std::string(decimalSeparator == "," ? "komma" : decimalSeparator) +
                   ", fx 0.5 eller 0" + std::string(decimalSeparator) + "5.";
    } else {
        message += " Decimaltal skrives med punktum, fx 0.5.";
    }
    return message;
}

}  // namespace sonavik::editor
