#include "sonavik/editor/field_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sonavik::Field;
using sonavik::FieldError;

// Every field by its name, an integer field and a real one, with the point and with other
// separators: the pupil reads which field, what it must hold and the text exactly as typed.
TEST(FieldMessagesTest, NamesTheFieldWhatItMustHoldAndTheTextAsTyped) {
    const std::string real = " skal være et tal: ";
    const std::string point = " Decimaltal skrives med punktum, fx 0.5.";
    const std::string comma = " Decimaltal skrives med punktum eller komma, fx 0.5 eller 0,5.";
    const struct {
        FieldError error;
        const char* separator;
        std::string message;
    } cases[] = {
        {{Field::noteStart, 1, "12a"},
         ".",
         "Starttiden for tone 1 skal være et helt tal: \"12a\" er ikke et gyldigt heltal."},
        {{Field::noteEnd, 20, ""},
         ",",
         "Sluttiden for tone 20 skal være et helt tal, men feltet er tomt."},
        {{Field::envTime, 1, "x"},
         ".",
         "Attack-tiden skal være et helt tal: \"x\" er ikke et gyldigt heltal."},
        {{Field::envTime, 2, "x"},
         ".",
         "Decay-tiden skal være et helt tal: \"x\" er ikke et gyldigt heltal."},
        {{Field::envTime, 3, "x"},
         ".",
         "Release-tiden skal være et helt tal: \"x\" er ikke et gyldigt heltal."},
        // An integer field says nothing of decimals, whatever the separator.
        {{Field::envLevel, 1, "3,5"},
         ",",
         "Sustain-niveauet skal være et helt tal: \"3,5\" er ikke et gyldigt heltal."},
        {{Field::envLevel, 2, "-"},
         ".",
         "Toppen over sustain-niveauet skal være et helt tal: \"-\" er ikke et gyldigt heltal."},
        {{Field::noteFrequency, 7, "4oo"},
         ".",
         "Frekvensen for tone 7" + real + "\"4oo\" er ikke et gyldigt tal." + point},
        {{Field::noteFrequency, 7, "4oo"},
         ",",
         "Frekvensen for tone 7" + real + "\"4oo\" er ikke et gyldigt tal." + comma},
        {{Field::modFrequency, 0, "fem"},
         ",",
         "Modulationsfrekvensen" + real + "\"fem\" er ikke et gyldigt tal." + comma},
        // A separator other than the comma is named as itself.
        {{Field::modDepth, 0, "0;5"},
         "\u066B",
         "Modulationsdybden" + real + "\"0;5\" er ikke et gyldigt tal." +
             " Decimaltal skrives med punktum eller \u066B, fx 0.5 eller 0\u066B5."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sonavik::editor::fieldErrorMessage(c.error, c.separator), c.message)
            << "field " << static_cast<int>(c.error.field) << " index " << c.error.index
            << " separator " << c.separator;
    }
}

}  // namespace
