/*
 * Pins down the WAV image builder byte by byte: header fields at fixed offsets, one stored byte
 * per sample, and what happens to surplus, negative and extreme input. The small readers below
 * decode the image independently of the library's own reader, so a mistake shared by writer and
 * reader would still show. Expected counts and bytes are written as literals rather than computed
 * by the code under test. The two parameterised suites take their rows from the tables that follow
 * them.
 */
#include "audio/wav_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/capturing_player.h"

namespace {

std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
    // Widening the top byte makes the whole expression unsigned, so a byte of 128 or more does not
    // end up in the sign bit of an int. The caller must make sure that four bytes exist at this
    // offset.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string idAt(std::span<const std::uint8_t> b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

// samples is the expected result of the count calculation, and the test checks it before using it
// as the size of the image.
struct ImageCase {
    std::int32_t durationMs;
    std::int32_t rate;
    std::int32_t samples;
};

class WavImageLayoutTest : public testing::TestWithParam<ImageCase> {};

// Parses the image back field by field, as a WAV reader would.
TEST_P(WavImageLayoutTest, HeaderDescribesTheSamplesExactly) {
    const ImageCase& c = GetParam();
    const std::int32_t n = audio::wavSampleCount(c.durationMs, c.rate);
    ASSERT_EQ(n, c.samples);
    audio::WavImage image(c.rate, n);
    for (std::int32_t i = 0; i < n; ++i)
        image.appendSample(0);
    const auto b = image.bytes();

    // This is fatal on failure because the reads below index up to byte 45 without any check of
    // their own.
    ASSERT_EQ(b.size(), 46u + std::size_t(n));
    EXPECT_EQ(idAt(b, 0), "RIFF");
    EXPECT_EQ(u32At(b, 4), 38u + std::uint32_t(n));
    // Rows with an odd count, such as 11 or 12127, are the ones that would reveal a pad byte
    // counted in the size.
    EXPECT_EQ(u32At(b, 4), b.size() - 8) << "RIFF size is the image length minus 8, no pad byte";
    EXPECT_EQ(idAt(b, 8), "WAVE");
    EXPECT_EQ(idAt(b, 12), "fmt ");
    EXPECT_EQ(u32At(b, 16), 18u);
    EXPECT_EQ(u16At(b, 20), 1u) << "PCM";
    EXPECT_EQ(u16At(b, 22), 1u) << "mono";
    EXPECT_EQ(u32At(b, 24), std::uint32_t(c.rate));
    EXPECT_EQ(u32At(b, 28), std::uint32_t(c.rate)) << "bytes per second";
    EXPECT_EQ(u16At(b, 32), 1u) << "block align";
    EXPECT_EQ(u16At(b, 34), 8u) << "bits per sample";
    EXPECT_EQ(u16At(b, 36), 0u) << "extra format bytes";
    EXPECT_EQ(idAt(b, 38), "data");
    EXPECT_EQ(u32At(b, 42), std::uint32_t(n));
    EXPECT_TRUE(std::all_of(b.begin() + 46, b.end(), [](std::uint8_t s) { return s == 127; }));
}

// The rows cover exact and truncated counts: 1100 ms at 11025 is 12127.5 samples and gives 12127,
// 1 ms is 11.025 and gives 11. Zero duration leaves a header with no samples.
INSTANTIATE_TEST_SUITE_P(Table, WavImageLayoutTest,
                         testing::Values(ImageCase{2000, 11025, 22050},
                                         ImageCase{1000, 11025, 11025},
                                         ImageCase{1100, 11025, 12127}, ImageCase{0, 11025, 0},
                                         ImageCase{1, 11025, 11}, ImageCase{5500, 22050, 121275},
                                         ImageCase{5500, 44100, 242550}));

TEST(WavImageTest, TwoSecondsAt11025MatchTheKnownHeaderBytes) {
    audio::WavImage image(11025, audio::wavSampleCount(2000, 11025));
    for (int i = 0; i < 22050; ++i)
        image.appendSample(0);
    const std::vector<std::uint8_t> header(image.bytes().begin(), image.bytes().begin() + 46);
    // Numbers are little-endian: 0x5648 is 22088, the 22096 bytes of the image minus 8; 0x2B11 is
    // the rate 11025, which appears twice because one sample is one byte; 0x5622 is the 22050 data
    // bytes.
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F',  'F',  0x48, 0x56, 0x00, 0x00, 'W',  'A',  'V',  'E',
        'f',  'm',  't',  ' ',  0x12, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
        0x11, 0x2B, 0x00, 0x00, 0x11, 0x2B, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00,
        0x00, 0x00, 'd',  'a',  't',  'a',  0x22, 0x56, 0x00, 0x00};
    EXPECT_EQ(header, expected);
    EXPECT_EQ(image.bytes().size(), 22096u);
}

TEST(WavImageTest, SamplesAreStoredInOrderAndExtraSamplesAreIgnored) {
    audio::WavImage image(11025, 3);
    EXPECT_FALSE(image.complete());
    // The count is 3, so 1, -1 and 2 become 128, 126 and 129, and 50 finds the image complete and
    // leaves no byte.
    for (long double v : {1.0L, -1.0L, 2.0L, 50.0L})
        image.appendSample(v);
    EXPECT_TRUE(image.complete());
    EXPECT_EQ(std::vector<std::uint8_t>(image.bytes().begin() + 46, image.bytes().end()),
              (std::vector<std::uint8_t>{128, 126, 129}));
}

