#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number <-> text in the conventions the pupils see in both programs.
//
// None of these functions consults the C library's locale: the decimal separator is always
// passed in (the windows take it from the user's QLocale).
namespace platform {

// Real to text in the general format:
//   - at most 15 significant digits, correctly rounded from the long double value;
//   - no trailing zeros, and no separator at all for whole numbers ("440", "311.25");
//   - a leading "-" for negative values, and never "-0";
//   - fixed notation unless the fixed form would need more than 15 digits before the point, or
//     the magnitude is below 0.00001; then "1E20", "1.5E-7", "-2.5E15" (no "+", no leading
//     zeros in the exponent);
//   - NaN is "NAN", infinities "INF" and "-INF".
std::string formatGeneral(long double value, std::string_view decimalSeparator);

// Strict whole-number conversion. Accepts: optional blanks, optional sign, then either decimal
// digits or hexadecimal digits after "$", "0x" or "0X", then optional blanks. The value must fit
// a signed 32-bit integer. Anything else (empty text included) gives no value.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Strict real conversion. Accepts: optional blanks, optional sign, digits with at most one
// decimal separator (at least one digit in all), an optional exponent ("e" or "E", optional sign,
// digits), optional blanks. The separator may be the one passed in or "." (the help texts of the
// programs write decimals with a point). No "inf", "nan", hexadecimal floats or digit grouping.
// The value must be finite. Anything else gives no value.
std::optional<long double> parseReal(std::string_view text, std::string_view decimalSeparator);

// Lenient whole-number reading of a typed time field, which keeps whatever the pupil typed:
// leading blanks are skipped, an optional sign is read, then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X"; reading stops at the first other character and the
// value is the number read up to there. A digit that would take the value out of the signed
// 32-bit range also stops the reading.
struct PartialInteger {
    std::int32_t value = 0;
    // True when the text is empty or its very first character cannot start a number: the
    // field is then shown as "0". In every other case the typed text stays as it is.
    bool failedAtFirstCharacter = false;
};
PartialInteger readLeadingInteger(std::string_view text);

}  // namespace platform
