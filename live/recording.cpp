#include "live/recording.h"

#include <algorithm>

namespace live {

void Recording::noteStarted(int note, double hz, std::int64_t nowMs) {
    if (full())
        return;
    if (notes_.empty())
        firstMs_ = nowMs;
    notes_.push_back({note, hz, std::max<std::int64_t>(0, nowMs - firstMs_), -1});
}

void Recording::noteStopped(int note, std::int64_t nowMs) {
    // The newest of that key's notes still sounding: a key struck again under the pedal ends its
    // own note.
    for (auto it = notes_.rbegin(); it != notes_.rend(); ++it) {
        if (it->note == note && it->endMs < 0) {
            it->endMs = std::max(it->startMs, nowMs - firstMs_);
            return;
        }
    }
}

std::vector<RecordedNote> Recording::finish(std::int64_t nowMs) {
    for (RecordedNote& n : notes_) {
        if (n.endMs < 0)
            n.endMs = std::max(n.startMs, nowMs - firstMs_);
    }
    return notes_;
}

}  // namespace live
