#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

// A MIDI output over RtMidi, for a synthesizer or a digital piano to play and tune: through JACK
// when a JACK server runs (PipeWire's JACK layer too), else through ALSA's sequencer. A machine
// with neither simply has no outputs; nothing here throws, prints or waits. No Qt.
namespace midi {

// What a MIDI system offers to send to: RtMidi's outputs, or a test's own.
class OutputPorts {
  public:
    virtual ~OutputPorts() = default;
    // Whether a MIDI system answered (a JACK server or ALSA's sequencer).
    virtual bool available() const = 0;
    // The names of the outputs there now. Called from one thread at a time, beside send().
    virtual std::vector<std::string> list() = 0;
    // Opens the output of this name, closing the one open; false when it is not there or the
    // system refused.
    virtual bool open(const std::string& name) = 0;
    // Closes the open output once what was sent to it has gone out (a bounded wait).
    virtual void close() = 0;
    // Sends one whole message to the open output; false when none is open or it failed.
    virtual bool send(std::span<const std::uint8_t> message) = 0;
};

// The system's outputs: JACK's when a server answers, else ALSA's sequencer's, else none. The
// ports of these programs themselves are never listed (an output into our own input would play
// every note back to itself).
std::unique_ptr<OutputPorts> systemOutputPorts();

// The chosen output: opened by name, opened again when it comes back after vanishing, and every
// note sent through it let go when it is closed, changed or destroyed, so that nothing sounds on
// after Harmoval stopped playing it.
//
// send() may be called from any thread (the MIDI input's notes come on the MIDI library's own);
// the rest from the window's thread.
class MidiOutput {
  public:
    explicit MidiOutput(std::unique_ptr<OutputPorts> ports);
    // Lets every note go and closes the output.
    ~MidiOutput();
    MidiOutput(const MidiOutput&) = delete;
    MidiOutput& operator=(const MidiOutput&) = delete;

    bool available() const { return ports_->available(); }
    // The outputs found at the last poll.
    const std::vector<std::string>& ports() const { return names_; }

    enum class Opened {
        yes,       // open now
        notThere,  // chosen, not there now: opened when a poll finds it
        failed,    // there, but the system refused to open it (chosen still; tried again later)
    };
    // Chooses the output of this name: the open one lets its notes go and closes first.
    Opened open(const std::string& name);
    // Lets every note go, closes the output and forgets it.
    void close();
    // The output chosen ("" for none) and whether it is open now.
    const std::string& chosen() const { return chosen_; }
    bool isOpen() const;

    struct Change {
        bool listChanged = false;
        bool lost = false;      // the open output vanished (its notes could not be let go)
        bool reopened = false;  // the chosen output came back and is open again
    };
    // Looks at the outputs again. Call it every second or so.
    Change poll();

    // Sends one message; note on and note off are counted, so that what sounds can be let go.
    // False when no output is open or the message did not go out.
    bool send(std::span<const std::uint8_t> message);
    // A note off for every note that sounds, then sustain off and all notes off on each channel
    // that played, and the bend back to its centre where it moved.
    void releaseAll();

  private:
    bool sendLocked(std::span<const std::uint8_t> message);
    void releaseAllLocked();
    void closeLocked();
    bool reopenLocked();

    std::unique_ptr<OutputPorts> ports_;
    std::vector<std::string> names_;
    std::string chosen_;
    mutable std::mutex mutex_;
    bool open_ = false;
    // Note ons sent and not yet let go, by channel and note; the channels that played.
    std::array<std::array<std::uint8_t, 128>, 16> sounding_{};
    std::uint16_t channelsPlayed_ = 0;
    std::uint16_t channelsBent_ = 0;
};

}  // namespace midi
