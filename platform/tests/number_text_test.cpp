/*
 * Checks the conversions between numbers and text: a general format of at most 15 significant
 * digits, two strict parsers that refuse a text they cannot take whole, and a lenient reader that
 * stops at the first character it cannot use. Tables feed one parameterised test per function.
 * Further tests tie the functions together: a text the format wrote must be parsed and written
 * again unchanged, and a parsed real must keep extended precision through a later rounding.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/rounding.h"

namespace {

using platform::formatGeneral;
using platform::parseInteger;
using platform::parseReal;
using platform::readLeadingInteger;

// The two texts are equal wherever the result has no fraction to separate, as in 1E15, INF or 440.
struct FormatCase {
    long double value;
    const char* point;  // with "." as the separator
    const char* comma;  // with "," as the separator
};

class FormatGeneralTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneralTest, WritesTheGeneralFormat) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatGeneral(c.value, "."), c.point);
    EXPECT_EQ(formatGeneral(c.value, ","), c.comma);
}

// The choice of notation comes after rounding to 15 digits: 999999999999999.9 rounds up to
// 1000000000000000, which has 16 digits before the point, so it is written 1E15, while
// 999999999999999 stays as it is. Trailing zeros and a bare separator are dropped, and negative
// zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatGeneralTest,
    testing::Values(
        FormatCase{0.0L, "0", "0"}, FormatCase{-0.0L, "0", "0"}, FormatCase{440.0L, "440", "440"},
        FormatCase{1100.0L, "1100", "1100"}, FormatCase{311.25L, "311.25", "311,25"},
        FormatCase{-23.4L, "-23.4", "-23,4"}, FormatCase{0.5L, "0.5", "0,5"},
        // Readout values: a rounded count of tenths divided by ten, or multiplied by 0.1, in
        // extended precision; 15 digits hide the last bits of either.
        FormatCase{707.0L / 10, "70.7", "70,7"}, FormatCase{137 * 0.1L, "13.7", "13,7"},
        FormatCase{-20 * 0.1L, "-2", "-2"}, FormatCase{-234 * 0.1L, "-23.4", "-23,4"},
        FormatCase{5232.0L / 10, "523.2", "523,2"},
        // A double is shown with 15 significant digits, not its shortest round trip.
        FormatCase{0.1, "0.1", "0,1"},
        FormatCase{1.0 / 3, "0.333333333333333", "0,333333333333333"},
        FormatCase{2.0L / 3, "0.666666666666667", "0,666666666666667"},
        FormatCase{123456789012345.0L, "123456789012345", "123456789012345"},
        FormatCase{999999999999999.0L, "999999999999999", "999999999999999"},
        // More than 15 digits before the point, or below 0.00001: scientific.
        FormatCase{1e15L, "1E15", "1E15"}, FormatCase{1e20L, "1E20", "1E20"},
        FormatCase{-2.5e15L, "-2.5E15", "-2,5E15"}, FormatCase{999999999999999.9L, "1E15", "1E15"},
        FormatCase{1.5e-7L, "1.5E-7", "1,5E-7"}, FormatCase{0.00001L, "0.00001", "0,00001"},
        FormatCase{0.000012L, "0.000012", "0,000012"}, FormatCase{0.0000099L, "9.9E-6", "9,9E-6"},
        FormatCase{std::numeric_limits<long double>::infinity(), "INF", "INF"},
        FormatCase{-std::numeric_limits<long double>::infinity(), "-INF", "-INF"},
        FormatCase{std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"}));

// A plain TEST without a parameter, registered apart from the Table cases. U+066B takes two bytes
// in UTF-8, so a formatter that put a single char in place of the point would fail here.
TEST(FormatGeneralTest, UsesAMultiByteSeparatorAsGiven) {
    EXPECT_EQ(formatGeneral(1.5L, "\u066B"), "1\u066B5");
}

// An empty value means that the text must be refused.
struct IntegerCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class ParseIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, ConvertsStrictly) {
    // The quotes in the message make leading and trailing blanks visible when a case fails.
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The sign comes before the hexadecimal prefix: -$10 is -16. Spaces around the number are dropped,
// but a tab is refused. The range has to be checked together with the sign, since 2147483648 is
// refused and -2147483648 is taken. Hexadecimal gets no wrap-around either: $80000000 is
// 2147483648, one too many, and does not become the smallest negative number.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerTest,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"4000", 4000}, IntegerCase{"  150  ", 150},
                    IntegerCase{"-30", -30}, IntegerCase{"+7", 7}, IntegerCase{"007", 7},
                    IntegerCase{"$FF", 255}, IntegerCase{"0x1f", 31}, IntegerCase{"0X10", 16},
                    IntegerCase{"-$10", -16}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntegerCase{"$7FFFFFFF", 2147483647},
                    // Rejected.
                    IntegerCase{"", std::nullopt}, IntegerCase{"   ", std::nullopt},
                    IntegerCase{"-", std::nullopt}, IntegerCase{"$", std::nullopt},
                    IntegerCase{"0x", std::nullopt}, IntegerCase{"150abc", std::nullopt},
                    IntegerCase{"1 5", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                    IntegerCase{"1e3", std::nullopt}, IntegerCase{"x10", std::nullopt},
                    IntegerCase{"2147483648", std::nullopt},
                    IntegerCase{"-2147483649", std::nullopt},
                    IntegerCase{"99999999999999999999", std::nullopt},
                    IntegerCase{"$80000000", std::nullopt}, IntegerCase{"--1", std::nullopt},
                    IntegerCase{"\t1", std::nullopt}));

struct RealCase {
    const char* text;
    std::optional<long double> value;
};

class ParseRealTest : public testing::TestWithParam<RealCase> {};

TEST_P(ParseRealTest, ConvertsStrictlyWithCommaOrPoint) {
    // The comparison is exact, without a tolerance, so a parser that went through double would
    // fail on 0.15 and 70.65.
    EXPECT_EQ(parseReal(GetParam().text, ","), GetParam().value) << '"' << GetParam().text << '"';
}

// Digits may be missing on one side of the separator, as in "5," and ",5", but not on both. A
// number holds one separator at most, so the point in "1.500,5" does not pass as a thousands mark.
// The two ends of the range differ: 1e5000 is too large and is refused, while 1e-4960 is too small
// and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseRealTest,
    testing::Values(RealCase{"0", 0.0L}, RealCase{"220", 220.0L}, RealCase{"440,25", 440.25L},
                    RealCase{"440.25", 440.25L}, RealCase{" -0,5 ", -0.5L}, RealCase{"+3", 3.0L},
                    RealCase{"5,", 5.0L}, RealCase{",5", 0.5L}, RealCase{"1e3", 1000.0L},
                    RealCase{"1,5E-2", 0.015L}, RealCase{"2E+2", 200.0L},
                    // Rounded to extended precision, not to double first.
                    RealCase{"0.15", 0.15L}, RealCase{"70.65", 70.65L},
                    // Below the smallest normal value: the nearest representable one, as the
                    // general format writes LDBL_MIN / 4, and 0 below the smallest subnormal.
                    RealCase{"8.40525785778023E-4933", 8.40525785778023E-4933L},
                    RealCase{"-1e-4940", -1e-4940L}, RealCase{"1e-4960", 0.0L},
                    RealCase{"1e-99999", 0.0L},
                    // Rejected.
                    RealCase{"", std::nullopt}, RealCase{" ", std::nullopt},
                    RealCase{",", std::nullopt}, RealCase{"-", std::nullopt},
                    RealCase{"1,5,0", std::nullopt}, RealCase{"1,5.0", std::nullopt},
                    RealCase{"1.500,5", std::nullopt}, RealCase{"abc", std::nullopt},
                    RealCase{"12abc", std::nullopt}, RealCase{"inf", std::nullopt},
                    RealCase{"nan", std::nullopt}, RealCase{"INF", std::nullopt},
                    RealCase{"0x1p3", std::nullopt}, RealCase{"1e", std::nullopt},
                    RealCase{"1e+", std::nullopt}, RealCase{"e5", std::nullopt},
                    RealCase{"1e5000", std::nullopt}, RealCase{"1 000", std::nullopt},
                    RealCase{"--1", std::nullopt}));

TEST(ParseRealTest, ExtendedValueKeepsTheDigitsOfTheTypedText) {
    // Ten times the typed 0.15 is just above 1.5 in extended precision (rounds to 2), whereas
    // ten times the double 0.15 is just below (rounds to 1).
    EXPECT_EQ(platform::roundHalfEven(*parseReal("0.15", ",") * 10), 2);
    // The cast has to come before the product. Multiplied as doubles, 0.15 * 10 would round to
    // exactly 1.5, a tie that goes to the even 2, and the difference from the line above would
    // vanish.
    EXPECT_EQ(platform::roundHalfEven(static_cast<long double>(0.15) * 10), 1);
}

TEST(ParseRealTest, ConvertsBackWhatTheGeneralFormatWrites) {
    using Limits = std::numeric_limits<long double>;
    // The ends of the range are where a round trip is most likely to break. Limits::max() is
    // written as 1.18973149535723E4932, which is rounded down; rounded up, it would be too large
    // to read back. The fractions of Limits::min() and the multiples of denorm_min() are subnormal
    // and have fewer bits of precision.
    const long double values[] = {Limits::max(),
                                  -Limits::max(),
                                  Limits::min(),
                                  Limits::min() / 4,
                                  -Limits::min() / 3,
                                  Limits::denorm_min(),
                                  Limits::denorm_min() * 7,
                                  1e-4940L,
                                  0.1L,
                                  123456789012345.0L,
                                  1e15L,
                                  1.5e-7L};
    for (const long double value : values) {
        for (const char* separator : {",", "."}) {
            const std::string text = formatGeneral(value, separator);
            const std::optional<long double> back = parseReal(text, separator);
            // Stops the test here, because the next line dereferences the optional.
            ASSERT_TRUE(back.has_value()) << text;
            // Compares texts, not values: 15 digits do not determine a long double, so the value
            // read back may differ from the original in its last bits.
            EXPECT_EQ(formatGeneral(*back, separator), text);
        }
    }
}

// The point is accepted beside a comma separator, as the table shows with "440.25", but the
// reverse does not hold: with "." as the separator a comma makes the whole text invalid.
TEST(ParseRealTest, AcceptsOnlyThePointWhenThatIsTheSeparator) {
    EXPECT_EQ(parseReal("2.5", "."), 2.5L);
    EXPECT_EQ(parseReal("2,5", "."), std::nullopt);
}

// reset is the expected failedAtFirstCharacter. It tells a 0 that stands for an unreadable text
// from a 0 after which the text stays.
struct PartialCase {
    const char* text;
    std::int32_t value;
    bool reset;
};

class ReadLeadingIntegerTest : public testing::TestWithParam<PartialCase> {};

TEST_P(ReadLeadingIntegerTest, ReadsTheLeadingNumber) {
    const platform::PartialInteger read = readLeadingInteger(GetParam().text);
    EXPECT_EQ(read.value, GetParam().value) << '"' << GetParam().text << '"';
    EXPECT_EQ(read.failedAtFirstCharacter, GetParam().reset) << '"' << GetParam().text << '"';
}

// More lenient than parseInteger, which refuses "150abc" and "x10": here a bare x also starts a
// hexadecimal number, and "X1g" gives 1 because g is no hexadecimal digit. In "21474836479" the
// first ten digits make 2147483647, the largest int32, so the final 9 is left unread and the value
// neither wraps nor fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadLeadingIntegerTest,
    testing::Values(
        PartialCase{"150", 150, false}, PartialCase{"150abc", 150, false},
        PartialCase{"  42", 42, false}, PartialCase{"-30ms", -30, false},
        PartialCase{"12.7", 12, false}, PartialCase{"$1F", 31, false},
        PartialCase{"x10", 16, false}, PartialCase{"X1g", 1, false}, PartialCase{"0x10", 16, false},
        PartialCase{"0X1Z", 1, false}, PartialCase{"007", 7, false},
        // The digit that would leave the int32 range ends the reading.
        PartialCase{"21474836479", 2147483647, false},
        PartialCase{"-21474836489", std::numeric_limits<std::int32_t>::min(), false},
        // Nothing readable at the first character: the field is reset to "0".
        PartialCase{"", 0, true}, PartialCase{"abc", 0, true}, PartialCase{".5", 0, true},
        // Something was recognised first (a blank, a sign): the text stays.
        PartialCase{" abc", 0, false}, PartialCase{"-", 0, false}, PartialCase{"$", 0, false}));

}  // namespace
