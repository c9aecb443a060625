/*
 * Keeps one state per note, off, held or sustained, plus the pedal's position, and moves them on
 * with each event. apply() is the only writer and reports whether the set of notes that are not
 * off changed; the queries read the same array, so they agree with the last event applied.
 */
#include "live/sounding_notes.h"

#include <algorithm>

namespace live {

bool SoundingNotes::apply(const Event& event) {
    const bool inRange = event.note >= 0 && event.note < kNotes;
    State* const note = inRange ? &state_[static_cast<std::size_t>(event.note)] : nullptr;
    switch (event.kind) {
        case Event::Kind::noteOn: {
            if (note == nullptr)
                return false;
            // Only a note that was off counts as a change. A sustained note struck again becomes
            // held, so lifting the pedal no longer ends it.
            const bool changed = *note == State::off;
            *note = State::held;
            return changed;
        }
        case Event::Kind::noteOff:
            if (note == nullptr || *note != State::held)
                return false;
            if (pedal_) {
                *note = State::sustained;
                return false;
            }
            *note = State::off;
            return true;
        case Event::Kind::sustain: {
            pedal_ = event.value != 0;
            if (pedal_)
                return false;
            bool changed = false;
            // Only sustained notes end here; those whose keys are still down stay held.
            for (State& s : state_) {
                if (s == State::sustained) {
                    s = State::off;
                    changed = true;
                }
            }
            return changed;
        }
        case Event::Kind::allOff: {
            pedal_ = false;
            // Must be asked before the fill, after which empty() is always true.
            const bool changed = !empty();
            state_.fill(State::off);
            return changed;
        }
        case Event::Kind::retune:
        case Event::Kind::bend:
            return false;
    }
    return false;
}

std::vector<int> SoundingNotes::notes() const {
    std::vector<int> out;
    for (int n = 0; n < kNotes; ++n) {
        if (state_[static_cast<std::size_t>(n)] != State::off)
            out.push_back(n);
    }
    return out;
}

bool SoundingNotes::sounding(int note) const {
    return note >= 0 && note < kNotes && state_[static_cast<std::size_t>(note)] != State::off;
}

bool SoundingNotes::empty() const {
    return std::all_of(state_.begin(), state_.end(), [](State s) { return s == State::off; });
}

}  // namespace live
