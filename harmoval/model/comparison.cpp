/*
 * Builds a preset's whole tuning from its slider positions, and turns the difference between two
 * intervals into a direction and a one-decimal size.
 */
#include "harmoval/model/comparison.h"

#include <charconv>
#include <cmath>

namespace harmoval {

TuningState presetTuning(Preset preset) {
    TuningState state;
    scrolTILcent(state, presetPositions(preset));
    updateIntervals(state);
    return state;
}

IntervalComparison compareInterval(long double differenceCents, std::string_view decimalSeparator) {
    const long double tenths = std::nearbyint(differenceCents * 10);
    // The rounded tenths decide the kind, so a shown 0.0 never counts as larger or smaller: 0.04
    // gives 0, while -0.26 gives -3, smaller by 0.3.
    if (tenths == 0)
        return {};
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(std::fabs(tenths) / 10),
                      std::chars_format::fixed, 1);
    std::string number = error == std::errc() ? std::string(buffer, end) : std::string("0.0");
    if (const auto point = number.find('.'); point != std::string::npos)
        number.replace(point, 1, decimalSeparator);
    using Kind = IntervalComparison::Kind;
    return {tenths > 0 ? Kind::larger : Kind::smaller, std::move(number)};
}

}  // namespace harmoval
