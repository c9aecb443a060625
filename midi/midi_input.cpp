/*
 * Turns a keyboard's raw messages into live events for a sink and keeps one input, chosen by name,
 * open. A message runs from the library's callback through onMessage() and receive() to
 * translate(), and the event that comes out, if there is one, goes to the sink. On the caller's
 * side, poll() refreshes the names and ends in reopen(). close() and poll() also send the sink an
 * allOff on the caller's thread, so the sink has to bear calls from both.
 */
#include "midi/midi_input.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>

namespace midi {
namespace {

// The library reports its errors and warnings here instead of on the terminal; every call that
// can fail is judged by what it returns.
void quiet(RtMidiError::Type, const std::string&, void*) {}

void onMessage(double, std::vector<unsigned char>* message, void* self) {
    if (message != nullptr)
        static_cast<MidiInput*>(self)->receive(*message);
}

std::unique_ptr<RtMidiIn> makeInput(RtMidi::Api api) {
    try {
        auto input = std::make_unique<RtMidiIn>(api, kClientName);
        input->setErrorCallback(&quiet, nullptr);
        return input;
    } catch (...) {
        // No such system here (ALSA without /dev/snd/seq): no inputs.
        return nullptr;
    }
}

}  // namespace

// A null input means no MIDI system, so it is checked before each use. ~MidiInput() has to stay
// where this full type is seen, since unique_ptr needs it to delete.
struct MidiInput::Backend {
    std::unique_ptr<RtMidiIn> input;
};

// Keeps hz by reference, so the table has to outlive this object.
MidiInput::MidiInput(Sink sink, const NoteFrequencies& hz)
    : backend_(std::make_unique<Backend>()), sink_(std::move(sink)), hz_(hz) {
    // JACK when a server answers with MIDI sources, else ALSA's sequencer, else nothing.
    backend_->input = makeInput(RtMidi::UNIX_JACK);
    try {
        if (backend_->input && backend_->input->getPortCount() == 0)
            backend_->input.reset();
    } catch (...) {
        backend_->input.reset();
    }
    if (!backend_->input)
        backend_->input = makeInput(RtMidi::LINUX_ALSA);
    if (backend_->input) {
        try {
            backend_->input->setCallback(&onMessage, this);
            backend_->input->ignoreTypes(true, true, true);
        } catch (...) {
            backend_->input.reset();
        }
    }
    poll();
}

MidiInput::~MidiInput() {
    if (backend_->input) {
        // The callback goes first, so that the library stops calling into an object that is going
        // away. An exception leaving a destructor would end the program.
        try {
            backend_->input->cancelCallback();
            backend_->input->closePort();
        } catch (...) {
        }
    }
}

bool MidiInput::available() const {
    return backend_->input != nullptr;
}

bool MidiInput::isOpen() const {
    return backend_->input && backend_->input->isPortOpen();
}

void MidiInput::receive(const std::vector<unsigned char>& message) {
    if (const std::optional<live::Event> event = translate(message, hz_))
        sink_(*event);
}

bool MidiInput::open(const std::string& name) {
    close();
    // Set after close(), which clears it. A name not listed stays chosen, and a later poll() opens
    // it.
    chosen_ = name;
    reopen();
    return isOpen();
}

void MidiInput::close() {
    chosen_.clear();
    if (isOpen()) {
        try {
            backend_->input->closePort();
        } catch (...) {
        }
        // Sent once the port is closed, to cover a note that came in just before.
        sink_({live::Event::Kind::allOff, 0, 0, 1, 0});
    }
}

void MidiInput::reopen() {
    if (!backend_->input || chosen_.empty() || isOpen())
        return;
    const auto found = std::find(ports_.begin(), ports_.end(), chosen_);
    if (found == ports_.end())
        return;
    try {
        backend_->input->openPort(static_cast<unsigned>(found - ports_.begin()), "input");
    } catch (...) {
    }
}

bool MidiInput::poll() {
    std::vector<std::string> now;
    if (backend_->input) {
        try {
            const unsigned count = backend_->input->getPortCount();
            for (unsigned i = 0; i < count; ++i) {
                std::string name = backend_->input->getPortName(i);
                if (!name.empty() && !isOwnPort(name))
                    now.push_back(std::move(name));
            }
        } catch (...) {
            // A list cut short by an error is dropped whole; an open input then counts as vanished
            // and is closed below.
            now.clear();
        }
    }
    const bool changed = now != ports_;
    ports_ = std::move(now);
    if (!chosen_.empty() && isOpen() &&
        std::find(ports_.begin(), ports_.end(), chosen_) == ports_.end()) {
        // The keyboard went mid-note: nothing it held may go on sounding.
        try {
            backend_->input->closePort();
        } catch (...) {
        }
        sink_({live::Event::Kind::allOff, 0, 0, 1, 0});
    }
    reopen();
    return changed;
}

}  // namespace midi
