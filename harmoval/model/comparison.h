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

// How one interval compares with the same interval of another temperament, as the window's
// tooltip line says it («I forhold til Ren stemning: 21,5 cent større», «... : 2,0 cent mindre»
// or «... : den samme»).
struct IntervalComparison {
    enum class Kind {
        same,     // the difference shows as 0.0
        larger,   // the current interval is wider
        smaller,  // the current interval is narrower
    };
    Kind kind = Kind::same;
    // The size of the difference in cents to one decimal, rounded half to even, with the given
    // decimal separator ("21,5"); empty for the same.
    std::string amount;
    bool operator==(const IntervalComparison&) const = default;
};

// differenceCents: cents of the current interval minus cents of the compared one.
IntervalComparison compareInterval(long double differenceCents, std::string_view decimalSeparator);

}  // namespace harmoval
