#include "live/live_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "audio/wav_image.h"

namespace {

using live::Engine;
using live::Event;
using Kind = live::Event::Kind;

// A pure sine at a steady level, no envelope to speak of: every voice's level is 40 while held and
// its release 10 samples long.
live::Tone sineTone() {
    live::Tone tone;
    tone.sampleRate = 11025;
    tone.sines[0] = 1;
    tone.peak = tone.sustain = 40;
    tone.release = 10;
    return tone;
}

std::vector<std::uint8_t> run(Engine& engine, std::size_t frames) {
    std::vector<std::uint8_t> out(frames);
    engine.fill(out);
    return out;
}

bool silent(const std::vector<std::uint8_t>& samples) {
    for (std::uint8_t b : samples) {
        if (b != audio::kSilenceByte)
            return false;
    }
    return true;
}

// The frequency of a steady stretch, from the zero crossings upwards (to a tenth of a hertz over
// a second of samples).
double frequencyOf(const std::vector<std::uint8_t>& s, int rate) {
    int first = -1;
    int last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < audio::kSilenceByte && s[i] >= audio::kSilenceByte) {
            if (first < 0)
                first = static_cast<int>(i);
            else
                ++crossings;
            last = static_cast<int>(i);
        }
    }
    return crossings * static_cast<double>(rate) / (last - first);
}

TEST(LiveEngineTest, KeyDownSoundsUntilReleaseEnds) {
    Engine engine(sineTone());
    EXPECT_TRUE(silent(run(engine, 256)));
    engine.post({Kind::noteOn, 60, 440, 1, 0});
    EXPECT_FALSE(silent(run(engine, 256)));
    EXPECT_EQ(engine.lastNoteOnPosition(), 256);
    engine.post({Kind::noteOff, 60, 0, 1, 0});
    run(engine, 10);  // the release
    EXPECT_TRUE(silent(run(engine, 256)));
}

// The pedal holds what is let go until it lifts; all notes off releases held and pedalled notes
// and lifts the pedal.
TEST(LiveEngineTest, PedalHoldsAndAllNotesOffReleases) {
    Engine engine(sineTone());
    engine.post({Kind::sustain, 0, 0, 1, 1});
    engine.post({Kind::noteOn, 60, 440, 1, 0});
    engine.post({Kind::noteOff, 60, 0, 1, 0});
    run(engine, 64);
    EXPECT_FALSE(silent(run(engine, 256)));
    engine.post({Kind::sustain, 0, 0, 1, 0});
    run(engine, 10);
    EXPECT_TRUE(silent(run(engine, 256)));

    engine.post({Kind::sustain, 0, 0, 1, 1});
    engine.post({Kind::noteOn, 61, 440, 1, 0});
    engine.post({Kind::noteOn, 62, 550, 1, 0});
    engine.post({Kind::noteOff, 61, 0, 1, 0});
    run(engine, 64);
    engine.post({Kind::allOff, 0, 0, 1, 0});
    run(engine, 10);
    EXPECT_TRUE(silent(run(engine, 256)));
    // The pedal is up again: a new note let go ends.
    engine.post({Kind::noteOn, 63, 440, 1, 0});
    engine.post({Kind::noteOff, 63, 0, 1, 0});
    run(engine, 10);
    EXPECT_TRUE(silent(run(engine, 256)));
}

