#pragma once

#include <string>
#include <string_view>

#include "harmoval/model/frequency_table.h"

// How the lattice's intervals sound: the beats of each major third and fifth as the program plays
// them, and the tooltip text that tells a pupil a node's deviation and beats.
namespace harmoval {

// Beats per second of the major third and of the fifth above the root of a column (1 ... 13), from
// a frequency table (the window gives the exact one, exactFrequencyTable): the root is note index
// `column`, its third `column + 4`, its fifth `column + 7`. A third between f1 and f2
// beats |5 f1 - 4 f2| times a second, a fifth |3 f1 - 2 f2|: the rate at which the nearly
// coinciding harmonics (the fifth of the root and the fourth of the third; the third and the
// second) drift through each other.
double thirdBeats(const FrequencyTable& frequencies, int column);
double fifthBeats(const FrequencyTable& frequencies, int column);

enum class Interval { third, fifth };

// «Tertsen C–E: 13,7 cent større end ren, 11,0 svævninger i sekundet», «Kvinten D–A: 2,0 cent
// mindre end ren, 0,9 svævninger i sekundet», or «... : ren, ...» for a deviation of 0,0. The
// deviation (cents above the pure interval) and the beats are shown to one decimal, rounded half
// to even, with the given decimal separator.
// The figures of a tip, for a window that words them in the user's language: the deviation
// (its size, without sign, and whether the interval is wider, narrower or pure) and the beats, each
// to one decimal as intervalTipText shows them.
struct IntervalTipFigures {
    int sign = 0;  // 1 wider than pure, -1 narrower, 0 pure (to one decimal)
    std::string deviation;
    std::string beats;
};
IntervalTipFigures intervalTipFigures(long double deviationCents, double beats,
                                      std::string_view decimalSeparator);

std::string intervalTipText(Interval interval, std::string_view rootName,
                            std::string_view upperName, long double deviationCents, double beats,
                            std::string_view decimalSeparator);

}  // namespace harmoval
