#include "platform/number_text.h"

#include <locale.h>  // newlocale
#include <stdlib.h>  // strtold_l

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform {
namespace {

constexpr int kSignificantDigits = 15;
// Fixed notation holds at most this many digits before the point ...
constexpr int kMaxFixedExponent = kSignificantDigits - 1;
// ... and is used down to 0.00001 = 1E-5.
constexpr int kMinFixedExponent = -5;

bool isBlank(char c) {
    return c == ' ';
}
bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Accumulates digits into a magnitude that may reach 2^31 (the magnitude of INT32_MIN).
// Returns false when the next digit would leave that range.
bool accumulate(std::int64_t& magnitude, int base, int digit) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    const std::int64_t next = magnitude * base + digit;
    if (next > kLimit)
        return false;
    magnitude = next;
    return true;
}

bool fitsInt32(std::int64_t magnitude, bool negative) {
    return negative ? magnitude <= (std::int64_t{1} << 31)
                    : magnitude <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::string formatGeneral(long double value, std::string_view decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";  // also for -0

    // Scientific form with 15 significant digits: "d.ddddddddddddddE[+-]xx", correctly rounded.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePos)) {
        if (isDecimalDigit(c))
            digits.push_back(c);
    }
    int exponent = 0;
    std::from_chars(scientific.data() + ePos + 1 + (scientific[ePos + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent > kMaxFixedExponent || exponent < kMinFixedExponent) {
        text += digits[0];
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const std::size_t wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        text += digits;
        text.append(wholeDigits - digits.size(), '0');
        return text;
    }
    text += digits.substr(0, wholeDigits);
    text += decimalSeparator;
    text += digits.substr(wholeDigits);
    return text;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        const int digit = base == 16 ? hexDigitValue(c) : (isDecimalDigit(c) ? c - '0' : -1);
        if (digit < 0 || !accumulate(magnitude, base, digit))
            return std::nullopt;
    }
    if (!fitsInt32(magnitude, negative))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<long double> parseReal(std::string_view text, std::string_view decimalSeparator) {
    text = trimBlanks(text);
    // Rebuild the number in the one form from_chars reads: [-]digits[.digits][e[-]digits].
    std::string normalized;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-')
            normalized.push_back('-');
        text.remove_prefix(1);
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    while (!text.empty()) {
        if (isDecimalDigit(text.front())) {
            normalized.push_back(text.front());
            ++mantissaDigits;
            text.remove_prefix(1);
        } else if (!seenSeparator && !decimalSeparator.empty() &&
                   text.starts_with(decimalSeparator)) {
            seenSeparator = true;
            normalized.push_back('.');
            text.remove_prefix(decimalSeparator.size());
        } else if (!seenSeparator && text.front() == '.') {
            seenSeparator = true;
            normalized.push_back('.');
            text.remove_prefix(1);
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (!text.empty()) {
        if (text.front() != 'e' && text.front() != 'E')
            return std::nullopt;
        normalized.push_back('e');
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            if (text.front() == '-')
                normalized.push_back('-');
            text.remove_prefix(1);
        }
        if (text.empty())
            return std::nullopt;
        for (char c : text) {
            if (!isDecimalDigit(c))
                return std::nullopt;
            normalized.push_back(c);
        }
    }
    long double value = 0;
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
        // from_chars reports an underflow as out of range too, and leaves the value alone; but a
        // value below the smallest normal one is still a finite number (formatGeneral writes
        // LDBL_MIN / 4 as "8.40525785778023E-4933"), so it converts to the nearest representable
        // value, as strtold rounds it: a subnormal, or 0 below the smallest of those. The text is
        // already in strtold's C-locale form; an overflow gives an infinity and stays rejected.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
        value = strtold_l(normalized.c_str(), nullptr, cLocale);
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    }
    // Overflows are reported, not clamped: "1e5000" is not a number a field can hold.
    if (result.ec != std::errc{} || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

PartialInteger readLeadingInteger(std::string_view text) {
    if (text.empty())
        return {0, true};
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        pos += 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        pos += 2;
    }
    std::int64_t magnitude = 0;
    std::size_t digitsRead = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        const int digit = base == 16 ? hexDigitValue(c) : (isDecimalDigit(c) ? c - '0' : -1);
        if (digit < 0)
            break;
        std::int64_t next = magnitude;
        if (!accumulate(next, base, digit) || !fitsInt32(next, negative))
            break;
        magnitude = next;
        ++digitsRead;
    }
    // No number at all and the first unread character is the text's first: nothing was
    // recognisable, so the field is reset. A lone sign or prefix keeps its text.
    const bool failedAtFirst = digitsRead == 0 && pos == 0;
    return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), failedAtFirst};
}

}  // namespace platform
