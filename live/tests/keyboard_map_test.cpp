#include "live/keyboard_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// The same physical keys as three layouts print them: the notes follow the place, never the
// letter (a German Y sits where a Danish Z does, a French A where a Danish Q does).
struct PrintedKey {
    const char* danish;
    const char* german;
    const char* french;
    std::uint32_t scanCode;
    std::optional<int> note;  // with the lower C at 48
};

const PrintedKey kKeys[] = {
    {"z", "y", "w", 52, 48},            // C
    {"s", "s", "s", 39, 49},            // C#
    {"m", "m", ",", 58, 59},            // H
    {",", ",", ";", 59, 60},            // C above, also on the upper row
    {"q", "q", "a", 24, 60},            // the upper row's C
    {"2", "2", "é", 11, 61},            // its C#
    {"å", "ü", "^", 34, 77},            // the upper F
    {"a", "a", "q", 38, std::nullopt},  // left of the lower row's C#: no note
    {"1", "1", "&", 10, std::nullopt}, {"space", "space", "space", 65, std::nullopt},
};

TEST(KeyboardMapTest, NotesFollowTheKeysPlaceOnEveryLayout) {
    for (const PrintedKey& key : kKeys) {
        SCOPED_TRACE(key.danish);
        EXPECT_EQ(live::keyboardNote(key.scanCode, live::kDefaultKeyboardC), key.note);
    }
    // An octave up moves every key by twelve.
    EXPECT_EQ(live::keyboardNote(52, live::kDefaultKeyboardC + 12), 60);
}

// Every semitone of the two rows has a key (the lower row's top ones a second, above), and the
// picture finds each key back from its note.
TEST(KeyboardMapTest, EverySemitoneHasItsKey) {
    for (int semitone = 0; semitone <= 31; ++semitone) {
        const std::uint32_t code = live::keyboardScanCode(semitone);
        ASSERT_NE(code, 0u) << semitone;
        EXPECT_EQ(live::keyboardSemitone(code), semitone);
    }
    EXPECT_EQ(live::keyboardScanCode(32), 0u);
}

}  // namespace
