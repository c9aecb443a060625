#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "live/event_queue.h"

// What a MIDI keyboard's messages ask of the live voices. No Qt.
namespace midi {

inline constexpr int kMidiNotes = 128;
// The name these programs' MIDI clients go by (JACK may add a number to it).
inline constexpr const char* kClientName = "Harmoval-Sonavik";
// The velocity a key of the computer keyboard strikes with on an instrument: it has no velocity
// of its own, and a digital piano at full velocity is too loud for a classroom.
inline constexpr int kComputerKeyVelocity = 100;

// Whether a port (as RtMidi names it: "client:port ...") belongs to these programs' own clients;
// such a port is never offered, so that no output feeds back into our own input.
bool isOwnPort(std::string_view portName);
// Pitch bend reaches two semitones either way.
inline constexpr double kBendSemitones = 2;

// The frequency of every MIDI note, written by the window's thread and read by the MIDI input's
// own, each entry on its own (a tuning change reaches the notes one by one within microseconds).
class NoteFrequencies {
  public:
    NoteFrequencies();
    void set(int note, double hz) {
        hz_[static_cast<std::size_t>(note)].store(hz, std::memory_order_relaxed);
    }
    double operator[](int note) const {
        return hz_[static_cast<std::size_t>(note)].load(std::memory_order_relaxed);
    }

  private:
    std::array<std::atomic<double>, kMidiNotes> hz_;
};

// The event of one channel message: note on (velocity 1 ... 127 scales the level; velocity 0 is a
// note off), note off, the sustain pedal (CC 64, down from 64 on), all notes off (CC 123) and
// pitch bend; none for every other message, and for a message cut short or malformed.
std::optional<live::Event> translate(std::span<const std::uint8_t> message,
                                     const NoteFrequencies& hz);

// The channel message (channel 0 ... 15) that plays event on an instrument, as translate() reads
// it back: note on (velocity 1 ... 127), note off, the sustain pedal, all notes off, pitch bend of
// kBendSemitones; empty for a retuning, which an instrument gets as a tuning message instead.
std::vector<std::uint8_t> channelMessage(const live::Event& event, int channel);

}  // namespace midi
