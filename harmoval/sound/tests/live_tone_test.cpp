#include "harmoval/sound/live_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/wav_image.h"
#include "harmoval/model/exact_frequency.h"

namespace {

using harmoval::TuningState;
using Kind = live::Event::Kind;

TuningState equalTemperament() {
    TuningState tuning;
    for (int i = 1; i <= 12; ++i)
        tuning.cents[i] = 100.0 * (i - 1);
    harmoval::restenCent(tuning);
    return tuning;
}

// The frequency of a steady stretch from its upward zero crossings.
double frequencyOf(const std::vector<std::uint8_t>& s, int rate) {
    long first = -1;
    long last = -1;
    long crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < audio::kSilenceByte && s[i] >= audio::kSilenceByte) {
            if (first < 0)
                first = static_cast<long>(i);
            else
                ++crossings;
            last = static_cast<long>(i);
        }
    }
    return static_cast<double>(crossings) * rate / static_cast<double>(last - first);
}

TEST(LiveChordToneTest, KeysSoundAtTheReadoutsExactFrequencies) {
    const TuningState tuning = equalTemperament();
    // Middle C is the readout's 261.6 Hz, and every octave of a pitch class is exact.
    EXPECT_DOUBLE_EQ(harmoval::sound::liveFrequencyHz(tuning, 60), 261.6);
    EXPECT_DOUBLE_EQ(harmoval::sound::liveFrequencyHz(tuning, 48), 130.8);
    EXPECT_NEAR(harmoval::sound::liveFrequencyHz(tuning, 69), 261.6 * std::pow(2.0, 0.75), 1e-9);
    EXPECT_EQ(harmoval::sound::pitchClassOfMidi(69), 10);
    EXPECT_EQ(harmoval::sound::pitchClassOfMidi(0), 1);
}

// A slider step retunes a held note at once: the stream's frequency follows within 0.1 Hz, and no
// step between samples is larger than the held sound's own.
TEST(LiveChordToneTest, SliderStepRetunesAHeldNoteWithoutAClick) {
    constexpr int kRate = 44100;
    TuningState tuning = equalTemperament();
    live::Engine engine(harmoval::sound::liveChordTone(kRate));
    engine.post({Kind::noteOn, 64, harmoval::sound::liveFrequencyHz(tuning, 64), 1, 0});
    std::vector<std::uint8_t> before(2 * kRate);
    engine.fill(before);

    tuning.cents[5] -= 13.7;  // the E a pure third above C, roughly: many slider steps at once
    harmoval::restenCent(tuning);
    const double retuned = harmoval::sound::liveFrequencyHz(tuning, 64);
    engine.post({Kind::retune, 64, retuned, 1, 0});
    std::vector<std::uint8_t> after(2 * kRate);
    engine.fill(after);

    EXPECT_NEAR(frequencyOf(std::vector(before.begin() + 1000, before.end()), kRate),
                harmoval::sound::liveFrequencyHz(equalTemperament(), 64), 0.1);
    EXPECT_NEAR(frequencyOf(after, kRate), retuned, 0.1);
    const auto largestStep = [](const std::vector<std::uint8_t>& s, std::size_t from) {
        int largest = 0;
        for (std::size_t i = from + 1; i < s.size(); ++i)
            largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        return largest;
    };
    std::vector<std::uint8_t> joined(before.end() - 100, before.end());
    joined.insert(joined.end(), after.begin(), after.begin() + 100);
    EXPECT_LE(largestStep(joined, 0), largestStep(before, 1000) + 1);
}

}  // namespace
