#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "live/event_queue.h"

// Which notes the live voices sound, kept on the window's thread from the same events the voices
// get, so that what a window shows of them (rings, beats, a recording) follows the keys, the pedal
// and the MIDI keyboard alike without asking the audio thread. A note is sounding from its note-on
// until its key is let go, or, while the sustain pedal is down, until the pedal is lifted: as the
// voices hold it. The release that follows is not counted. No Qt.
namespace live {

class SoundingNotes {
  public:
    static constexpr int kNotes = 128;

    // Returns whether the notes sounding changed.
    bool apply(const Event& event);

    // Lowest first.
    std::vector<int> notes() const;
    bool sounding(int note) const;
    bool empty() const;

  private:
    enum class State : std::uint8_t { off, held, sustained };
    std::array<State, kNotes> state_{};
    bool pedal_ = false;
};

}  // namespace live
