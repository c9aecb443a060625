#pragma once

#include <rtmidi/RtMidi.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

// For tests: a MIDI keyboard as a JACK client of its own (on the test's dummy server), with an
// output port named "keys" that the inputs list once the server has it.
namespace midi::testing {

inline void quiet(RtMidiError::Type, const std::string&, void*) {}

inline std::unique_ptr<RtMidiOut> plugInKeyboard() {
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 100; ++attempt) {
        try {
            auto out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "test-keyboard");
            out->setErrorCallback(&quiet, nullptr);
            out->openVirtualPort("keys");
            // A port of our own is not "open" to the library: look for it from outside.
            RtMidiIn probe(RtMidi::UNIX_JACK, "test-probe");
            probe.setErrorCallback(&quiet, nullptr);
            for (unsigned i = 0; i < probe.getPortCount(); ++i) {
                if (probe.getPortName(i).find("keys") != std::string::npos)
                    return out;
            }
        } catch (...) {
        }
        std::this_thread::sleep_for(50ms);  // the server is still starting
    }
    return nullptr;
}

}  // namespace midi::testing
