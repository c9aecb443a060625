#include "platform/message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::danish;
using platform::literal;
using platform::phrase;

// A message in Danish: placeholders replaced by their arguments, nested texts in their turn, and
// what an argument holds never read as a placeholder.
TEST(MessageTest, DanishReplacesEachPlaceholderOnceByItsArgument) {
    const struct {
        platform::Message message;
        std::string danish;
    } cases[] = {
        {phrase("Fold ud!"), "Fold ud!"},
        {literal("%1 står"), "%1 står"},
        {phrase("%1 skal være et helt tal: %2 er ikke et gyldigt heltal.",
                {phrase("Starttiden for tone %1", {literal("3")}), literal("\"12a\"")}),
         "Starttiden for tone 3 skal være et helt tal: \"12a\" er ikke et gyldigt heltal."},
        // A figure right after a placeholder, arguments out of order and used twice.
        {phrase("0%15 og %2%1, %1", {literal(","), literal("b")}), "0,5 og b,, ,"},
        // An argument's own % stays; a placeholder with no argument stays as it is.
        {phrase("%1 og %2", {literal("%2")}), "%2 og %2"},
        {phrase("100 % af %1", {literal("x")}), "100 % af x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(danish(c.message), c.danish);
}

TEST(MessageTest, MessagesAreEqualByTheirTextsNotByWhereTheTemplatesLie) {
    const std::string copy = "Fold ud!";
    EXPECT_EQ(phrase("Fold ud!"), phrase(copy.c_str()));
    EXPECT_NE(phrase("Fold ud!"), literal("Fold ud!"));
    EXPECT_NE(phrase("%1", {literal("a")}), phrase("%1", {literal("b")}));
}

}  // namespace
