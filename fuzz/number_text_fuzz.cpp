// The strict whole-number and real conversions and the partial whole-number reading: whatever the
// text, a conversion either fails or gives a value whose general-format text converts back to the
// same value, and no text with "inf", "nan", a hexadecimal float or digit grouping is accepted.
#include <cmath>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/number_text.h"

namespace {

// The separators a window can pass: the regional ones, one of several bytes among them. (Never
// an empty one, with which "9" and "04" would write 9.04 as "904".)
constexpr std::string_view kSeparators[] = {",", ".", "\xc2\xb7", "\xd9\xab"};

// What a real the conversion accepted may contain: blanks, signs, digits, an exponent mark and
// the separators. No letter that could spell "inf", "nan" or a hexadecimal float.
bool onlyRealCharacters(std::string_view text, std::string_view separator) {
    for (char c : text) {
        const bool plain = (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == 'e' ||
                           c == 'E' || c == '.';
        if (!plain && separator.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// Digit grouping: a blank between two non-blanks, or more than one separator.
bool grouped(std::string_view text, std::string_view separator) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first != std::string_view::npos &&
        text.substr(first, last - first + 1).find(' ') != std::string_view::npos)
        return true;
    int separators = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(separator)) {
            ++separators;
            at += separator.size();
        } else {
            separators += text[at] == '.';
            ++at;
        }
    }
    return separators > 1;
}

// The general format's text of a value converts back, and the value it gives is written alike.
void checkRoundTrip(long double value, std::string_view separator) {
    if (!std::isfinite(value))
        return;
    const std::string text = platform::formatGeneral(value, separator);
    FUZZ_CHECK(text != "-0", text);
    const std::optional<long double> back = platform::parseReal(text, separator);
    FUZZ_CHECK(back.has_value(), "\"" + text + "\" does not convert back");
    FUZZ_CHECK(platform::formatGeneral(*back, separator) == text,
               "\"" + text + "\" converts to a value written as \"" +
                   platform::formatGeneral(*back, separator) + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view separator = kSeparators[input.byte() % std::size(kSeparators)];
    checkRoundTrip(input.real<long double>(), separator);
    checkRoundTrip(input.real<double>(), separator);
    const std::string text = input.rest();

    const std::optional<std::int32_t> whole = platform::parseInteger(text);
    if (whole) {
        const std::string written = platform::formatGeneral(*whole, separator);
        FUZZ_CHECK(platform::parseInteger(written) == whole, text + " -> " + written);
        // The lenient reading agrees wherever the strict conversion accepts.
        FUZZ_CHECK(platform::readLeadingInteger(text).value == *whole, text);
    }

    const std::optional<long double> real = platform::parseReal(text, separator);
    if (real) {
        FUZZ_CHECK(std::isfinite(*real), text);
        FUZZ_CHECK(onlyRealCharacters(text, separator), "accepted \"" + text + "\"");
        FUZZ_CHECK(!grouped(text, separator), "accepted the grouping of \"" + text + "\"");
        checkRoundTrip(*real, separator);
    }

    const platform::PartialInteger partial = platform::readLeadingInteger(text);
    if (partial.failedAtFirstCharacter)
        FUZZ_CHECK(partial.value == 0, text);
    return 0;
}
