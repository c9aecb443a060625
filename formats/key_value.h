#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The pieces the programs' own text formats share: one "key=value" line per field, texts with
// their line ends and backslashes escaped so that any text stays one line, and whole numbers
// written plainly.
namespace formats {

// The text with \\, \n, \r and \t escaped.
std::string escaped(std::string_view text);
// The text of an escaped value, or nothing when an escape is unknown or cut off.
std::optional<std::string> unescaped(std::string_view text);
// A whole number written plainly (an optional minus and 1 to 6 digits, no leading zeros, no
// "-0"), or nothing.
std::optional<int> plainInteger(std::string_view text);

// A decimal number written with a point and at most three decimals ("386.314", "-1.5", "0"), in
// thousandths; nothing for anything else (a comma, an exponent, a plus, more than seven digits
// before the point).
std::optional<std::int32_t> plainThousandths(std::string_view text);
// The shortest such text of a number of thousandths: 386314 -> "386.314", -1500 -> "-1.5".
std::string thousandthsText(std::int32_t thousandths);

}  // namespace formats