// Seventeen keys on sixteen voices: the oldest released voice goes first, else the oldest held.
// Voices at 0 Hz are silent; retuning a note shows whether it still has a voice.
TEST(LiveEngineTest, StealsTheOldestReleasedVoiceThenTheOldestHeld) {
    live::Tone tone = sineTone();
    tone.release = 1000000;  // released voices go on sounding
    const auto sounds = [](Engine& engine, int note) {
        engine.post({Kind::retune, note, 300, 1, 0});
        run(engine, 64);
        const bool heard = !silent(run(engine, 512));
        engine.post({Kind::retune, note, 0, 1, 0});
        run(engine, 2048);
        return heard;
    };
    {
        Engine engine(tone);
        for (int k = 0; k < live::kVoiceCount; ++k)
            engine.post({Kind::noteOn, k, 0, 1, 0});
        engine.post({Kind::noteOff, 3, 0, 1, 0});
        engine.post({Kind::noteOff, 5, 0, 1, 0});
        engine.post({Kind::noteOn, 99, 0, 1, 0});
        EXPECT_FALSE(sounds(engine, 3));
        EXPECT_TRUE(sounds(engine, 5));
        EXPECT_TRUE(sounds(engine, 0));
        EXPECT_TRUE(sounds(engine, 99));
    }
    {
        Engine engine(tone);
        for (int k = 0; k < live::kVoiceCount; ++k)
            engine.post({Kind::noteOn, k, 0, 1, 0});
        engine.post({Kind::noteOn, 99, 0, 1, 0});
        EXPECT_FALSE(sounds(engine, 0));
        EXPECT_TRUE(sounds(engine, 1));
    }
}

// A retune keeps the phase: the wave goes on from where it stood, with no larger step between
// samples than the new frequency's own, and the new frequency is what sounds.
TEST(LiveEngineTest, RetuneKeepsThePhaseContinuous) {
    live::Tone tone = sineTone();
    tone.peak = tone.sustain = 100;
    Engine engine(tone);
    engine.post({Kind::noteOn, 60, 261.6, 1, 0});
    std::vector<std::uint8_t> all = run(engine, 5000);
    engine.post({Kind::retune, 60, 261.6 * std::pow(2.0, 1 / 1200.0 / 20 * 37), 1, 0});
    const auto after = run(engine, 11025);
    all.insert(all.end(), after.begin(), after.end());
    int largest = 0;
    for (std::size_t i = 1; i < all.size(); ++i)
        largest = std::max(largest, std::abs(all[i] - all[i - 1]));
    // 2 pi f / rate of the level: 100 x 0.149 = 15, one more for the truncation.
    EXPECT_LE(largest, 16);
    EXPECT_NEAR(frequencyOf(after, 11025), 261.6 * std::pow(2.0, 37 / 24000.0), 0.1);
}

TEST(LiveEngineTest, BendMovesEveryNote) {
    Engine engine(sineTone());
    engine.post({Kind::noteOn, 60, 400, 1, 0});
    engine.post({Kind::bend, 0, 0, 1, std::pow(2.0, 2 / 12.0)});
    run(engine, 64);
    EXPECT_NEAR(frequencyOf(run(engine, 11025), 11025), 400 * std::pow(2.0, 2 / 12.0), 0.5);
}

// Velocity scales the level; a full chord of sixteen voices never sums past one voice's range.
TEST(LiveEngineTest, VelocityScalesAndAChordStaysInRange) {
    live::Tone tone = sineTone();
    tone.peak = tone.sustain = 120;
    Engine soft(tone);
    soft.post({Kind::noteOn, 60, 441, 0.5, 0});
    int softTop = 0;
    for (std::uint8_t b : run(soft, 1024))
        softTop = std::max(softTop, int{b} - 127);
    EXPECT_NEAR(softTop, 60, 1);

    Engine chord(tone);
    for (int k = 0; k < live::kVoiceCount; ++k)
        chord.post({Kind::noteOn, k, 441, 1, 0});  // all in phase: the worst case
    run(chord, 2048);                              // the mix has settled
    for (std::uint8_t b : run(chord, 1024)) {
        EXPECT_LE(b, 127 + 120);
        EXPECT_GE(b, 127 - 120);
    }
}

TEST(LiveEngineTest, FullQueueDropsInsteadOfWaiting) {
    Engine engine(sineTone());
    int accepted = 0;
    for (int i = 0; i < 1000; ++i)
        accepted += engine.post({Kind::noteOff, i, 0, 1, 0}) ? 1 : 0;
    EXPECT_EQ(accepted, 256);
    run(engine, 64);
    EXPECT_TRUE(engine.post({Kind::noteOff, 0, 0, 1, 0}));
}

}  // namespace