// Samples encoded ahead and appended in one go give the same image as one by one, and what goes
// beyond the count is ignored just the same.
TEST(WavImageTest, EncodedSamplesAppendedInBulkMatchOneByOne) {
    // With a count of 6, the values up to -128 are kept and the last two, -300 and 30.9, must be
    // dropped by both ways of appending.
    const long double values[] = {0, 1.5L, -1.5L, 128, 129, -128, -300, 30.9L};
    audio::WavImage oneByOne(11025, 6);
    std::vector<std::uint8_t> encoded;
    for (const long double v : values) {
        oneByOne.appendSample(v);
        encoded.push_back(audio::encodeSample(v));
    }
    audio::WavImage bulk(11025, 6);
    bulk.appendEncoded(std::span(encoded).first(2));
    // Six bytes are offered where only four still fit, so this call has to take a part of its
    // input rather than all or nothing.
    bulk.appendEncoded(std::span(encoded).subspan(2));
    EXPECT_TRUE(bulk.complete());
    EXPECT_TRUE(std::ranges::equal(bulk.bytes(), oneByOne.bytes()));
    // A complete image has no room left, so another append must leave its size unchanged.
    bulk.appendEncoded(encoded);
    EXPECT_EQ(bulk.bytes().size(), audio::kWavHeaderBytes + 6);
}

TEST(WavImageTest, PlayHandsTheWholeImageToThePlayerAndReleasesIt) {
    audio::CapturingPlayer player;
    audio::WavImage image(11025, 2);
    image.appendSample(3);
    image.appendSample(-3);
    // The bytes are copied before playing because play empties the image, and a span into it would
    // no longer be valid.
    const std::vector<std::uint8_t> bytes(image.bytes().begin(), image.bytes().end());
    // play can only be called on an rvalue, hence the std::move; the image object itself stays and
    // can be inspected afterwards.
    std::move(image).play(player);
    ASSERT_EQ(player.images.size(), 1u);
    EXPECT_EQ(player.images[0], bytes);
    EXPECT_TRUE(image.bytes().empty());
}

TEST(WavImageTest, NegativeCountMakesAnEmptySound) {
    // -5 ms gives -55 samples, since -55.125 is truncated toward zero. The constructor turns that
    // into 0, so both the image and its data length describe an empty sound.
    audio::WavImage image(11025, audio::wavSampleCount(-5, 11025));
    EXPECT_EQ(image.bytes().size(), 46u);
    EXPECT_EQ(u32At(image.bytes(), 42), 0u);
}

TEST(WavSampleCountTest, ProductsBeyondInt32AreComputedWithoutOverflow) {
    // 194783 ms is the longest sound at 11025 whose product still fits int32; one more
    // millisecond must not wrap around.
    EXPECT_EQ(audio::wavSampleCount(194783, 11025), 2147482);
    EXPECT_EQ(audio::wavSampleCount(194784, 11025), 2147493);
    // The extreme durations give results far outside int32, which must be clamped to the nearer
    // limit instead of wrapping.
    EXPECT_EQ(audio::wavSampleCount(std::numeric_limits<std::int32_t>::max(), 44100),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(audio::wavSampleCount(std::numeric_limits<std::int32_t>::min(), 44100),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(audio::wavSampleCount(-1000, 11025), -11025);
}

struct EncodeCase {
    long double v;
    std::uint8_t byte;
};

class EncodeSampleTest : public testing::TestWithParam<EncodeCase> {};

// Truncation goes toward zero, so everything between -1 and 1 gives 127, and -127.9 gives 0 just
// like -127.
TEST_P(EncodeSampleTest, StoresTheLowByteOfTruncPlus127) {
    EXPECT_EQ(audio::encodeSample(GetParam().v), GetParam().byte) << double(GetParam().v);
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Wrapping is modulo 256: 383 + 127 is 510, which leaves 254, and -800 + 127 is -673, which leaves
// 95. The row for 9223372036854775807 needs a long double with at least 63 significant bits; with
// fewer it would round up to the next row's value and be silence.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodeSampleTest,
    testing::Values(EncodeCase{0, 127}, EncodeCase{0.9L, 127}, EncodeCase{-0.9L, 127},
                    EncodeCase{1, 128}, EncodeCase{-1.5L, 126}, EncodeCase{-127, 0},
                    EncodeCase{-127.9L, 0}, EncodeCase{128, 255}, EncodeCase{128.7L, 255},
                    // Beyond the byte range the value wraps instead of clipping.
                    EncodeCase{129, 0}, EncodeCase{-128, 255}, EncodeCase{383, 254},
                    EncodeCase{800, 159}, EncodeCase{-800, 95},
                    // Extremes still give the low byte of the exact truncation ...
                    EncodeCase{9223372036854775807.0L, 126},
                    EncodeCase{-9223372036854775808.0L, 127},
                    // ... and what has no whole-number value at all is silence.
                    EncodeCase{9223372036854775808.0L, 127}, EncodeCase{-1e30L, 127},
                    EncodeCase{kInf, 127}, EncodeCase{-kInf, 127},
                    EncodeCase{std::numeric_limits<long double>::quiet_NaN(), 127}));

}  // namespace
