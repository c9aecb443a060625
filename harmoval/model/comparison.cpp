/*
 * Fills a tuning state from a preset's slider positions, and words the difference between two
 * temperaments' intervals as a Danish tooltip line.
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

std::string comparisonTipText(std::string_view comparedName, long double differenceCents,
                              std::string_view decimalSeparator) {
    std::string text = "I forhold til ";
    text += comparedName;
    text += ": ";
    // Rounded before the sign is looked at: 0.04 gives 0 tenths and "den samme", while -1.96 gives
    // -20 and "2,0 cent mindre".
    const long double tenths = std::nearbyint(differenceCents * 10);
    if (tenths == 0)
        return text + "den samme";
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(std::fabs(tenths) / 10),
                      std::chars_format::fixed, 1);
    std::string number = error == std::errc() ? std::string(buffer, end) : std::string("0.0");
    if (const auto point = number.find('.'); point != std::string::npos)
        number.replace(point, 1, decimalSeparator);
    text += number;
    // The number was written without its sign, so these words alone carry the direction.
    text += tenths > 0 ? " cent større" : " cent mindre";
    return text;
}

}  // namespace harmoval
