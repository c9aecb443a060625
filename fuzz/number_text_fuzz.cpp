// The strict whole-number and real conversions and the partial whole-number reading: whatever the
// text, a conversion either fails or gives a value whose general-format text converts back to the
// same value, and no text with "inf", "nan", a hexadecimal float or digit grouping is accepted.
// Each is also held against a conversion of its own: the C library's strtold and strtoll under the
// C locale on the text rewritten into their form, accepting exactly the texts of the grammar the
// conversions promise and giving the same values; and the general format's 15 significant digits
// against printf's correctly rounded "%.14Le".
#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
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

locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The text with the separator written as ".", when it is a real of the promised grammar: blanks,
// a sign, digits with at most one point (one digit at least), an exponent with its own sign and
// digits, blanks. No value otherwise.
std::optional<std::string> asCReal(std::string_view text, std::string_view separator) {
    std::string c;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(separator)) {
            c.push_back('.');
            at += separator.size();
        } else {
            c.push_back(text[at++]);
        }
    }
    const std::string_view t = trimmed(c);
    std::size_t at = 0;
    if (at < t.size() && (t[at] == '+' || t[at] == '-'))
        ++at;
    int digits = 0, points = 0;
    for (; at < t.size() && (isDigit(t[at]) || t[at] == '.'); ++at)
        (t[at] == '.' ? points : digits) += 1;
    if (digits == 0 || points > 1)
        return std::nullopt;
    if (at < t.size()) {
        if (t[at] != 'e' && t[at] != 'E')
            return std::nullopt;
        ++at;
        if (at < t.size() && (t[at] == '+' || t[at] == '-'))
            ++at;
        const std::size_t exponentStart = at;
        for (; at < t.size() && isDigit(t[at]); ++at) {
        }
        if (at == exponentStart || at != t.size())
            return std::nullopt;
    }
    return std::string(t);
}

// The strict real conversion against strtold: accepted exactly when the text is of the grammar and
// its value finite, with strtold's value.
void checkRealAgainstStrtold(const std::string& text, std::string_view separator,
                             const std::optional<long double>& real) {
    const std::optional<std::string> c = asCReal(text, separator);
    std::optional<long double> expected;
    if (c) {
        const long double value = strtold_l(c->c_str(), nullptr, cLocale());
        if (std::isfinite(value))
            expected = value;
    }
    FUZZ_CHECK(real.has_value() == expected.has_value(), "strtold disagrees on \"" + text + "\"");
    if (real)
        FUZZ_CHECK(*real == *expected || (*real == 0 && *expected == 0),
                   "strtold gives another value for \"" + text + "\"");
}

// The strict whole-number conversion against strtoll: blanks, a sign, then decimal digits or
// hexadecimal ones after "$", "0x" or "0X", blanks, and a value in the int32 range.
void checkIntegerAgainstStrtoll(const std::string& text, const std::optional<std::int32_t>& whole) {
    std::string_view t = trimmed(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    if (t.starts_with("$")) {
        base = 16;
        t.remove_prefix(1);
    } else if (t.starts_with("0x") || t.starts_with("0X")) {
        base = 16;
        t.remove_prefix(2);
    }
    bool digits = !t.empty();
    for (char ch : t)
        digits =
            digits && (base == 10 ? isDigit(ch) : std::isxdigit(static_cast<unsigned char>(ch)));
    std::optional<std::int32_t> expected;
    if (digits) {
        errno = 0;
        const std::string magnitudeText(t);
        const long long magnitude = strtoll_l(magnitudeText.c_str(), nullptr, base, cLocale());
        const long long value = negative ? -magnitude : magnitude;
        if (errno == 0 && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
            expected = static_cast<std::int32_t>(value);
    }
    FUZZ_CHECK(whole == expected, "strtoll disagrees on \"" + text + "\"");
}

// The general format's digits are the value's 15 significant digits as printf rounds them: the
// text and printf's "%.14Le" are the same number.
void checkFifteenDigits(long double value, const std::string& text, std::string_view separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    const std::optional<std::string> c = asCReal(text, separator);
    FUZZ_CHECK(c.has_value(), text);
    const long double written = strtold_l(c->c_str(), nullptr, cLocale());
    const long double rounded = strtold_l(buffer, nullptr, cLocale());
    FUZZ_CHECK(written == rounded, "\"" + text + "\" is not " + buffer);
}

// The general format's text of a value converts back, and the value it gives is written alike.
void checkRoundTrip(long double value, std::string_view separator) {
    if (!std::isfinite(value))
        return;
    const std::string text = platform::formatGeneral(value, separator);
    checkFifteenDigits(value, text, separator);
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
    checkIntegerAgainstStrtoll(text, whole);
    if (whole) {
        const std::string written = platform::formatGeneral(*whole, separator);
        FUZZ_CHECK(platform::parseInteger(written) == whole, text + " -> " + written);
        // The lenient reading agrees wherever the strict conversion accepts.
        FUZZ_CHECK(platform::readLeadingInteger(text).value == *whole, text);
    }

    const std::optional<long double> real = platform::parseReal(text, separator);
    checkRealAgainstStrtold(text, separator, real);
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
