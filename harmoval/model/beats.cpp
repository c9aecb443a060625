/*
 * Works out how fast a third or a fifth beats and words the result for a tooltip. The rate comes
 * from two entries of the frequency table, a fixed number of semitones apart. The figures are
 * rounded to one decimal in one place, and the Danish sentence is put together from those figures,
 * so both forms show the same numbers.
 */
#include "harmoval/model/beats.h"

#include <charconv>
#include <cmath>

namespace harmoval {
namespace {

constexpr int kThirdSemitones = 4;
constexpr int kFifthSemitones = 7;

// |a f1 - b f2| for the root's and the upper note's frequencies, in extended precision.
double beatRate(const FrequencyTable& frequencies, int column, int semitones, int rootHarmonic,
                int upperHarmonic) {
    const long double f1 = frequencies[column];
    // The root's column plus 7 is the highest index read, so column 13 needs an entry at 20.
    const long double f2 = frequencies[column + semitones];
    // With f1 = 200 and f2 = 252 a third gives |5 * 200 - 4 * 252| = 8 beats; a pure 250 gives 0.
    return static_cast<double>(std::fabs(rootHarmonic * f1 - upperHarmonic * f2));
}

// One decimal, half to even on the tenths, never "-0,0".
std::string oneDecimal(long double value, std::string_view decimalSeparator) {
    // Half to even holds in the default rounding mode: 0.25 becomes 2.5 tenths, then 2, shown as
    // 0.2.
    long double tenths = std::nearbyint(value * 10);
    if (tenths == 0)
        tenths = 0;  // -0.04 shows as 0,0, not -0,0
    char buffer[64];
    // to_chars writes a point whatever the locale, which is why the separator is put in
    // afterwards.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(tenths / 10),
                      std::chars_format::fixed, 1);
    // A number too long for the buffer falls back to 0.0.
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0.0");
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace

double thirdBeats(const FrequencyTable& frequencies, int column) {
    return beatRate(frequencies, column, kThirdSemitones, 5, 4);
}

double fifthBeats(const FrequencyTable& frequencies, int column) {
    return beatRate(frequencies, column, kFifthSemitones, 3, 2);
}

IntervalTipFigures intervalTipFigures(long double deviationCents, double beats,
                                      std::string_view decimalSeparator) {
    IntervalTipFigures figures;
    const long double tenths = std::nearbyint(deviationCents * 10);
    // The sign is taken from the rounded tenths, so it agrees with the text: 0.04 cents counts as
    // pure, -0.06 as narrower by 0.1.
    figures.sign = tenths > 0 ? 1 : tenths < 0 ? -1 : 0;
    figures.deviation = oneDecimal(std::fabs(deviationCents), decimalSeparator);
    figures.beats = oneDecimal(beats, decimalSeparator);
    return figures;
}

std::string intervalTipText(Interval interval, std::string_view rootName,
                            std::string_view upperName, long double deviationCents, double beats,
                            std::string_view decimalSeparator) {
    const IntervalTipFigures figures = intervalTipFigures(deviationCents, beats, decimalSeparator);
    std::string text = interval == Interval::third ? "Tertsen " : "Kvinten ";
    text += rootName;
    text += "–";
    text += upperName;
    text += ": ";
    if (figures.sign == 0) {
        text += "ren";
    } else {
        text += figures.deviation;
        text += figures.sign > 0 ? " cent større end ren" : " cent mindre end ren";
    }
    text += ", ";
    text += figures.beats;
    text += " svævninger i sekundet";
    return text;
}

}  // namespace harmoval
