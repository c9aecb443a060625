/*
 * Converts between values and the text that stands for them after an equals sign. The readers are
 * strict: they return nothing unless the whole text is in the accepted form, so a caller never
 * gets half a value. unescaped undoes escaped, and thousandthsText writes the decimal notation
 * that plainThousandths reads.
 */
#include "formats/key_value.h"

#include <charconv>
#include <cstdlib>

namespace formats {

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a text ending in a lone backslash has
        // none.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::optional<int> plainInteger(std::string_view text) {
    const std::size_t digits = text.size() - (text.starts_with('-') ? 1 : 0);
    // "-" leaves no digits, and "05" and "-05" fall to the leading-zero tests, while "0" passes
    // because its length is one. Six digits at most cannot overflow a 32-bit int.
    if (digits == 0 || digits > 6 || text.starts_with("-0") || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error
    // and only the end test refuses it.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> plainThousandths(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > 7 || (whole.size() > 1 && whole[0] == '0') ||
        (point != std::string_view::npos && (decimals.empty() || decimals.size() > 3)))
        return std::nullopt;
    for (const std::string_view part : {whole, decimals}) {
        for (const char c : part) {
            if (c < '0' || c > '9')
                return std::nullopt;
        }
    }
    std::int32_t value = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), value);
    std::int32_t fraction = 0;
    // Missing decimals count as zeros: "1.5" gives 5, 50, 500, and the value becomes 1 * 1000 +
    // 500 = 1500.
    for (std::size_t i = 0; i < 3; ++i)
        fraction = fraction * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    value = value * 1000 + fraction;
    // Zero has no negative form here, so "-0" and "-0.000" are refused.
    if (negative && value == 0)
        return std::nullopt;
    return negative ? -value : value;
}

std::string thousandthsText(std::int32_t thousandths) {
    // Widened first, since the lowest 32-bit value has no positive counterpart in 32 bits. The
    // sign is taken from the argument, because -500 / 1000 is 0 and would lose it.
    const std::int64_t magnitude = std::llabs(std::int64_t{thousandths});
    std::string out = (thousandths < 0 ? "-" : "") + std::to_string(magnitude / 1000);
    // Adding 1000 keeps the leading zeros: 5 gives "1005" and then "005", whereas a bare "5" would
    // read as five tenths.
    std::string fraction = std::to_string(1000 + magnitude % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

}  // namespace formats
