#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "live/event_queue.h"
#include "midi/midi_messages.h"

// A MIDI keyboard's input over RtMidi: through JACK when a JACK server runs (PipeWire's JACK
// layer too), else through ALSA's sequencer. A machine with neither (no /dev/snd/seq) simply has
// no inputs; nothing here throws, prints or waits. No Qt.
namespace midi {

class MidiInput {
  public:
    // sink gets every event, on the MIDI library's own thread.
    using Sink = std::function<void(const live::Event&)>;
    MidiInput(Sink sink, const NoteFrequencies& hz);
    ~MidiInput();
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    // Whether a MIDI system answered (a JACK server or ALSA's sequencer).
    bool available() const;
    // The inputs found at the last poll.
    const std::vector<std::string>& ports() const { return ports_; }
    // Chooses the input of this name and opens it (closing the one open); false when it is not
    // there now. The chosen input is opened whenever a poll finds it, after vanishing too.
    bool open(const std::string& name);
    // Closes the input and forgets it; every note it held is let go.
    void close();
    // The input chosen ("" for none), and whether it is open now.
    const std::string& chosen() const { return chosen_; }
    bool isOpen() const;

    // Looks at the inputs again: one that vanished lets its notes go; the chosen one, back again,
    // is opened. Returns whether the list changed. Call it every second or so.
    bool poll();

    // For the sink: one message from the library.
    void receive(const std::vector<unsigned char>& message);

  private:
    struct Backend;
    void reopen();
    std::unique_ptr<Backend> backend_;
    Sink sink_;
    const NoteFrequencies& hz_;
    std::vector<std::string> ports_;
    std::string chosen_;
};

}  // namespace midi
