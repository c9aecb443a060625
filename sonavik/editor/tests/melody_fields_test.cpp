#include "sonavik/editor/melody_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using sonavik::editor::normaliseNoteRow;
using sonavik::editor::NoteRowTexts;

// The frequency to the nearest tenth, ties to even, shown as stored; 0 for a text that does not
// convert or a number too large for a frequency.
TEST(MelodyFieldsTest, FrequencyToTheNearestTenthShownAsStored) {
    const struct {
        const char* typed;
        const char* separator;
        double hz;
        const char* shown;
    } cases[] = {
        {"440", ".", 440, "440"},
        {"440.25", ".", 440.2, "440.2"},  // a tie goes to the even tenth
        {"440,75", ",", 440.8, "440,8"},
        {"440.75", ",", 440.8, "440,8"},  // the point works beside the user's separator
        {"311.13", ".", 311.1, "311.1"},
        {"-0.25", ".", -0.2, "-0.2"},
        {"0.04", ".", 0, "0"},  // and never "-0"
        {"-0.04", ".", 0, "0"},
        {"1e20", ".", 1e20, "1E20"},
        {"1e400", ".", 0, "0"},
        {"abc", ".", 0, "0"},
        {"", ".", 0, "0"},
        {"440,5", ".", 0, "0"},  // a comma where the separator is the point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\" with \"" + c.separator + "\"");
        const auto row = normaliseNoteRow({c.typed, "0", "0"}, c.separator);
        EXPECT_EQ(row.frequencyHz, c.hz);
        EXPECT_EQ(row.texts.frequency, c.shown);
    }
}

// The times as the whole numbers their texts begin with; a text that nothing at its start could
// begin a number of reads 0 and shows "0", every other text stays as typed.
TEST(MelodyFieldsTest, TimesAreTheWholeNumbersTheirTextsBeginWith) {
    const struct {
        const char* typed;
        std::int32_t ms;
        const char* shown;
    } cases[] = {
        {"500", 500, "500"},
        {"12a", 12, "12a"},
        {"  7", 7, "  7"},
        {"-5", -5, "-5"},
        {"$1F", 31, "$1F"},
        {"0x10", 16, "0x10"},
        {"x", 0, "x"},
        {"+", 0, "+"},
        {" abc", 0, " abc"},
        {"2.5", 2, "2.5"},
        {"99999999999", 999999999, "99999999999"},  // the digit that leaves the range stops it
        {"-2147483648", INT32_MIN, "-2147483648"},
        {"abc", 0, "0"},
        {"", 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        const auto asStart = normaliseNoteRow({"440", c.typed, "9"}, ".");
        EXPECT_EQ(asStart.startMs, c.ms);
        EXPECT_EQ(asStart.texts.start, c.shown);
        EXPECT_EQ(asStart.endMs, 9);
        const auto asEnd = normaliseNoteRow({"440", "9", c.typed}, ".");
        EXPECT_EQ(asEnd.endMs, c.ms);
        EXPECT_EQ(asEnd.texts.end, c.shown);
        EXPECT_EQ(asEnd.startMs, 9);
    }
}

}  // namespace
