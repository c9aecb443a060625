#pragma once

#include <string>
#include <string_view>

#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"

// A second temperament held beside the current tuning: its interval sizes and node heights, and
// how far each third and fifth of the current tuning lies from the same interval in it.
namespace harmoval {

// The tuning a preset gives, as the window would hold it after the preset's button: the cents of
// the preset's slider positions with their octave copies, and the sizes of every column's third
// and fifth. Its frequency tables stay empty.
TuningState presetTuning(Preset preset);

// The tooltip line that compares one interval with the same interval of another temperament:
// «I forhold til Ren stemning: 21,5 cent større», «... : 2,0 cent mindre» or «... : den samme»
// (a difference that shows as 0,0). The difference (cents of the current interval minus cents of
// the compared one) is shown to one decimal, rounded half to even.
std::string comparisonTipText(std::string_view comparedName, long double differenceCents,
                              std::string_view decimalSeparator);

}  // namespace harmoval
