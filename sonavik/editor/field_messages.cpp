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

}  // namespace

std::string fieldErrorMessage(const FieldError& error, std::string_view decimalSeparator) {
    const std::string quoted = "\"" + error.text + "\"";
    if (error.expectsInteger()) {
        return fieldName(error) + " skal være et helt tal: " + quoted +
               " er ikke et gyldigt heltal.";
    }
    std::string message =
        fieldName(error) + " skal være et tal: " + quoted + " er ikke et gyldigt tal.";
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
