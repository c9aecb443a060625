/*
 * Loads a fixed table of twenty notes into a SynthState. The table stores each pitch as a ratio,
 * which becomes Hz only while loading, from the base frequency just written to the state. Only the
 * raw start and end times are set here, so the caller must derive the note boundaries afterwards.
 */
#include "sonavik/engine/built_in_melody.h"

namespace sonavik {
namespace {

// A just ratio above the base: the octave of the major third (2.5) is the third times two.
enum class Ratio { unison, majorThird, fifth, octave, tenth };

long double frequencyOf(Ratio ratio, long double base) {
    switch (ratio) {
        case Ratio::unison:
            return base;
        case Ratio::majorThird:
            return base * 1.25L;
        case Ratio::fifth:
            return base * 1.5L;
        case Ratio::octave:
            return base * 2;
        case Ratio::tenth:
            // The third raised an octave: 249 * 1.25 * 2 = 622.5 Hz, the highest note of the
            // melody.
            return base * 1.25L * 2;
    }
    // Reached only for a value outside the enumerators; it gives every path a result.
    return base;
}

struct MelodyNote {
    std::int32_t startMs;
    std::int32_t endMs;
    Ratio ratio;
};

// Counted from 0, while the state counts notes from 1. With fewer entries than kMaxNotes the rest
// would silently become unison notes from 0 to 0 ms.
constexpr MelodyNote kMelody[kMaxNotes] = {
    {0, 1500, Ratio::unison},        {250, 700, Ratio::majorThird}, {500, 900, Ratio::fifth},
    {700, 1100, Ratio::octave},      {900, 1300, Ratio::tenth},     {1100, 1500, Ratio::fifth},
    {1300, 1700, Ratio::octave},     {1500, 1750, Ratio::tenth},    {1750, 3500, Ratio::unison},
    {2000, 2250, Ratio::majorThird}, {2250, 2450, Ratio::fifth},    {2450, 2650, Ratio::octave},
    {2650, 2850, Ratio::tenth},      {2850, 3050, Ratio::fifth},    {3050, 3250, Ratio::octave},
    {3250, 3500, Ratio::tenth},      {3500, 3700, Ratio::unison},   {3550, 5000, Ratio::majorThird},
    {3600, 5000, Ratio::fifth},      {3650, 5000, Ratio::octave},
};

}  // namespace

void writeBuiltInMelody(SynthState& state) {
    state.baseFrequency = kBuiltInBaseFrequencyHz;
    state.noteCount = kMaxNotes;
    for (int i = 1; i <= kMaxNotes; ++i) {
        const MelodyNote& note = kMelody[i - 1];
        state.noteTimes[i][kNoteStart] = note.startMs;
        state.noteTimes[i][kNoteEnd] = note.endMs;
        state.noteFreq[i] = static_cast<double>(frequencyOf(note.ratio, state.baseFrequency));
    }
}

}  // namespace sonavik
