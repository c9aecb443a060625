#include "sonavik/editor/field_messages.h"

namespace sonavik::editor {
namespace {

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
    const std::string quote = quoted(error.text);
    if (error.expectsInteger()) {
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
