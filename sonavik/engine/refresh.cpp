/*
 * Turns the texts of the window's fields into numbers in a SynthState and derives the notes'
 * boundary times and sample indices from them. Values are stored as soon as they convert, and
 * nothing is rolled back when a later text fails. The envelope refresh changes only envTimes and
 * envLevels; new times reach a note when deriveNoteBoundaries next runs for it, which the note
 * refresh does after reading that note's fields. To apply edited envelope times, call
 * OpdaterTAClick before opdaterToneClick.
 */
#include "sonavik/engine/refresh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "audio/sample_time.h"
#include "platform/number_text.h"

namespace sonavik {
namespace {

// Both limits are 64-bit so that std::clamp sees one type for all three arguments.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kInt32Min, kInt32Max));
}

// A boundary plus an envelope time; a start near the int32 limits must not overflow.
std::int32_t addTime(std::int32_t timeMs, std::int32_t durationMs) {
    // For example, 2147483000 + 1000 is 2147484000 in 64 bits and is stored as 2147483647.
    return clampToInt32(std::int64_t{timeMs} + durationMs);
}

// A real field's value as the double the state stores. Beyond the double range the value could
// not be stored, and the field counts as not converting.
}  // namespace

// The range is checked in long double, before narrowing: 1e400, where long double can hold it,
// exceeds the largest double (about 1.8e308) and gives no value.
std::optional<double> readReal(std::string_view text, std::string_view decimalSeparator) {
    const std::optional<long double> value = platform::parseReal(text, decimalSeparator);
    if (!value || std::fabs(*value) > std::numeric_limits<double>::max())
        return std::nullopt;
    return static_cast<double>(*value);
}

std::int32_t noteSampleTime(std::int32_t timeMs, std::int32_t sampleRate) {
    return audio::msToSamples(timeMs, sampleRate);
}

void deriveNoteBoundaries(SynthState& state, int note) {
    auto& times = state.noteTimes[note];
    // The decay end builds on the attack end just written, so the order matters; the release
    // counts from the note's end. Start 1000, end 2000 and envelope times 50, 100 and 200 give
    // 1050, 1150 and 2200.
    times[kAttackEnd] = addTime(times[kNoteStart], state.envTimes[1]);
    times[kDecayEnd] = addTime(times[kAttackEnd], state.envTimes[2]);
    times[kReleaseEnd] = addTime(times[kNoteEnd], state.envTimes[3]);
    for (int j = 1; j <= kNoteBoundaries; ++j) {
        state.noteSampleTimes[note][j] = noteSampleTime(times[j], state.sampleRate);
    }
}

RefreshResult opdaterToneClick(SynthState& state, const FieldTexts& fields,
                               std::string_view decimalSeparator) {
    // Set before any field is read, so it holds even when the refresh stops at an error.
    state.melodyDurationMs = kMelodyDurationMs;
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    for (int i = 1; i <= lastNote; ++i) {
        auto& times = state.noteTimes[i];

        const std::string freq = fields.freqText(i);
        const std::optional<double> frequencyHz = readReal(freq, decimalSeparator);
        if (!frequencyHz)
            return FieldError{Field::noteFrequency, i, freq};
        state.noteFreq[i] = *frequencyHz;

        const std::string start = fields.startText(i);
        const std::optional<std::int32_t> startMs = platform::parseInteger(start);
        if (!startMs)
            return FieldError{Field::noteStart, i, start};
        // If the end text then fails to convert, the attack and decay ends already follow the new
        // start, while the release end and the sample times keep their old values. On success
        // deriveNoteBoundaries repeats these two sums with the same result.
        times[kNoteStart] = *startMs;
        times[kAttackEnd] = addTime(times[kNoteStart], state.envTimes[1]);
        times[kDecayEnd] = addTime(times[kAttackEnd], state.envTimes[2]);

        const std::string end = fields.endText(i);
        const std::optional<std::int32_t> endMs = platform::parseInteger(end);
        if (!endMs)
            return FieldError{Field::noteEnd, i, end};
        times[kNoteEnd] = *endMs;

        deriveNoteBoundaries(state, i);
    }
    return std::nullopt;
}

RefreshResult OpdaterTAClick(SynthState& state, const FieldTexts& fields) {
    for (int j = 1; j <= 3; ++j) {
        const std::string text = fields.envTimeText(j);
        const std::optional<std::int32_t> ms = platform::parseInteger(text);
        if (!ms)
            return FieldError{Field::envTime, j, text};
        state.envTimes[j] = *ms;
    }
    for (int j = 1; j <= 2; ++j) {
        const std::string text = fields.envLevelText(j);
        const std::optional<std::int32_t> level = platform::parseInteger(text);
        if (!level)
            return FieldError{Field::envLevel, j, text};
        state.envLevels[j] = *level;
    }
    return std::nullopt;
}

RefreshResult udregnModulationsFrekvensClick(SynthState& state, const FieldTexts& fields,
                                             std::string_view decimalSeparator) {
    const std::string frequency = fields.modFrequencyText();
    const std::optional<double> frequencyHz = readReal(frequency, decimalSeparator);
    if (!frequencyHz)
        return FieldError{Field::modFrequency, 0, frequency};
    state.modFrequency = *frequencyHz;

    const std::string depth = fields.modDepthText();
    const std::optional<double> thousandths = readReal(depth, decimalSeparator);
    if (!thousandths)
        return FieldError{Field::modDepth, 0, depth};
    state.modDepth = *thousandths;
    return std::nullopt;
}

}  // namespace sonavik
