/*
 * Feeds sequences of events to a fresh tracker and checks two things: which notes are left
 * sounding, and what apply() returns at each step. The small helpers build the events, so that a
 * case reads as the keys and pedal being worked.
 */
#include "live/sounding_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using live::Event;
using Kind = live::Event::Kind;

Event on(int note) {
    return {Kind::noteOn, note, 440, 1, 0};
}
Event off(int note) {
    return {Kind::noteOff, note, 0, 1, 0};
}
// The pedal's position travels in the event's value: zero is up, anything else is down.
Event pedal(bool down) {
    return {Kind::sustain, 0, 0, 1, down ? 1.0 : 0.0};
}
Event allOff() {
    return {Kind::allOff, 0, 0, 1, 0};
}

struct Case {
    std::string name;
    std::vector<Event> events;
    // Lowest first, as notes() lists them, whatever order the keys were pressed in: 127 then 0
    // gives {0, 127}.
    std::vector<int> sounding;
};

// The notes the voices hold after each sequence, as the engine holds them.
TEST(SoundingNotes, followTheKeysAndThePedalAsTheVoicesDo) {
    const std::vector<Case> cases = {
        {"a chord held", {on(60), on(64), on(67)}, {60, 64, 67}},
        {"one key let go", {on(60), on(64), off(60)}, {64}},
        {"pressed again while held", {on(60), on(60), off(60)}, {}},
        {"held by the pedal", {pedal(true), on(60), off(60), on(64)}, {60, 64}},
        {"the pedal lifted", {pedal(true), on(60), off(60), on(64), pedal(false)}, {64}},
        {"pressed before the pedal, let go under it", {on(60), pedal(true), off(60)}, {60}},
        {"struck again under the pedal, then the pedal lifted while held",
         {pedal(true), on(60), off(60), on(60), pedal(false)},
         {60}},
        {"all notes off lifts the pedal too",
         {pedal(true), on(60), off(60), on(62), allOff(), on(64), off(64)},
         {}},
        {"a key let go that never sounded", {off(61), on(62)}, {62}},
        {"notes outside the keyboard are ignored", {on(-1), on(128), on(127), on(0)}, {0, 127}},
        {"bends and retunes change nothing",
         {on(60), {Kind::bend, 0, 0, 1, 1.1}, {Kind::retune, 60, 300, 1, 0}},
         {60}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, since a pedal left down by one would hold the notes of the
        // next.
        live::SoundingNotes notes;
        for (const Event& e : c.events)
            notes.apply(e);
        EXPECT_EQ(notes.notes(), c.sounding) << c.name;
        EXPECT_EQ(notes.empty(), c.sounding.empty()) << c.name;
    }
}

// What a window redraws on: a change of the notes sounding, and nothing else.
TEST(SoundingNotes, tellsWhetherTheNotesSoundingChanged) {
    live::SoundingNotes notes;
    EXPECT_TRUE(notes.apply(on(60)));
    EXPECT_FALSE(notes.apply(on(60)));  // struck again: the same notes sound
    EXPECT_FALSE(notes.apply(pedal(true)));
    // The note goes from held to sustained, both of which count as sounding, so nothing has
    // changed for the caller.
    EXPECT_FALSE(notes.apply(off(60)));  // held on by the pedal
    EXPECT_TRUE(notes.sounding(60));
    EXPECT_TRUE(notes.apply(pedal(false)));
    // The first lift ended 60; with no sustained note left, a second one changes nothing.
    EXPECT_FALSE(notes.apply(pedal(false)));
    EXPECT_FALSE(notes.apply(allOff()));
}

}  // namespace
