/*
 * Drives a recording with made-up clock readings and compares the notes it hands back. Times count
 * from the first note's start, so each expected value is a reading less that first one.
 */
#include "live/recording.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using live::RecordedNote;
using live::Recording;

TEST(Recording, NotesAreTakenDownFromTheFirstNotesStart) {
    Recording r(20);
    r.noteStarted(60, 261.6, 10'000);  // the clock's own origin does not count
    r.noteStarted(64, 329.6, 10'250);
    r.noteStopped(60, 10'400);
    r.noteStopped(61, 10'450);  // a key that sounded nothing
    r.noteStarted(60, 261.6, 10'500);
    r.noteStopped(64, 10'700);
    const std::vector<RecordedNote> notes = r.finish(10'900);  // 60 still sounds: it ends now
    // The first reading, 10000, becomes 0, so 64 runs from 10250 - 10000 = 250 to 700. The second
    // 60 is a note of its own, ended by finish() at 900.
    const std::vector<RecordedNote> expected = {
        {60, 261.6, 0, 400}, {64, 329.6, 250, 700}, {60, 261.6, 500, 900}};
    EXPECT_EQ(notes, expected);
}

TEST(Recording, KeepsAtMostItsCapacity) {
    Recording r(2);
    for (int i = 0; i < 4; ++i)
        r.noteStarted(60 + i, 100.0 + i, 100 * i);
    EXPECT_TRUE(r.full());
    r.noteStopped(62, 1000);  // not kept: nothing changes
    const std::vector<RecordedNote> notes = r.finish(2000);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], (RecordedNote{61, 101.0, 100, 2000}));
}

TEST(Recording, AClockThatGoesBackNeverMakesANegativeTime) {
    Recording r(20);
    r.noteStarted(60, 440, 500);
    r.noteStarted(62, 440, 400);
    // Readings of 400 and 300 lie before the first note's 500; the differences -100 and -200 are
    // both raised to 0.
    r.noteStopped(62, 300);
    const std::vector<RecordedNote> notes = r.finish(200);
    EXPECT_EQ(notes[1].startMs, 0);
    EXPECT_EQ(notes[1].endMs, 0);
    EXPECT_EQ(notes[0].endMs, 0);
    EXPECT_TRUE(Recording(20).finish(0).empty());
}

}  // namespace
