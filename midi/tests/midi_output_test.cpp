#include "midi/midi_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/dummy_jack.h"
#include "midi/fake_output_ports.h"
#include "midi/jack_receiver.h"
#include "midi/midi_messages.h"
#include "midi/tuning_sender.h"

namespace {

using namespace std::chrono_literals;
using Message = std::vector<std::uint8_t>;

using midi::testing::FakeSystem;
using FakePorts = midi::testing::FakeOutputPorts;

void send(midi::MidiOutput& out, const Message& message) {
    out.send(message);
}

TEST(MidiOutputTest, OpeningByNameAndItsFailures) {
    FakeSystem system;
    system.refuses = "Synth";
    midi::MidiOutput out(std::make_unique<FakePorts>(system));
    EXPECT_EQ(out.ports(), system.there);
    EXPECT_EQ(out.open("Piano"), midi::MidiOutput::Opened::yes);
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(out.open("Synth"), midi::MidiOutput::Opened::failed);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.chosen(), "Synth");
    EXPECT_EQ(out.open("Organ"), midi::MidiOutput::Opened::notThere);
    EXPECT_FALSE(out.send(Message{0x90, 60, 100}));
    // Plugged in later: the next look opens it.
    system.there.push_back("Organ");
    const midi::MidiOutput::Change change = out.poll();
    EXPECT_TRUE(change.listChanged);
    EXPECT_TRUE(change.reopened);
    EXPECT_TRUE(out.isOpen());
    out.close();
    EXPECT_EQ(out.chosen(), "");
    EXPECT_FALSE(out.poll().reopened);
}

// Whatever was left sounding is let go wherever the notes stop: a change of output, a close, the
// end of the program. Notes already let go get no second note off.
TEST(MidiOutputTest, NothingIsLeftSounding) {
    const Message letGoOnChannel1[] = {{0x80, 64, 0}, {0xB0, 64, 0}, {0xB0, 123, 0}};
    FakeSystem system;
    {
        midi::MidiOutput out(std::make_unique<FakePorts>(system));
        ASSERT_EQ(out.open("Piano"), midi::MidiOutput::Opened::yes);
        for (const Message& m : {Message{0x90, 60, 100}, Message{0x90, 64, 90},
                                 Message{0x90, 64, 80}, Message{0x80, 60, 0}})
            send(out, m);
        system.sent.clear();
        ASSERT_EQ(out.open("Synth"), midi::MidiOutput::Opened::yes);
        EXPECT_EQ(system.sent["Piano"],
                  std::vector<Message>(std::begin(letGoOnChannel1), std::end(letGoOnChannel1)));
        // Channel 3's note and pedal on the new output, then the program ends.
        send(out, Message{0x92, 48, 100});
        send(out, Message{0xB2, 64, 127});
        send(out, Message{0xE2, 0, 0x50});
        system.sent.clear();
    }
    EXPECT_EQ(
        system.sent["Synth"],
        (std::vector<Message>{{0x82, 48, 0}, {0xB2, 64, 0}, {0xB2, 123, 0}, {0xE2, 0, 0x40}}));
    EXPECT_EQ(system.open, "");
}

// A note on at velocity 0 is a note off, and all notes off on a channel lets its notes go.
TEST(MidiOutputTest, NoteOffsInAllTheirForms) {
    FakeSystem system;
    midi::MidiOutput out(std::make_unique<FakePorts>(system));
    ASSERT_EQ(out.open("Piano"), midi::MidiOutput::Opened::yes);
    for (const Message& m : {Message{0x90, 60, 100}, Message{0x90, 60, 0}, Message{0x91, 62, 100},
                             Message{0xB1, 123, 0}})
        send(out, m);
    system.sent.clear();
    out.releaseAll();
    EXPECT_EQ(system.sent["Piano"],
              (std::vector<Message>{{0xB0, 64, 0}, {0xB0, 123, 0}, {0xB1, 64, 0}, {0xB1, 123, 0}}));
}

// An output that vanishes mid-note is closed and owes nothing; back again, it is opened by
// itself and starts afresh.
TEST(MidiOutputTest, AnOutputThatVanishesAndComesBack) {
    FakeSystem system;
    midi::MidiOutput out(std::make_unique<FakePorts>(system));
    ASSERT_EQ(out.open("Piano"), midi::MidiOutput::Opened::yes);
    send(out, Message{0x90, 60, 100});
    system.there = {"Synth"};
    const midi::MidiOutput::Change gone = out.poll();
    EXPECT_TRUE(gone.lost);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.chosen(), "Piano");
    EXPECT_FALSE(out.poll().lost);  // said once
    system.there = {"Synth", "Piano"};
    system.sent.clear();
    EXPECT_TRUE(out.poll().reopened);
    out.releaseAll();
    EXPECT_TRUE(system.sent["Piano"].empty());
}

