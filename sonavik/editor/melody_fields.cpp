/*
 * Turns the texts of a note's row into values to store and texts to show, keeping no state between
 * calls. A time keeps its typed text where it can, while a frequency's text is written anew from
 * the rounded value.
 */
#include "sonavik/editor/melody_fields.h"

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "platform/number_text.h"

namespace sonavik::editor {

std::optional<double> roundToTenth(long double frequencyHz) {
    const long double tenths = std::nearbyint(frequencyHz * 10) / 10;
    // Written as a negated "<=" so that NaN, which fails every comparison, is refused along with
    // infinity and values beyond double.
    if (!(std::fabs(tenths) <= std::numeric_limits<double>::max()))
        return std::nullopt;
    return static_cast<double>(tenths);
}

namespace {

// The value of a time field, and the text it shows afterwards.
std::pair<std::int32_t, std::string> normaliseTime(const std::string& typed) {
    const platform::PartialInteger read = platform::readLeadingInteger(typed);
    return {read.value, read.failedAtFirstCharacter ? std::string(1, '0') : typed};
}

}  // namespace

NormalisedNoteRow normaliseNoteRow(const NoteRowTexts& typed, std::string_view decimalSeparator) {
    NormalisedNoteRow row;
    std::tie(row.startMs, row.texts.start) = normaliseTime(typed.start);
    std::tie(row.endMs, row.texts.end) = normaliseTime(typed.end);
    const auto frequency = platform::parseReal(typed.frequency, decimalSeparator);
    // Text that does not parse and a number too large both end as 0.0 here.
    row.frequencyHz = frequency ? roundToTenth(*frequency).value_or(0.0) : 0.0;
    row.texts.frequency = platform::formatGeneral(row.frequencyHz, decimalSeparator);
    return row;
}

}  // namespace sonavik::editor
