/*
 * Turns a tuning's cents into frequencies: each note index is split into an octave and a pitch
 * class, and both tables are filled through that one conversion.
 */
#include "harmoval/model/exact_frequency.h"

#include <cmath>

namespace harmoval {

long double frequencyOfCentsHz(long double centsAboveC) {
    return std::pow(10.0L, std::log10(2.0L) * centsAboveC / kCentsPerOctave) * kDisplayReferenceHz;
}

long double exactFrequencyHz(const TuningState& tuning, int noteIndex) {
    // Floor division, so that indices below 1 fall into the octaves below.
    const long long fromC = static_cast<long long>(noteIndex) - 1;
    // Index 0 gives fromC -1, octave -1 and pitch class 12, the H just below middle C.
    const long long octave = fromC >= 0 ? fromC / 12 : -((-fromC + 11) / 12);
    const int pitchClass = static_cast<int>(fromC - octave * 12) + 1;
    return std::ldexp(frequencyOfCentsHz(tuning.cents[pitchClass]), static_cast<int>(octave));
}

FrequencyTable exactFrequencyTable(const TuningState& tuning) {
    FrequencyTable table;
    for (int n = FrequencyTable::kLowestIndex; n <= FrequencyTable::kHighestIndex; ++n)
        table[n] = static_cast<double>(exactFrequencyHz(tuning, n));
    return table;
}

std::array<long double, 128> midiKeyFrequenciesHz(const TuningState& tuning) {
    std::array<long double, 128> keys{};
    // Keys 0 ... 127 become note indices -59 ... 68, a wider range than FrequencyTable holds, so
    // each is computed from the tuning directly.
    for (int key = 0; key < 128; ++key)
        keys[key] = exactFrequencyHz(tuning, key - kMidiKeyOfMiddleC + 1);
    return keys;
}

}  // namespace harmoval