struct ChannelCase {
    const char* what;
    live::Event event;
    Message bytes;
};

// Every live event that plays reaches an instrument as the message the MIDI input reads back.
TEST(MidiMessagesTest, LiveEventsAsChannelMessages) {
    using Kind = live::Event::Kind;
    const ChannelCase cases[] = {
        {"a key of the computer keyboard",
         {Kind::noteOn, 60, 261.6, midi::kComputerKeyVelocity / 127.0, 0},
         {0x90, 60, 100}},
        {"full velocity, channel 2", {Kind::noteOn, 69, 440, 1.0, 0}, {0x91, 69, 127}},
        {"the softest is never a note off", {Kind::noteOn, 69, 440, 0.001, 0}, {0x90, 69, 1}},
        {"note off", {Kind::noteOff, 61, 0, 1, 0}, {0x80, 61, 0}},
        {"pedal down", {Kind::sustain, 0, 0, 1, 1}, {0xB0, 64, 127}},
        {"pedal up", {Kind::sustain, 0, 0, 1, 0}, {0xB0, 64, 0}},
        {"all notes off", {Kind::allOff, 0, 0, 1, 0}, {0xB0, 123, 0}},
        {"bend a whole tone up: the top",
         {Kind::bend, 0, 0, 1, std::pow(2.0, 2 / 12.0)},
         {0xE0, 0x7F, 0x7F}},
        {"bend centre", {Kind::bend, 0, 0, 1, 1.0}, {0xE0, 0x00, 0x40}},
        {"bend down by 4096", {Kind::bend, 0, 0, 1, std::pow(2.0, -1 / 12.0)}, {0xE0, 0, 0x20}},
        {"a retuning is no channel message", {Kind::retune, 60, 262, 1, 0}, {}},
        {"a note outside MIDI's", {Kind::noteOn, 128, 440, 1, 0}, {}},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int channel = c.bytes.empty() ? 0 : c.bytes[0] & 0x0F;
        EXPECT_EQ(midi::channelMessage(c.event, channel), c.bytes);
    }
}

TEST(MidiMessagesTest, OwnPortsAreKnownByTheirClient) {
    EXPECT_TRUE(midi::isOwnPort("Harmoval-Sonavik:input"));
    EXPECT_TRUE(midi::isOwnPort("Harmoval-Sonavik-01:MIDI-udgang"));
    EXPECT_TRUE(midi::isOwnPort("Harmoval-Sonavik:MIDI-udgang 129:0"));
    EXPECT_FALSE(midi::isOwnPort("Harmoval-Sonavik Piano:in"));
    EXPECT_FALSE(midi::isOwnPort("fluidsynth:midi_00"));
    EXPECT_FALSE(midi::isOwnPort("Harmoval"));
}

// ------------------------------------------------------------------- through a real JACK server

// The cents above equal temperament (A4 = 440 Hz) of the pitch in a single-note change's frequency
// data, as the standard defines it.
double centsOfData(std::uint8_t semitone, std::uint8_t high, std::uint8_t low) {
    return semitone * 100.0 + (high << 7 | low) * 100.0 / 16384.0;
}

// Werckmeister III's cents above C, from its fifths (four of them a quarter of the Pythagorean
// comma narrow), written out in the test.
constexpr double kWerckmeister3[12] = {0,       90.225,  192.180, 294.135, 390.225, 498.045,
                                       588.270, 696.090, 792.180, 888.270, 996.090, 1092.180};

formats::KeyFrequencies werckmeisterKeys() {
    formats::KeyFrequencies keys{};
    for (int key = 0; key < 128; ++key) {
        const int octave = key / 12 - 5;
        keys[static_cast<std::size_t>(key)] =
            261.6L * std::exp2(octave + kWerckmeister3[key % 12] / 1200.0L);
    }
    return keys;
}

double expectedCents(int key) {
    // 261.6 Hz over MIDI's C4 (261.6256 Hz) in cents, then the temperament's.
    const double c4 = 1200 * std::log2(261.6 / (440 * std::pow(2.0, -9 / 12.0)));
    return (key / 12 - 5) * 1200.0 + kWerckmeister3[key % 12] + c4 + 6000;
}

bool isSingleNoteChange(const Message& m) {
    return m.size() > 7 && m[0] == 0xF0 && m[1] == 0x7F && m[3] == 0x08 && m[4] == 0x02;
}

