/*
 * Turns a field whose text did not convert into a sentence for the user, naming the field and
 * quoting what was typed. fieldError() decides in a fixed order: blank text first, then
 * whole-number fields, then real-number fields, whose wording depends on the decimal separator.
 * The conversion's own reason is not at hand, so outOfRangeSide() infers from the spelling whether
 * a whole number was too large or too small. No state is kept between calls.
 */
#include "sonavik/editor/field_messages.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace sonavik::editor {
namespace {

bool isBlank(char c) {
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would otherwise be -61 and count
    // as blank. Control characters count as blank along with the space.
    return static_cast<unsigned char>(c) <= 32;
}

// Returns a view into the caller's text, which must outlive it.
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
    // One sign at most, and only before the prefix: "-$10" passes, while "$-10" and "--5" fail at
    // the digit check.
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
    // A sign or prefix with nothing after it, such as "-" or "0x", is not a number.
    if (text.empty())
        return 0;
    for (char c : text) {
        if (hex ? !isHexDigit(c) : !(c >= '0' && c <= '9'))
            return 0;
    }
    // The size is never checked, so "12" would give 1 as well; the answer holds only for text
    // already refused. "3000000000" gives 1, "-3000000000" gives -1 and "12a" gives 0.
    return negative ? -1 : 1;
}

platform::Message fieldName(const FieldError& error) {
    const std::vector<platform::Message> note{platform::literal(std::to_string(error.index))};
    switch (error.field) {
        case Field::noteFrequency:
            return platform::phrase(HS_TEXT("sonavik::core", "Frekvensen for tone %1"), note);
        case Field::noteStart:
            return platform::phrase(HS_TEXT("sonavik::core", "Starttiden for tone %1"), note);
        case Field::noteEnd:
            return platform::phrase(HS_TEXT("sonavik::core", "Sluttiden for tone %1"), note);
        case Field::envTime:
            // For envelope fields the index selects the name instead of being printed; anything
            // but 1 and 2 is called the release time.
            switch (error.index) {
                case 1:
                    return platform::phrase(HS_TEXT("sonavik::core", "Attack-tiden"));
                case 2:
                    return platform::phrase(HS_TEXT("sonavik::core", "Decay-tiden"));
                default:
                    return platform::phrase(HS_TEXT("sonavik::core", "Release-tiden"));
            }
        case Field::envLevel:
            return error.index == 1
                       ? platform::phrase(HS_TEXT("sonavik::core", "Sustain-niveauet"))
                       : platform::phrase(HS_TEXT("sonavik::core", "Toppen over sustain-niveauet"));
        case Field::modFrequency:
            return platform::phrase(HS_TEXT("sonavik::core", "Modulationsfrekvensen"));
        case Field::modDepth:
            return platform::phrase(HS_TEXT("sonavik::core", "Modulationsdybden"));
    }
    // Reached only by a field value that none of the cases lists.
    return platform::phrase(HS_TEXT("sonavik::core", "Feltet"));
}

// What was typed, in quotes: at most its first kQuotedCharacters characters, then "…", so that a
// long paste does not widen the message box beyond the screen.
constexpr std::size_t kQuotedCharacters = 24;

// Counts characters but cuts at byte positions, so a multi-byte character is never split. The cut
// comes only when a 25th character begins: 24 times "æ", 48 bytes, is quoted whole.
std::string quoted(const std::string& text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters) {
        if (characters == kQuotedCharacters)
            return "\"" + text.substr(0, end) + "…\"";
        // One character of UTF-8: a lead byte and its continuation bytes.
        ++end;
        // Continuation bytes have the form 10xxxxxx: in "æ", 0xC3 0xA6, the second byte masked
        // with 0xC0 gives 0x80. The step before this loop always moves on, so malformed text still
        // comes to an end.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return "\"" + text + "\"";
}

}  // namespace

platform::Message fieldError(const FieldError& error, std::string_view decimalSeparator) {
    using platform::literal;
    using platform::phrase;
    // Tested first, since the later sentences would quote an empty or invisible text.
    if (trimmed(error.text).empty()) {
        return phrase(
            error.expectsInteger()
                ? HS_TEXT("sonavik::core", "%1 skal være et helt tal, men feltet er tomt.")
                : HS_TEXT("sonavik::core", "%1 skal være et tal, men feltet er tomt."),
            {fieldName(error)});
    }
    const platform::Message quote = literal(quoted(error.text));
    if (error.expectsInteger()) {
        // 0 means not written as a whole number, and falls through to the sentence about an
        // invalid one.
        if (const int side = outOfRangeSide(error.text)) {
            return phrase(
                side > 0 ? HS_TEXT("sonavik::core",
                                   "%1 skal være et helt tal fra %2 til %3: %4 er for "
                                   "stort.")
                         : HS_TEXT("sonavik::core",
                                   "%1 skal være et helt tal fra %2 til %3: %4 er for "
                                   "lille."),
                {fieldName(error),
                 literal(std::to_string(std::numeric_limits<std::int32_t>::min())),
                 literal(std::to_string(std::numeric_limits<std::int32_t>::max())), quote});
        }
        return phrase(
            HS_TEXT("sonavik::core", "%1 skal være et helt tal: %2 er ikke et gyldigt heltal."),
            {fieldName(error), quote});
    }
    // In "0%45" the placeholder is %4 and the 5 is a digit of the example, so a comma gives "0,5";
    // translations must keep the two together. %3 is the word for a comma, and any other separator
    // stands for itself.
    if (decimalSeparator != ".") {
        const std::string separator(decimalSeparator);
        return phrase(
            HS_TEXT("sonavik::core",
                    "%1 skal være et tal: %2 er ikke et gyldigt tal. Decimaltal skrives "
                    "med punktum eller %3, fx 0.5 eller 0%45."),
            {fieldName(error), quote,
             separator == "," ? phrase(HS_TEXT("sonavik::core", "komma")) : literal(separator),
             literal(separator)});
    }
    // Here the user's separator is the point itself, so a single way of writing decimals is
    // mentioned.
    return phrase(HS_TEXT("sonavik::core",
                          "%1 skal være et tal: %2 er ikke et gyldigt tal. Decimaltal skrives med "
                          "punktum, fx 0.5."),
                  {fieldName(error), quote});
}

std::string fieldErrorMessage(const FieldError& error, std::string_view decimalSeparator) {
    return platform::danish(fieldError(error, decimalSeparator));
}

}  // namespace sonavik::editor
