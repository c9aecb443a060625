#include "harmoval/sound/chords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "audio/capturing_player.h"
#include "audio/wav_reader.h"
#include "platform/testing/pinned_cpus.h"
#include "sound_fixture.h"

namespace harmoval::sound {
namespace {

using testing::frequenciesFromCents;
using testing::partialAt;
using testing::sampleValues;

constexpr std::int32_t kRate = 11025;

// Equal temperament with element -24 left at 0 Hz, as a silent voice.
const FrequencyTable& equalTable() {
    static const FrequencyTable table = frequenciesFromCents(testing::kEqualCents, false);
    return table;
}

// A chord of the equal table at amplitude 20, rendered when a table's case runs.
std::function<audio::WavImage()> threeVoices(std::int32_t sampleRate, ThreeVoices notes,
                                             std::int32_t durationMs) {
    return [=] { return renderThreeVoiceChord(equalTable(), sampleRate, notes, durationMs, 20); };
}
std::function<audio::WavImage()> fourVoices(FourVoices notes, std::int32_t durationMs) {
    return [=] { return renderFourVoiceChord(equalTable(), notes, durationMs, 20); };
}

std::vector<std::uint8_t> bytesOf(const audio::WavImage& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

struct SizeCase {
    std::string name;
    std::function<audio::WavImage()> render;
    std::int32_t sampleRate;
    std::int32_t sampleCount;
};

class ChordImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The header is read back by the reader the SDL2 player uses.
TEST_P(ChordImageSizeTest, ImageHoldsOneByteASampleAtTheRendererRate) {
    const SizeCase& c = GetParam();
    const audio::WavImage image = c.render();
    EXPECT_EQ(image.bytes().size(), 46u + std::size_t(c.sampleCount));
    audio::WavPcm8Mono pcm;
    ASSERT_TRUE(audio::readWavPcm8Mono(image.bytes(), pcm));
    EXPECT_EQ(pcm.sampleRate, c.sampleRate);
    EXPECT_EQ(pcm.samples.size(), std::size_t(c.sampleCount));
    if (c.sampleCount > 0) {
        EXPECT_EQ(pcm.samples[0], 127) << "every phase is 0 at the first sample";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChordImageSizeTest,
    ::testing::Values(
        SizeCase{"CMajorTriad2000ms", threeVoices(kRate, {1, 5, 8}, 2000), 11025, 22050},
        SizeCase{"TriadAtTheProgramsRate", threeVoices(22050, {1, 5, 8}, 2000), 22050, 44100},
        SizeCase{"FourVoices1100ms", fourVoices({5, 1, -4, -23}, 1100), 11025, 12127},
        SizeCase{"FourVoices1000ms", fourVoices({5, 1, -4, -23}, 1000), 11025, 11025},
        SizeCase{"NoDuration", threeVoices(kRate, {1, 5, 8}, 0), 11025, 0}),
    [](const auto& info) { return info.param.name; });

TEST(ChordImage, CMajorTriadIs22096Bytes) {
    EXPECT_EQ(renderThreeVoiceChord(equalTable(), kRate, {1, 5, 8}, 2000, 20).bytes().size(),
              22096u);
}

// A sample rate of 0 (or below) gives no samples and so never divides by it.
TEST(ChordImage, NoSampleRateRendersAnEmptyImage) {
    const auto image = renderThreeVoiceChord(equalTable(), 0, {1, 5, 8}, 2000, 20);
    EXPECT_EQ(image.sampleCount(), 0);
    EXPECT_EQ(image.bytes().size(), 46u);
}

struct SpectrumCase {
    std::string name;
    std::function<audio::WavImage()> render;
    std::int32_t sampleRate;
    std::vector<int> notes;  // one voice each
};

class ChordSpectrumTest : public ::testing::TestWithParam<SpectrumCase> {};

// Each voice is the same tone: its fundamental at the level of the amplitude (20, less about half
// a step lost to truncation), its third harmonic at 0.11 of that in opposite phase; nothing sounds
// between the partials.
TEST_P(ChordSpectrumTest, EveryVoiceSoundsItsFundamentalAndAWeakOppositeThirdHarmonic) {
    const SpectrumCase& c = GetParam();
    const auto values = sampleValues(c.render().bytes());
    for (int note : c.notes) {
        const double hz = equalTable()[note];
        SCOPED_TRACE("note " + std::to_string(note) + " at " + std::to_string(hz) + " Hz");
        const auto fundamental = partialAt(values, hz, c.sampleRate);
        EXPECT_NEAR(fundamental.sine, 19.4, 0.8);
        EXPECT_NEAR(fundamental.cosine, 0, 0.3);
        const auto third = partialAt(values, 3 * hz, c.sampleRate);
        EXPECT_NEAR(third.sine, -2.2, 0.5);
        EXPECT_NEAR(third.cosine, 0, 0.3);
    }
    // Halfway between semitones nothing sounds.
    for (double hz : {equalTable()[1] * 1.03, equalTable()[8] * 0.97, 100.0}) {
        EXPECT_LT(partialAt(values, hz, c.sampleRate).amplitude(), 0.3) << hz << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChordSpectrumTest,
    ::testing::Values(
        SpectrumCase{"CMajorTriad", threeVoices(kRate, {1, 5, 8}, 2000), kRate, {1, 5, 8}},
        SpectrumCase{"TriadAtTwiceTheRate", threeVoices(22050, {1, 5, 8}, 2000), 22050, {1, 5, 8}},
        SpectrumCase{"SilentVoiceAmongTwo", threeVoices(kRate, {1, 5, -24}, 2000), kRate, {1, 5}},
        // (Not on C2: its third harmonic lies a quarter hertz from G3.)
        SpectrumCase{"FourVoices",
                     fourVoices({5, 1, -4, -20}, 2000),
                     kFourVoiceSampleRate,
                     {5, 1, -4, -20}}),
    [](const auto& info) { return info.param.name; });

// A voice at 0 Hz adds nothing: the chord carries the power of two voices, not three.
TEST(ChordVoices, ZeroHertzVoiceIsSilentWhileTheOthersSound) {
    const auto two =
        sampleValues(renderThreeVoiceChord(equalTable(), kRate, {1, 5, -24}, 2000, 20).bytes());
    const auto three =
        sampleValues(renderThreeVoiceChord(equalTable(), kRate, {1, 5, 8}, 2000, 20).bytes());
    const double onePower = 20.0 * 20.0 / 2 * (1 + 0.11 * 0.11);
    EXPECT_NEAR(testing::meanSquare(two), 2 * onePower, 0.1 * onePower);
    EXPECT_NEAR(testing::meanSquare(three), 3 * onePower, 0.1 * onePower);
    // Which voice is the silent one does not matter.
    EXPECT_EQ(bytesOf(renderThreeVoiceChord(equalTable(), kRate, {-24, 1, 5}, 2000, 20)),
              bytesOf(renderThreeVoiceChord(equalTable(), kRate, {1, 5, -24}, 2000, 20)));
}

// A note index outside the table is a silent voice too, not a read beyond it.
TEST(ChordVoices, NoteOutsideTheTableIsSilent) {
    EXPECT_EQ(bytesOf(renderThreeVoiceChord(equalTable(), kRate, {1, 5, 99}, 1000, 20)),
              bytesOf(renderThreeVoiceChord(equalTable(), kRate, {1, 5, -24}, 1000, 20)));
    EXPECT_EQ(bytesOf(renderFourVoiceChord(equalTable(), {1, -25, 5, -24}, 1000, 20)),
              bytesOf(renderFourVoiceChord(equalTable(), {1, -24, 5, -24}, 1000, 20)));
}

// Voices on one index add up: three times the tone, and at full level the chord reaches the
// edges of its byte range without ever wrapping.
TEST(ChordVoices, SameNoteThriceIsOneToneAtThreeTimesTheLevel) {
    const auto one =
        sampleValues(renderThreeVoiceChord(equalTable(), kRate, {1, -24, -24}, 2000, 20).bytes());
    const auto threeImage = renderThreeVoiceChord(equalTable(), kRate, {1, 1, 1}, 2000, 20);
    const auto three = sampleValues(threeImage.bytes());
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        // Each byte is truncated on its own, so the tripled one may differ by up to 3 steps.
        ASSERT_LE(std::abs(three[i] - 3 * one[i]), 3) << "sample " << i;
    }
    const auto [low, high] =
        std::minmax_element(threeImage.bytes().begin() + 46, threeImage.bytes().end());
    EXPECT_EQ(*low, 61);
    EXPECT_EQ(*high, 193);
}

TEST(ChordVoices, FourVoicesOnOneNoteStayWithin38To216) {
    const auto image = renderFourVoiceChord(equalTable(), {1, 1, 1, 1}, 2000, 20);
    const auto [low, high] = std::minmax_element(image.bytes().begin() + 46, image.bytes().end());
    EXPECT_EQ(*low, 38);
    EXPECT_EQ(*high, 216);
}

TEST(ChordPlayback, EachChordIsOneImagePlayedToTheGivenPlayer) {
    audio::CapturingPlayer player;
    playThreeVoiceChord(equalTable(), player, 22050, {1, 5, 8}, 2000, 20);
    playFourVoiceChord(equalTable(), player, {5, 1, -4, -23}, 1100, 20);
    ASSERT_EQ(player.images.size(), 2u);
    EXPECT_EQ(player.images[0],
              bytesOf(renderThreeVoiceChord(equalTable(), 22050, {1, 5, 8}, 2000, 20)));
    EXPECT_EQ(player.images[1],
              bytesOf(renderFourVoiceChord(equalTable(), {5, 1, -4, -23}, 1100, 20)));
}

// A chord takes no more threads than the CPUs the process may run on, and its bytes do not depend
// on how many it took.
TEST(ChordPlayback, ThreadsFollowTheProcessCpus) {
    const auto whole = bytesOf(renderFourVoiceChord(equalTable(), {5, 1, -4, -23}, 2000, 20));
    for (const int cpus : {1, 2}) {
        SCOPED_TRACE(cpus);
        const audio::testing::PinnedCpus pinned(cpus);
        if (!pinned.pinned())
            GTEST_SKIP() << "fewer than " << cpus << " CPUs to run on";
        EXPECT_EQ(chordThreadCount(22050), cpus);
        EXPECT_EQ(chordThreadCount(100), 1);
        EXPECT_EQ(bytesOf(renderFourVoiceChord(equalTable(), {5, 1, -4, -23}, 2000, 20)), whole);
    }
}

}  // namespace
}  // namespace harmoval::sound
