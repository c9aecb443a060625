/*
 * Sorts the held keys, drops repeats, and tests each pair's distance with whole octaves taken out.
 * A pair that passes gets its two harmonic numbers from meetingHarmonics, and its beat rate is the
 * gap in hertz between those harmonics. Nothing is kept between calls.
 */
#include "harmoval/model/sounding_beats.h"

#include <algorithm>
#include <cmath>

#include "harmoval/model/exact_frequency.h"

namespace harmoval {
namespace {

constexpr int kOctave = 12;

// The harmonics that meet in the pure interval, its ratio in lowest terms: 5/4, 5/2, 5/1, 10/1 ...
// for a third and its octaves, 3/2, 3/1, 6/1 ... for a fifth.
struct Harmonics {
    long double ofLower;
    long double ofUpper;
};
Harmonics meetingHarmonics(Interval interval, int octaves) {
    Harmonics h{interval == Interval::third ? 5.0L : 3.0L,
                interval == Interval::third ? 4.0L : 2.0L};
    // Each octave doubles the ratio. The upper number starts as a power of two, so it halves
    // exactly down to 1 before the lower one doubles: a third gives 5/4, 5/2, 5/1, 10/1.
    for (int k = 0; k < octaves; ++k) {
        if (h.ofUpper > 1)
            h.ofUpper /= 2;
        else
            h.ofLower *= 2;
    }
    return h;
}

}  // namespace

std::vector<SoundingInterval> soundingIntervals(const TuningState& tuning,
                                                std::span<const int> midiNotes) {
    std::vector<int> notes(midiNotes.begin(), midiNotes.end());
    std::sort(notes.begin(), notes.end());
    // unique drops only adjacent equals, hence the sort first; a repeated key would otherwise
    // report its pairs twice.
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    std::vector<SoundingInterval> out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        for (std::size_t j = i + 1; j < notes.size(); ++j) {
            const int span = notes[j] - notes[i];
            // Keys 48 and 64 span 16: within is 4, one octave is left over, and the harmonics are
            // 5 and 2.
            const int within = span % kOctave;
            if (within != 4 && within != 7)
                continue;
            const Interval interval = within == 4 ? Interval::third : Interval::fifth;
            const Harmonics h = meetingHarmonics(interval, span / kOctave);
            const long double f1 = exactFrequencyHz(tuning, notes[i] - kMidiKeyOfMiddleC + 1);
            const long double f2 = exactFrequencyHz(tuning, notes[j] - kMidiKeyOfMiddleC + 1);
            // A tempered interval may be wider or narrower than pure, so the sign is dropped.
            out.push_back({interval, notes[i], notes[j],
                           static_cast<double>(std::fabs(h.ofLower * f1 - h.ofUpper * f2))});
        }
    }
    return out;
}

}  // namespace harmoval
