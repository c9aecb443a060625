#pragma once

#include <cstdint>
#include <vector>

// What is played live, taken down as a melody: each note's frequency, and its start and end in
// milliseconds from the first note's start, in the order the notes began. A note ends when it
// stops sounding (its key let go, or the pedal lifted after it); one still sounding when the
// recording stops ends then. At most `capacity` notes are kept: the ones after are not. No Qt.
namespace live {

struct RecordedNote {
    int note = 0;  // the key's MIDI number
    double hz = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = -1;  // -1 while it sounds
    bool operator==(const RecordedNote&) const = default;
};

class Recording {
  public:
    explicit Recording(std::size_t capacity) : capacity_(capacity) {}

    // nowMs on any steady clock: only differences count.
    void noteStarted(int note, double hz, std::int64_t nowMs);
    void noteStopped(int note, std::int64_t nowMs);
    // Every note still sounding ends now; the notes as they were played.
    std::vector<RecordedNote> finish(std::int64_t nowMs);

    const std::vector<RecordedNote>& notes() const { return notes_; }
    bool full() const { return notes_.size() >= capacity_; }

  private:
    std::size_t capacity_;
    std::int64_t firstMs_ = 0;
    std::vector<RecordedNote> notes_;
};

}  // namespace live
