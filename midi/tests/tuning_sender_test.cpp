#include "midi/tuning_sender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace std::chrono_literals;
using formats::Bytes;

formats::KeyFrequencies equalKeys() {
    formats::KeyFrequencies keys{};
    for (int key = 0; key < 128; ++key)
        keys[static_cast<std::size_t>(key)] = 440.0L * std::exp2((key - 69) / 12.0L);
    return keys;
}

TEST(TuningSenderTest, TheProgramIsChosenByRegisteredParameters) {
    EXPECT_EQ(midi::selectTuningProgram(2, 9), (std::vector<Bytes>{{0xB2, 101, 0},
                                                                   {0xB2, 100, 4},
                                                                   {0xB2, 6, 0},
                                                                   {0xB2, 101, 0},
                                                                   {0xB2, 100, 3},
                                                                   {0xB2, 6, 9},
                                                                   {0xB2, 101, 127},
                                                                   {0xB2, 100, 127}}));
}

// The whole tuning once, then only what changes: an instrument on a slow cable is not sent 128
// keys for one slider step.
TEST(TuningSenderTest, SingleNoteChangesOnlyWhatMoved) {
    midi::TuningSender sender;
    sender.setTarget({midi::TuningForm::singleNote, 0x10, 3});
    formats::KeyFrequencies keys = equalKeys();
    std::vector<Bytes> first = sender.update(keys);
    ASSERT_EQ(first.size(), 2u + 16u * 8u);
    EXPECT_EQ(first[0], formats::mtsSingleNoteTuningChange(keys, 3, 0x10)[0].bytes);
    EXPECT_EQ(first[1], formats::mtsSingleNoteTuningChange(keys, 3, 0x10)[1].bytes);
    EXPECT_EQ(first[2], (Bytes{0xB0, 101, 0}));
    EXPECT_EQ(first.back(), (Bytes{0xBF, 100, 127}));

    EXPECT_TRUE(sender.update(keys).empty());
    // Less than half a step of the data's resolution changes nothing that would be sent.
    keys[61] *= std::exp2(0.001L / 1200);
    EXPECT_TRUE(sender.update(keys).empty());
    keys[61] *= std::exp2(0.05L / 1200);
    keys[73] *= std::exp2(0.05L / 1200);
    const std::vector<Bytes> step = sender.update(keys);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(
        step[0],
        formats::mtsSingleNoteTuningChange(keys, std::vector<int>{61, 73}, 3, 0x10).front().bytes);

    sender.forget();
    EXPECT_EQ(sender.update(keys).size(), first.size());
    sender.setTarget({midi::TuningForm::singleNote, 0x7F, 4});
    const std::vector<Bytes> again = sender.update(keys);
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(again[0][2], 0x7F);
    EXPECT_EQ(again[0][5], 4);
}

TEST(TuningSenderTest, ScaleOctaveSendsTheWholeScaleWhenItChanges) {
    midi::TuningSender sender;
    sender.setTarget({midi::TuningForm::scaleOctave2Byte, 0x7F, 0});
    formats::KeyFrequencies keys = equalKeys();
    const std::vector<Bytes> first = sender.update(keys);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], formats::mtsScaleOctaveTuning2Byte(keys, true).bytes);
    EXPECT_EQ(first[0][1], 0x7F);  // real-time: sounding notes follow
    EXPECT_TRUE(sender.update(keys).empty());
    keys[64] *= std::exp2(-13.7L / 1200);
    ASSERT_EQ(sender.update(keys).size(), 1u);
}

// A slider held down for 100 ms, a step every millisecond, with the window sending whenever the
// schedule says: a send every 20 ms at the most, the first at once and the last change always
// sent. Then a lone change long after goes at once.
TEST(SendScheduleTest, AtMostOnePerGapAndAlwaysTheLast) {
    using Clock = midi::SendSchedule::Clock;
    const Clock::time_point t0{};
    midi::SendSchedule schedule(20ms);
    std::vector<Clock::duration> sends;
    std::vector<int> sentStep;
    int lastStep = -1;
    Clock::time_point timer = Clock::time_point::max();
    for (int ms = 0; ms <= 200; ++ms) {
        const Clock::time_point now = t0 + std::chrono::milliseconds(ms);
        if (timer <= now && schedule.takeDue(now)) {
            sends.push_back(now - t0);
            sentStep.push_back(lastStep);
            timer = Clock::time_point::max();
        }
        if (ms < 100) {
            lastStep = ms;
            timer = std::min(timer, schedule.changed(now));
            if (timer <= now && schedule.takeDue(now)) {
                sends.push_back(now - t0);
                sentStep.push_back(lastStep);
                timer = Clock::time_point::max();
            }
        }
    }
    ASSERT_FALSE(sends.empty());
    EXPECT_EQ(sends.front(), 0ms);
    for (std::size_t i = 1; i < sends.size(); ++i)
        EXPECT_GE(sends[i] - sends[i - 1], 20ms);
    EXPECT_EQ(sentStep.back(), 99);
    EXPECT_EQ(sends.back(), 100ms);
    EXPECT_EQ(sends.size(), 6u);  // 0, 20, 40, 60, 80, 100
    EXPECT_FALSE(schedule.pending());

    const Clock::time_point later = t0 + 500ms;
    EXPECT_EQ(schedule.changed(later), later);
    EXPECT_TRUE(schedule.takeDue(later));
    // Not due before its time.
    EXPECT_EQ(schedule.changed(later + 5ms), later + 20ms);
    EXPECT_FALSE(schedule.takeDue(later + 19ms));
    EXPECT_TRUE(schedule.takeDue(later + 20ms));
}

}  // namespace