// Harmoval's output through JACK's dummy server to an instrument written in the test: the tuning
// arrives key by key within half of 100/16384 cent of the temperament worked out here, every
// channel is told to use it, the notes arrive, and closing lets them go. Unplugged mid-note, the
// output is found gone; plugged in again, it opens by itself.
TEST(MidiOutputJackTest, TuningAndNotesReachAnInstrument) {
    if (!audio::testing::jackdInstalled())
        GTEST_SKIP() << "jackd is not installed (Debian's jackd2): no JACK server to test with";
    audio::testing::DummyJack jack("midi-out");
    ASSERT_TRUE(jack.started());
    auto synth = std::make_unique<midi::testing::JackReceiver>("test-synth");
    ASSERT_TRUE(synth->ok());
    const std::string port = synth->portName();

    midi::MidiOutput out(midi::systemOutputPorts());
    ASSERT_TRUE(out.available());
    for (int i = 0;
         i < 100 && std::find(out.ports().begin(), out.ports().end(), port) == out.ports().end();
         ++i) {
        std::this_thread::sleep_for(20ms);
        out.poll();
    }
    for (const std::string& name : out.ports())
        EXPECT_FALSE(midi::isOwnPort(name)) << name;
    ASSERT_EQ(out.open(port), midi::MidiOutput::Opened::yes);
    std::this_thread::sleep_for(50ms);  // the connection is made

    midi::TuningSender sender;
    sender.setTarget({midi::TuningForm::singleNote, 0x7F, 5});
    const std::vector<formats::Bytes> tuning = sender.update(werckmeisterKeys());
    for (const formats::Bytes& m : tuning)
        ASSERT_TRUE(out.send(m));
    for (const Message& m :
         {Message{0x90, 60, 100}, Message{0x90, 64, 100}, Message{0x90, 67, 100}})
        ASSERT_TRUE(out.send(m));
    const auto all = [&](const std::vector<Message>& got) {
        return got.size() >= tuning.size() + 3;
    };
    const std::vector<Message> got = synth->waitFor(all);
    ASSERT_EQ(got.size(), tuning.size() + 3);

    std::map<int, double> cents;
    std::map<int, std::vector<int>> rpn;  // channel -> the data entries after RPN 4 and 3
    for (const Message& m : got) {
        if (isSingleNoteChange(m)) {
            EXPECT_EQ(m[2], 0x7F);
            EXPECT_EQ(m[5], 5);
            ASSERT_EQ(m.size(), 8u + 4u * m[6]);
            for (std::size_t i = 7; i + 4 <= m.size(); i += 4)
                cents[m[i]] = centsOfData(m[i + 1], m[i + 2], m[i + 3]);
        } else if ((m[0] & 0xF0) == 0xB0 && m[1] == 6) {
            rpn[m[0] & 0x0F].push_back(m[2]);
        }
    }
    ASSERT_EQ(cents.size(), 128u);
    // Key 0 lies 0.17 cent below MIDI's lowest pitch and is sent at it.
    EXPECT_EQ(cents[0], 0.0);
    for (int key = 1; key < 128; ++key)
        EXPECT_NEAR(cents[key], expectedCents(key), 50.0 / 16384 + 1e-9) << "key " << key;
    ASSERT_EQ(rpn.size(), 16u);
    for (const auto& [channel, entries] : rpn)
        EXPECT_EQ(entries, (std::vector<int>{0, 5})) << "channel " << channel;
    EXPECT_EQ(got[got.size() - 3], (Message{0x90, 60, 100}));
    EXPECT_EQ(got.back(), (Message{0x90, 67, 100}));

    // A slider step later: only the keys that moved.
    formats::KeyFrequencies moved = werckmeisterKeys();
    for (int key = 4; key < 128; key += 12)
        moved[static_cast<std::size_t>(key)] *= std::exp2(0.05L / 1200);
    const std::vector<formats::Bytes> step = sender.update(moved);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0][6], 11);  // E in eleven octaves

    // Closed (another output, or the program ends): every note let go on the instrument.
    synth->clear();
    out.close();
    const std::vector<Message> off = synth->waitFor([](const auto& m) { return m.size() >= 5; });
    EXPECT_EQ(off,
              (std::vector<Message>{
                  {0x80, 60, 0}, {0x80, 64, 0}, {0x80, 67, 0}, {0xB0, 64, 0}, {0xB0, 123, 0}}));

    // The cable pulled mid-note: found gone; plugged in again, open again by itself.
    ASSERT_EQ(out.open(port), midi::MidiOutput::Opened::yes);
    out.send(Message{0x90, 60, 100});
    synth->unplug();
    bool lost = false;
    for (int i = 0; i < 100 && !lost; ++i) {
        std::this_thread::sleep_for(20ms);
        lost = out.poll().lost;
    }
    EXPECT_TRUE(lost);
    synth = std::make_unique<midi::testing::JackReceiver>("test-synth");
    ASSERT_TRUE(synth->ok());
    bool reopened = false;
    for (int i = 0; i < 100 && !reopened; ++i) {
        std::this_thread::sleep_for(20ms);
        reopened = out.poll().reopened;
    }
    EXPECT_TRUE(reopened);
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(out.send(Message{0x90, 62, 90}));
    EXPECT_EQ(synth->waitFor([](const auto& m) { return !m.empty(); }),
              (std::vector<Message>{{0x90, 62, 90}}));
}

}  // namespace
