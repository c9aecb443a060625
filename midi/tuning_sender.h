#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/midi_tuning.h"

// What an instrument on a MIDI output is sent to play in a tuning: MIDI Tuning Standard messages
// (formats/midi_tuning.h), and no more of them than a change needs. No Qt.
namespace midi {

enum class TuningForm {
    // The real-time single-note tuning change of every key into a tuning program, which each
    // channel is told to use (registered parameters 3 and 4): exact to 100/16384 cent.
    singleNote,
    // The real-time scale/octave tuning, 2-byte form, for every channel: each pitch class's offset
    // from equal temperament in 100/8192 cent, the same in every octave. For instruments that take
    // only this.
    scaleOctave2Byte,
};

struct TuningTarget {
    TuningForm form = TuningForm::singleNote;
    // The device ID the messages are for (0 ... 127; 7F: every device).
    std::uint8_t deviceId = formats::kMtsAllDevices;
    // The tuning program (0 ... 127) the single-note form tunes and the channels use.
    int program = 0;
    bool operator==(const TuningTarget&) const = default;
};

// The messages that bring an instrument from the tuning it was last sent to a new one.
class TuningSender {
  public:
    // Where the messages go from now on; what was sent before is forgotten.
    void setTarget(const TuningTarget& target);
    const TuningTarget& target() const { return target_; }
    // The instrument knows nothing of ours (a new output, one that came back): the next update
    // sends the whole tuning.
    void forget();

    // The messages for keys, in order: after forget() or a new target the whole tuning (the
    // single-note form first tells every channel to use the tuning program); after that only the
    // keys whose data changed, none when nothing did.
    std::vector<formats::Bytes> update(const formats::KeyFrequencies& keys);

  private:
    TuningTarget target_;
    // The frequency data of every key as last sent (single-note form), or the last message
    // (scale/octave form); nothing after forget().
    std::optional<std::array<formats::MtsPitch, 128>> sentPitches_;
    std::optional<formats::Bytes> sentScale_;
};

// The channel messages that tell a channel (0 ... 15) to use tuning program (0 ... 127) of tuning
// bank 0: registered parameters 4 and 3 by data entry, then the null parameter, so that a later
// data entry changes nothing.
std::vector<formats::Bytes> selectTuningProgram(int channel, int program);

// When to send a change that comes often (a slider held down): at most one message per gap, and
// always the last change. Works on the time it is given, so that it runs on a test's clock.
class SendSchedule {
  public:
    using Clock = std::chrono::steady_clock;
    explicit SendSchedule(Clock::duration gap) : gap_(gap) {}

    // A change came at now; returns when to send it: now when the last send lies a gap back
    // (or there was none), else a gap after the last send. Changes before then go with it.
    Clock::time_point changed(Clock::time_point now);
    // Whether a change waits to be sent.
    bool pending() const { return pending_; }
    // Whether the waiting change is due at now; if so it counts as sent at now.
    bool takeDue(Clock::time_point now);

  private:
    Clock::duration gap_;
    bool pending_ = false;
    std::optional<Clock::time_point> lastSent_;
    Clock::time_point due_{};
};

}  // namespace midi
