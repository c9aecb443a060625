/*
 * Tries the keyboard input end to end against a dummy JACK server, and then with no MIDI system at
 * all. Events come on the library's thread and pile up in Received under its mutex, while the
 * test's thread waits there for a given count. A port that comes or goes shows only after a
 * poll(), so pollUntil() repeats it. Both waits are bounded, so a missing event or port ends in a
 * failed check.
 */
#include "midi/midi_input.h"

#include <gtest/gtest.h>
#include <rtmidi/RtMidi.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/dummy_jack.h"
#include "midi/test_keyboard.h"

namespace {

using namespace std::chrono_literals;
using Kind = live::Event::Kind;

using audio::testing::jackdInstalled;
using midi::testing::plugInKeyboard;

struct Received {
    std::mutex mutex;
    std::vector<live::Event> events;

    void add(const live::Event& e) {
        const std::lock_guard lock(mutex);
        events.push_back(e);
    }
    // Waits until count events have come (or a few seconds have gone).
    std::vector<live::Event> waitFor(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            {
                // Held only for the look and not through the sleep, so that add() can get in
                // between.
                const std::lock_guard lock(mutex);
                if (events.size() >= count)
                    return events;
            }
            std::this_thread::sleep_for(5ms);
        }
        // Time is up: what did come is returned, and the caller's size check shows the shortfall.
        const std::lock_guard lock(mutex);
        return events;
    }
};

// Gives up after 100 polls 20 ms apart, about two seconds and the polls' own time. done is asked
// before the first poll and again after the last.
bool pollUntil(midi::MidiInput& input, const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        std::this_thread::sleep_for(20ms);
        input.poll();
    }
    return done();
}

std::string keyboardPort(const midi::MidiInput& input) {
    for (const std::string& name : input.ports()) {
        if (name.find("keys") != std::string::npos)
            return name;
    }
    return {};
}

TEST(MidiInputTest, AKeyboardOnJackPlaysAndGoesWithoutAStuckNote) {
    if (!jackdInstalled())
        GTEST_SKIP() << "jackd is not installed (Debian's jackd2): no JACK server to test with";
    audio::testing::DummyJack jack("midi-test");
    ASSERT_TRUE(jack.started());
    std::unique_ptr<RtMidiOut> keyboard = plugInKeyboard();
    ASSERT_NE(keyboard, nullptr) << "the dummy JACK server did not start";

    const midi::NoteFrequencies hz;
    // Declared before input, as hz is, and so destroyed after it: the callback uses both for as
    // long as input lives.
    Received received;
    midi::MidiInput input([&](const live::Event& e) { received.add(e); }, hz);
    ASSERT_TRUE(pollUntil(input, [&] { return !keyboardPort(input).empty(); }));
    ASSERT_TRUE(input.available());
    const std::string port = keyboardPort(input);
    ASSERT_TRUE(input.open(port));
    std::this_thread::sleep_for(100ms);  // the connection is made

    // Each of these yields exactly one event, so sent.size() is also the count to wait for. The
    // bend is 0x60 * 128 = 12288, which is 4096 above the centre and so one of the two semitones.
    const std::vector<std::vector<unsigned char>> sent = {{0x90, 64, 100}, {0xB0, 64, 127},
                                                          {0x80, 64, 0},   {0xE0, 0x00, 0x60},
                                                          {0xB0, 123, 0},  {0x90, 67, 127}};
    for (const auto& m : sent)
        keyboard->sendMessage(&m);
    const std::vector<live::Event> events = received.waitFor(sent.size());
    ASSERT_EQ(events.size(), sent.size());
    EXPECT_EQ(events[0].kind, Kind::noteOn);
    EXPECT_EQ(events[0].note, 64);
    EXPECT_DOUBLE_EQ(events[0].velocity, 100 / 127.0);
    EXPECT_EQ(events[1].kind, Kind::sustain);
    EXPECT_EQ(events[2].kind, Kind::noteOff);
    EXPECT_EQ(events[3].kind, Kind::bend);
    EXPECT_NEAR(events[3].value, std::pow(2.0, 1 / 12.0), 1e-12);
    EXPECT_EQ(events[4].kind, Kind::allOff);
    EXPECT_EQ(events[5].kind, Kind::noteOn);

    // Unplugged while note 67 is held: the poll finds it gone and lets every note go.
    keyboard.reset();
    ASSERT_TRUE(pollUntil(input, [&] { return keyboardPort(input).empty(); }));
    // One more than was sent: this allOff comes from poll() itself, not from the keyboard.
    const std::vector<live::Event> after = received.waitFor(sent.size() + 1);
    ASSERT_EQ(after.size(), sent.size() + 1);
    EXPECT_EQ(after.back().kind, Kind::allOff);
    EXPECT_FALSE(input.isOpen());

    // Plugged in again: found and opened without being chosen again.
    keyboard = plugInKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(pollUntil(input, [&] { return input.isOpen(); }));
    std::this_thread::sleep_for(100ms);
    const std::vector<unsigned char> on = {0x90, 60, 90};
    keyboard->sendMessage(&on);
    // Six messages, the allOff and this note make eight.
    const std::vector<live::Event> again = received.waitFor(sent.size() + 2);
    ASSERT_EQ(again.size(), sent.size() + 2);
    EXPECT_EQ(again.back().note, 60);
}

// With no JACK server and no ALSA sequencer (as on these machines), there are simply no inputs.
TEST(MidiInputTest, NoMidiSystemMeansNoInputs) {
    // Points JACK at a server name that is not expected to run. It must be set before input is
    // made, because the constructor already looks for a server, and it stays set for the rest of
    // the process.
    setenv("JACK_DEFAULT_SERVER", "hs-midi-test-nobody", 1);
    if (std::filesystem::exists("/dev/snd/seq"))
        GTEST_SKIP() << "this machine has ALSA's sequencer";
    const midi::NoteFrequencies hz;
    midi::MidiInput input([](const live::Event&) {}, hz);
    EXPECT_FALSE(input.available());
    EXPECT_TRUE(input.ports().empty());
    EXPECT_FALSE(input.open("anything"));
    EXPECT_FALSE(input.isOpen());
    // The list was empty and stays empty, so no change is reported.
    EXPECT_FALSE(input.poll());
}

}  // namespace
