// The MIDI Tuning Standard's messages byte for byte. A key's frequency data is the equal-tempered
// note at or below it (A4 = note 69 = 440 Hz) and the fraction of the semitone above it in
// 1/16384; the expected bytes here are worked out by hand from that definition.
#include "formats/midi_tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace formats {
namespace {

// Equal temperament's frequency of a (fractional) MIDI note.
long double equalHz(long double note) {
    return 440.0L * std::exp2((note - 69.0L) / 12.0L);
}

// The frequency fraction/16384 of a semitone above note.
long double hzAt(int note, long double fraction) {
    return equalHz(note + fraction / 16384.0L);
}

TEST(MtsPitch, FrequencyDataByTheDefinition) {
    constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
    constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
    struct Case {
        const char* what;
        long double hz;
        MtsPitch pitch;
        bool clamped;
    };
    const Case cases[] = {
        {"A4", 440.0L, {0x45, 0x00, 0x00}, false},
        {"A4 + 50 cents: 8192 = 40 00", hzAt(69, 8192), {0x45, 0x40, 0x00}, false},
        {"one step", hzAt(60, 1), {0x3C, 0x00, 0x01}, false},
        {"128 steps fill the low byte", hzAt(60, 128), {0x3C, 0x01, 0x00}, false},
        {"the last step below a semitone", hzAt(60, 16383), {0x3C, 0x7F, 0x7F}, false},
        {"rounds down", hzAt(60, 0.4L), {0x3C, 0x00, 0x00}, false},
        {"carried into the next semitone", hzAt(60, 16383.6L), {0x3D, 0x00, 0x00}, false},
        {"note 0", equalHz(0), {0x00, 0x00, 0x00}, false},
        {"below note 0", 8.0L, {0x00, 0x00, 0x00}, true},
        {"the highest value", hzAt(127, 16382), {0x7F, 0x7F, 0x7E}, false},
        {"the reserved 7F 7F 7F", hzAt(127, 16383), {0x7F, 0x7F, 0x7E}, true},
        {"carried past note 127", hzAt(127, 16383.7L), {0x7F, 0x7F, 0x7E}, true},
        {"far above", 1e6L, {0x7F, 0x7F, 0x7E}, true},
        {"zero", 0.0L, {0x00, 0x00, 0x00}, true},
        {"negative", -440.0L, {0x00, 0x00, 0x00}, true},
        {"not a number", kNaN, {0x00, 0x00, 0x00}, true},
        {"infinite", kInfinity, {0x00, 0x00, 0x00}, true},
    };
    for (const Case& c : cases) {
        const MtsConversion conversion = mtsPitchOfFrequency(c.hz);
        EXPECT_EQ(conversion.pitch, c.pitch) << c.what;
        EXPECT_EQ(conversion.clamped, c.clamped) << c.what;
    }
}

// Every key at its equal-tempered note plus a given fraction.
KeyFrequencies equalKeys(long double fraction = 0) {
    KeyFrequencies keys{};
    for (int key = 0; key < 128; ++key)
        keys[key] = hzAt(key, fraction);
    return keys;
}

TEST(MtsBulkTuningDump, LayoutNameAndChecksum) {
    // 7E ^ 7F ^ 08 ^ 01 = 08; tuning program 5 makes 0D; the keys 0 ... 127 XOR to 0; "A" and 15
    // blanks XOR to 41 ^ 20 = 61: 0D ^ 61 = 6C.
    const MtsMessage dump = mtsBulkTuningDump(equalKeys(), "A", 5);
    ASSERT_EQ(dump.bytes.size(), 6u + 16u + 128u * 3u + 2u);
    const Bytes header{0xF0, 0x7E, 0x7F, 0x08, 0x01, 0x05, 'A', ' '};
    EXPECT_EQ(Bytes(dump.bytes.begin(), dump.bytes.begin() + 8), header);
    EXPECT_EQ(dump.bytes[21], ' ');
    for (int key = 0; key < 128; ++key) {
        const std::size_t at = 22 + 3 * static_cast<std::size_t>(key);
        EXPECT_EQ(dump.bytes[at], key);
        EXPECT_EQ(dump.bytes[at + 1], 0);
        EXPECT_EQ(dump.bytes[at + 2], 0);
    }
    EXPECT_EQ(dump.bytes[406], 0x6C);
    EXPECT_EQ(dump.bytes[407], 0xF7);
    EXPECT_TRUE(dump.clampedKeys.empty());

    // Every key a quarter tone up (40 00): 40 appears 128 times and cancels; device 10 instead of
    // 7F changes the checksum by 10 ^ 7F; an empty name is 16 blanks, which cancel.
    const MtsMessage other = mtsBulkTuningDump(equalKeys(8192), "", 5, 0x10);
    EXPECT_EQ(other.bytes[2], 0x10);
    EXPECT_EQ(other.bytes[406], 0x0D ^ 0x10 ^ 0x7F);
    EXPECT_EQ(other.bytes[22 + 3 * 69 + 1], 0x40);
}

TEST(MtsBulkTuningDump, ClampedKeysAreNamedAndNoByteHasItsHighBit) {
    KeyFrequencies keys = equalKeys();
    keys[0] = 1.0L;
    keys[127] = 20000.0L;
    keys[64] = std::numeric_limits<long double>::quiet_NaN();
    const MtsMessage dump =
        mtsBulkTuningDump(keys, "Pr\xC3\xA6toriansk \xC3\xB8\xC3\xA5\xE2\x82\xAC", 300);
    EXPECT_EQ(dump.clampedKeys, (std::vector<int>{0, 64, 127}));
    EXPECT_EQ(dump.bytes[5], 0x7F);  // the program number kept to seven bits
    for (std::size_t i = 1; i + 1 < dump.bytes.size(); ++i)
        EXPECT_LT(dump.bytes[i], 0x80) << "byte " << i;
    EXPECT_EQ(std::string(dump.bytes.begin() + 6, dump.bytes.begin() + 22), "Praetoriansk oea");
}

TEST(MtsTuningName, SixteenPrintableCharacters) {
    EXPECT_EQ(mtsTuningName("Ligesv\xC3\xA6vende stemning"), "Ligesvaevende st");
    EXPECT_EQ(mtsTuningName("Werckmeister-III"), "Werckmeister-III");
    const auto padded = [](std::string text) {
        text.resize(16, ' ');
        return text;
    };
    EXPECT_EQ(mtsTuningName("a\tb\xE2\x82\xAC\xFF"), padded("a b??"));
    EXPECT_EQ(mtsTuningName("\xC3"), padded("?"));  // a cut sequence
}

TEST(MtsSingleNoteTuningChange, TwoMessagesOfSixtyFourKeys) {
    const auto messages = mtsSingleNoteTuningChange(equalKeys(1), 3);
    ASSERT_EQ(messages.size(), 2u);
    for (int half = 0; half < 2; ++half) {
        const Bytes& bytes = messages[half].bytes;
        ASSERT_EQ(bytes.size(), 7u + 64u * 4u + 1u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7),
                  (Bytes{0xF0, 0x7F, 0x7F, 0x08, 0x02, 0x03, 0x40}));
        for (int i = 0; i < 64; ++i) {
            const int key = half * 64 + i;
            const std::size_t at = 7 + 4 * static_cast<std::size_t>(i);
            EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 4),
                      (Bytes{static_cast<Byte>(key), static_cast<Byte>(key), 0x00, 0x01}));
        }
        EXPECT_EQ(bytes.back(), 0xF7);
    }
}

