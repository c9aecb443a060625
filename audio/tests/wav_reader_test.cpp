/*
 * Checks the WAV reader against images made by WavImage, first intact, then shortened, extended or
 * spoiled. Each rejection case starts from the same valid three-sample image and changes one
 * thing, so a refusal can be traced to that change. The byte offsets used here rely on the 46-byte
 * header layout of the writer.
 */
#include "audio/wav_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/wav_image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns a copy because the image dies with this function and its span would dangle; the tests
// also need bytes they can change. The result is 49 bytes long, with samples 127, 128 and 129.
Bytes threeSamples() {
    audio::WavImage image(22050, 3);
    for (int i = 0; i < 3; ++i)
        image.appendSample(i);
    return {image.bytes().begin(), image.bytes().end()};
}

TEST(ReadWavPcm8MonoTest, FindsRateAndSamplesAndCutsBackAShortDataChunk) {
    audio::WavImage image(22050, 3);
    for (int i = 0; i < 3; ++i)
        image.appendSample(i);
    audio::WavPcm8Mono pcm;
    ASSERT_TRUE(audio::readWavPcm8Mono(image.bytes(), pcm));
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(std::vector<std::uint8_t>(pcm.samples.begin(), pcm.samples.end()),
              (std::vector<std::uint8_t>{127, 128, 129}));

    // 47 bytes hold the header and one sample, though the data chunk still declares three.
    ASSERT_TRUE(audio::readWavPcm8Mono(image.bytes().first(47), pcm));
    EXPECT_EQ(pcm.samples.size(), 1u);
    // At 20 bytes the format chunk's id and length are present, but nothing of its body.
    EXPECT_FALSE(audio::readWavPcm8Mono(image.bytes().first(20), pcm));
}

// A chunk the reader does not know, of odd length and so followed by a pad byte, is stepped over.
TEST(ReadWavPcm8MonoTest, StepsOverAPaddedChunkBeforeTheData) {
    Bytes bytes = threeSamples();
    const Bytes extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The reader steps from 38 over 8 + 3 + 1 bytes to the data chunk at 50. The RIFF size is left
    // as it was, since the reader does not look at it.
    bytes.insert(bytes.begin() + 38, extra.begin(), extra.end());  // after the 18-byte fmt chunk
    audio::WavPcm8Mono pcm;
    ASSERT_TRUE(audio::readWavPcm8Mono(bytes, pcm));
    EXPECT_EQ(Bytes(pcm.samples.begin(), pcm.samples.end()), (Bytes{127, 128, 129}));
}

// name also becomes the test's name suffix, so it must be unique and hold only characters
// GoogleTest accepts there.
struct RejectCase {
    std::string name;
    std::function<void(Bytes&)> spoil;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadWavPcm8MonoRejectTest : public testing::TestWithParam<RejectCase> {};

TEST_P(ReadWavPcm8MonoRejectTest, RefusesAnythingButUnsigned8BitMonoPcm) {
    Bytes bytes = threeSamples();
    GetParam().spoil(bytes);
    audio::WavPcm8Mono pcm;
    EXPECT_FALSE(audio::readWavPcm8Mono(bytes, pcm));
}

// Setting byte 26 to 6 turns 22050 into 6 * 65536 + 22050 = 415266, above the limit. Spoiling a
// chunk id makes that chunk an unknown one that is skipped, so the data chunk then comes without a
// format, or the image ends without data.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadWavPcm8MonoRejectTest,
    testing::Values(RejectCase{"NotRiff", [](Bytes& b) { b[0] = 'X'; }},
                    RejectCase{"NotWave", [](Bytes& b) { b[8] = 'X'; }},
                    RejectCase{"FloatFormat", [](Bytes& b) { b[20] = 3; }},
                    RejectCase{"Stereo", [](Bytes& b) { b[22] = 2; }},
                    RejectCase{"SixteenBits", [](Bytes& b) { b[34] = 16; }},
                    RejectCase{"RateZero", [](Bytes& b) { b[24] = b[25] = b[26] = b[27] = 0; }},
                    RejectCase{"RateAbove384000", [](Bytes& b) { b[26] = 0x06; }},
                    RejectCase{"NoFormatChunk", [](Bytes& b) { b[12] = 'X'; }},
                    RejectCase{"NoDataChunk", [](Bytes& b) { b[38] = 'X'; }},
                    RejectCase{"CutInsideTheHeader", [](Bytes& b) { b.resize(30); }}),
    [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

}  // namespace
