#include "harmoval/sound/timbre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "harmoval/sound/held_chord.h"
#include "harmoval/sound/live_tone.h"
#include "sound_fixture.h"

namespace harmoval::sound {
namespace {

using testing::frequenciesFromCents;
using testing::kEqualCents;

std::vector<std::uint8_t> bytesOf(const audio::WavImage& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

// A tone of partials 1, 2 and 4 in sine, 3 in cosine: magnitudes 1, 0.5, 0.25, 0.25.
Timbre chosen() {
    std::array<long double, kTimbrePartials> sines{}, cosines{};
    sines[0] = -1;
    sines[1] = 0.5L;
    cosines[2] = 0.25L;
    sines[3] = 0.25L;
    return partialTimbre(sines, cosines, 40, 60, 300, 0.5L);
}

TEST(Timbre, TheBuiltInOneRendersTheLessonsChordsByteForByte) {
    const FrequencyTable table = frequenciesFromCents(kEqualCents);
    const Timbre builtIn = builtInTimbre();
    EXPECT_EQ(bytesOf(renderThreeVoiceChord(table, 22050, {1, 5, 8}, 300, 20, builtIn)),
              bytesOf(renderThreeVoiceChord(table, 22050, {1, 5, 8}, 300, 20)));
    EXPECT_EQ(bytesOf(renderFourVoiceChord(table, {-11, 1, 5, 8}, 300, 20, builtIn)),
              bytesOf(renderFourVoiceChord(table, {-11, 1, 5, 8}, 300, 20)));
    // Its partials are the chords' own: 1, 3 and 5 in sine.
    const std::array<double, kTimbrePartials> m = partialMagnitudes(builtIn);
    EXPECT_DOUBLE_EQ(m[0], 1);
    EXPECT_DOUBLE_EQ(m[2], 0.11);
    EXPECT_DOUBLE_EQ(m[4], 0.0041);
    EXPECT_EQ(m[1] + m[3] + m[5] + m[6] + m[7] + m[8] + m[9], 0);
}

TEST(Timbre, AChosenOneIsScaledToTheBuiltInOnesPeak) {
    const Timbre t = chosen();
    EXPECT_FALSE(t.builtIn);
    const std::array<double, kTimbrePartials> m = partialMagnitudes(t);
    // 1 : 0.5 : 0.25 : 0.25, adding up to 1.1141.
    const double unit = 1.1141 / 2;
    const double want[] = {unit, unit / 2, unit / 4, unit / 4, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < kTimbrePartials; ++k)
        EXPECT_NEAR(m[k], want[k], 1e-15) << "partial " << k + 1;
    EXPECT_LT(t.sines[0], 0);  // a sign is kept: the wave is the instrument's, not only its sizes
    // All partials silent: a silent tone, not a division by zero.
    const Timbre silent = partialTimbre({}, {}, 0, 0, 0, 1);
    EXPECT_EQ(partialMagnitudes(silent), (std::array<double, kTimbrePartials>{}));
}

TEST(Timbre, AChosenOneSoundsItsPartialsInEveryVoice) {
    const FrequencyTable table = frequenciesFromCents(kEqualCents);
    const Timbre t = chosen();
    const std::vector<std::uint8_t> image =
        bytesOf(renderThreeVoiceChord(table, 11025, {1, 5, 8}, 200, 20, t));
    ASSERT_EQ(image.size(), 46u + 2205u);
    // Each sample from the partials written out here, truncated as every sample is.
    for (std::size_t i = 0; i < 2205; ++i) {
        long double v = 0;
        for (const int n : {1, 5, 8}) {
            const long double x = 2 * std::numbers::pi_v<long double> * table[n] * i / 11025;
            for (int k = 1; k <= kTimbrePartials; ++k)
                v += t.sines[k - 1] * std::sin(k * x) + t.cosines[k - 1] * std::cos(k * x);
        }
        ASSERT_LE(std::abs(int{image[46 + i]} - int{audio::encodeSample(20 * v)}), 1) << i;
    }
    // The held chord sounds the same samples (after the cosines' fade-in).
    HeldChord held(11025, {table[1], table[5], table[8]}, t);
    std::vector<std::uint8_t> samples(2205);
    held.fill(samples);
    for (std::size_t i = 200; i < samples.size(); ++i)
        ASSERT_LE(std::abs(int{samples[i]} - int{image[46 + i]}), 1) << i;
}

TEST(Timbre, LiveNotesTakeTheChosenPartialsAndEnvelope) {
    EXPECT_EQ(liveTone(builtInTimbre(), 22050), liveChordTone(22050));
    const live::Tone tone = liveTone(chosen(), 22050);
    EXPECT_EQ(tone.sampleRate, 22050);
    EXPECT_EQ(tone.sines, chosen().sines);
    EXPECT_EQ(tone.cosines, chosen().cosines);
    EXPECT_EQ(tone.attackEnd, 40 * 22050 / 1000);
    EXPECT_EQ(tone.decayEnd, 100 * 22050 / 1000);
    EXPECT_EQ(tone.release, 300 * 22050 / 1000);
    // Three voices at the peak as loud as the lessons' chord; the sustain half of it.
    EXPECT_EQ(tone.peak, 60);
    EXPECT_EQ(tone.sustain, 30);
    EXPECT_EQ(tone.vibratoMode, 0);
}

}  // namespace
}  // namespace harmoval::sound