// A change of a few keys names only those, in the order given; keys outside 0 ... 127 are left
// out, and more than 64 keys take a second message.
TEST(MtsSingleNoteTuningChange, OnlyTheListedKeys) {
    const std::vector<int> few = {64, -1, 3, 128, 127};
    const auto one = mtsSingleNoteTuningChange(equalKeys(1), few, 2, 0x10);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].bytes, (Bytes{0xF0, 0x7F, 0x10, 0x08, 0x02, 0x02, 0x03, 64, 64, 0,
                                   1,    3,    3,    0,    1,    127,  127,  0,  1,  0xF7}));
    std::vector<int> many(70);
    for (int i = 0; i < 70; ++i)
        many[static_cast<std::size_t>(i)] = i;
    const auto two = mtsSingleNoteTuningChange(equalKeys(), many, 0);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].bytes[6], 64);
    EXPECT_EQ(two[1].bytes[6], 6);
    EXPECT_EQ(two[1].bytes[7], 64);  // the second message's first key
    EXPECT_TRUE(mtsSingleNoteTuningChange(equalKeys(), std::vector<int>{}, 0).empty());
}

TEST(MtsScaleOctaveTuning2Byte, OffsetsAndChannels) {
    KeyFrequencies keys = equalKeys();
    keys[60] = equalHz(60 - 0.5L);            // -50 cents: 8192 - 4096 = 1000 = 20 00
    keys[61] = equalHz(61 + 0.25L);           // +25 cents: 8192 + 2048 = 2800 = 50 00
    keys[62] = equalHz(62 + 1.0L / 8192.0L);  // one step of 100/8192 cent: 40 01
    keys[63] = equalHz(63 + 2);               // beyond +100 cents: 7F 7F, said
    keys[64] = equalHz(64 - 2);               // beyond -100 cents: 00 00, said
    const MtsMessage all = mtsScaleOctaveTuning2Byte(keys, true);
    const Bytes expected{0xF0, 0x7F, 0x7F, 0x08, 0x09, 0x03, 0x7F, 0x7F, 0x20, 0x00, 0x50,
                         0x00, 0x40, 0x01, 0x7F, 0x7F, 0x00, 0x00, 0x40, 0x00, 0x40, 0x00,
                         0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0xF7};
    EXPECT_EQ(all.bytes, expected);
    EXPECT_EQ(all.clampedKeys, (std::vector<int>{63, 64}));

    // Channel 1 is bit 0 of the last mask byte, channel 8 bit 0 of the middle one, channel 16
    // bit 1 of the first; not real-time is 7E.
    const struct {
        std::uint16_t channels;
        Bytes mask;
    } masks[] = {{0x0001, {0x00, 0x00, 0x01}},
                 {0x0080, {0x00, 0x01, 0x00}},
                 {0x8000, {0x02, 0x00, 0x00}},
                 {0x4041, {0x01, 0x00, 0x41}}};
    for (const auto& m : masks) {
        const Bytes bytes = mtsScaleOctaveTuning2Byte(keys, false, m.channels, 0x00).bytes;
        EXPECT_EQ(bytes[1], 0x7E);
        EXPECT_EQ(bytes[2], 0x00);
        EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 8), m.mask) << m.channels;
    }
}

}  // namespace
}  // namespace formats
