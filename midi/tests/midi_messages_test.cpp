/*
 * Runs a table of raw MIDI byte sequences through midi::translate and compares each result with
 * the live event it should give, or with no event at all. A second test changes one entry of the
 * frequency table and checks that a note on carries it. The table is passed in with every call, so
 * a note's pitch comes from the caller and not from the bytes.
 */
#include "midi/midi_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using Kind = live::Event::Kind;

struct MessageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<Kind> kind;
    int note = 0;
    // Also expected where the message's own value is dropped: the note off with release velocity
    // 64 still gives velocity 1.
    double velocity = 1;
    double value = 0;
};

// Bend bytes come low seven bits first: 0x7F, 0x7F is 16383, which is 8191 above the centre 8192,
// so the top falls just short of two semitones.
const MessageCase kCases[] = {
    {"note on, channel 1", {0x90, 60, 127}, Kind::noteOn, 60, 1.0},
    {"note on, channel 16, soft", {0x9F, 69, 32}, Kind::noteOn, 69, 32 / 127.0},
    {"note on at velocity 0 is a note off", {0x90, 60, 0}, Kind::noteOff, 60},
    {"note off", {0x83, 61, 64}, Kind::noteOff, 61},
    {"pedal down", {0xB0, 64, 127}, Kind::sustain, 0, 1, 1},
    {"pedal down from 64", {0xB0, 64, 64}, Kind::sustain, 0, 1, 1},
    {"pedal up", {0xB0, 64, 63}, Kind::sustain, 0, 1, 0},
    {"all notes off", {0xB0, 123, 0}, Kind::allOff},
    {"all sound off", {0xB2, 120, 0}, Kind::allOff},
    {"bend centre", {0xE0, 0x00, 0x40}, Kind::bend, 0, 1, 1},
    {"bend lowest", {0xE0, 0x00, 0x00}, Kind::bend, 0, 1, std::pow(2.0, -2 / 12.0)},
    {"bend highest", {0xE0, 0x7F, 0x7F}, Kind::bend, 0, 1, std::pow(2.0, 8191 / 8192.0 * 2 / 12.0)},
    {"modulation wheel", {0xB0, 1, 100}, std::nullopt},
    {"program change", {0xC0, 5}, std::nullopt},
    {"cut short", {0x90, 60}, std::nullopt},
    {"no status byte", {60, 100, 0}, std::nullopt},
    {"data byte out of range", {0x90, 200, 100}, std::nullopt},
    {"empty", {}, std::nullopt},
};

TEST(MidiMessagesTest, ChannelMessagesBecomeLiveEvents) {
    const midi::NoteFrequencies hz;
    for (const MessageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<live::Event> event = midi::translate(c.bytes, hz);
        // Leaves the test on a mismatch, so *c.kind below is read only when it is set.
        ASSERT_EQ(event.has_value(), c.kind.has_value());
        if (!event)
            continue;
        EXPECT_EQ(event->kind, *c.kind);
        EXPECT_EQ(event->note, c.note);
        EXPECT_DOUBLE_EQ(event->velocity, c.velocity);
        EXPECT_NEAR(event->value, c.value, 1e-12);
        if (event->kind == Kind::noteOn) {
            EXPECT_DOUBLE_EQ(event->hz, hz[c.note]);
        }
    }
}

// A note sounds at the frequency the window gave it last.
TEST(MidiMessagesTest, NotesTakeTheWindowsFrequencies) {
    midi::NoteFrequencies hz;
    EXPECT_DOUBLE_EQ(hz[69], 440);
    hz.set(60, 261.6);
    const std::vector<std::uint8_t> on = {0x90, 60, 100};
    EXPECT_DOUBLE_EQ(midi::translate(on, hz)->hz, 261.6);
}

}  // namespace
