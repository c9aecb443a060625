// The refreshes and the play sequence of "SPIL!" on fields holding any text, pressed and ticked in
// any order: each press and first tick stops at the first field in reading order that does not
// convert (and the fields read before it hold their new values), the timer stops at the third tick
// after the last press, and every sequence that gets there plays its melody exactly once.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "audio/capturing_player.h"
#include "audio/wav_image.h"
#include "fuzz/fuzz_input.h"
#include "platform/number_text.h"
#include "sonavik/engine/melody_ahead.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"

namespace {

using sonavik::Field;
using sonavik::FieldError;

constexpr int kMaxActions = 40;
// Notes the melody may have here: enough for the order of the note fields, few enough that a
// melody of 5.5 s renders quickly.
constexpr int kMaxNotesHere = 3;

const char* const kTexts[] = {"0",     "220",  "-5",    "2147483647", "-2147483648", "1e400",
                              "1,5",   "1.5",  "",      "abc",        "0x1F",        "$10",
                              " 12 ",  "inf",  "nan",   "1e-4940",    "2147483648",  "1.7e308",
                              "1e308", "4000", "-4000", "1 000",      "1.500,5",     "5e16"};

struct Sequence {
    sonavik::StoredFieldTexts fields;
    sonavik::SynthState state;
    std::string_view separator;
    audio::CapturingPlayer player;
    std::optional<sonavik::MelodyAhead> ahead;
    bool timerRunning = false;
    std::string log;
};

std::optional<double> readReal(const std::string& text, std::string_view separator) {
    const std::optional<long double> value = platform::parseReal(text, separator);
    if (!value || std::fabs(*value) > std::numeric_limits<double>::max())
        return std::nullopt;
    return static_cast<double>(*value);
}

// The first field in reading order that does not convert, with the modulation fields first at a
// press, and checks that those read before it hold their new values.
std::optional<FieldError> expectedError(const Sequence& s, bool withModulation) {
    const auto& f = s.fields;
    if (withModulation) {
        const auto frequency = readReal(f.modFrequency, s.separator);
        if (!frequency)
            return FieldError{Field::modFrequency, 0, f.modFrequency};
        const auto depth = readReal(f.modDepth, s.separator);
        if (!depth)
            return FieldError{Field::modDepth, 0, f.modDepth};
    }
    const int lastNote = std::min(s.state.noteCount, sonavik::kMaxNotes);
    for (int i = 1; i <= lastNote; ++i) {
        if (!readReal(f.freq[i], s.separator))
            return FieldError{Field::noteFrequency, i, f.freq[i]};
        if (!platform::parseInteger(f.start[i]))
            return FieldError{Field::noteStart, i, f.start[i]};
        if (!platform::parseInteger(f.end[i]))
            return FieldError{Field::noteEnd, i, f.end[i]};
    }
    for (int j = 1; j <= 3; ++j) {
        if (!platform::parseInteger(f.envTime[j]))
            return FieldError{Field::envTime, j, f.envTime[j]};
    }
    for (int j = 1; j <= 2; ++j) {
        if (!platform::parseInteger(f.envLevel[j]))
            return FieldError{Field::envLevel, j, f.envLevel[j]};
    }
    return std::nullopt;
}

// The values the refresh stored for the fields before the failing one (all of them without one).
void checkReadBefore(const Sequence& s, const std::optional<FieldError>& error,
                     bool withModulation) {
    const auto& f = s.fields;
    const auto& state = s.state;
    auto reached = [&](Field field, int index) {
        if (!error)
            return true;
        // The order of the fields as the refreshes read them.
        auto rank = [](Field fd, int i) {
            switch (fd) {
                case Field::modFrequency:
                    return 0;
                case Field::modDepth:
                    return 1;
                case Field::noteFrequency:
                    return 2 + 3 * (i - 1);
                case Field::noteStart:
                    return 3 + 3 * (i - 1);
                case Field::noteEnd:
                    return 4 + 3 * (i - 1);
                case Field::envTime:
                    return 100 + i;
                case Field::envLevel:
                    return 110 + i;
            }
            return 0;
        };
        return rank(field, index) < rank(error->field, error->index);
    };
    if (withModulation && reached(Field::modFrequency, 0))
        FUZZ_CHECK(state.modFrequency == *readReal(f.modFrequency, s.separator), s.log);
    if (withModulation && reached(Field::modDepth, 0))
        FUZZ_CHECK(state.modDepth == *readReal(f.modDepth, s.separator), s.log);
    const int lastNote = std::min(state.noteCount, sonavik::kMaxNotes);
    for (int i = 1; i <= lastNote; ++i) {
        if (reached(Field::noteFrequency, i))
            FUZZ_CHECK(state.noteFreq[i] == *readReal(f.freq[i], s.separator), s.log);
        if (reached(Field::noteStart, i))
            FUZZ_CHECK(
                state.noteTimes[i][sonavik::kNoteStart] == *platform::parseInteger(f.start[i]),
                s.log);
        if (reached(Field::noteEnd, i))
            FUZZ_CHECK(state.noteTimes[i][sonavik::kNoteEnd] == *platform::parseInteger(f.end[i]),
                       s.log);
    }
    for (int j = 1; j <= 3; ++j) {
        if (reached(Field::envTime, j))
            FUZZ_CHECK(state.envTimes[j] == *platform::parseInteger(f.envTime[j]), s.log);
    }
    for (int j = 1; j <= 2; ++j) {
        if (reached(Field::envLevel, j))
            FUZZ_CHECK(state.envLevels[j] == *platform::parseInteger(f.envLevel[j]), s.log);
    }
}

std::string& fieldText(Sequence& s, fuzz::Input& input) {
    const int note = static_cast<int>(input.inRange(1, kMaxNotesHere));
    switch (input.byte() % 7) {
        case 0:
            return s.fields.freq[note];
        case 1:
            return s.fields.start[note];
        case 2:
            return s.fields.end[note];
        case 3:
            return s.fields.envTime[static_cast<int>(input.inRange(1, 3))];
        case 4:
            return s.fields.envLevel[static_cast<int>(input.inRange(1, 2))];
        case 5:
            return s.fields.modFrequency;
        default:
            return s.fields.modDepth;
    }
}

void press(Sequence& s) {
    s.log += " press";
    const std::optional<FieldError> expected = expectedError(s, true);
    const sonavik::PressOutcome outcome = sonavik::LydMS2Click(s.state, s.fields, s.separator);
    FUZZ_CHECK(outcome.error == expected, s.log);
    checkReadBefore(s, outcome.error, true);
    if (outcome.error) {
        FUZZ_CHECK(outcome.disableTimer && !outcome.enableTimer, s.log);
        s.timerRunning = false;
    } else {
        FUZZ_CHECK(outcome.enableTimer && !outcome.disableTimer && s.state.playTick == 0, s.log);
        s.timerRunning = true;
    }
}

void tick(Sequence& s) {
    s.log += " tick";
    const int tickBefore = s.state.playTick;
    const std::size_t imagesBefore = s.player.images.size();
    const std::optional<FieldError> expected =
        tickBefore == 0 ? expectedError(s, false) : std::nullopt;
    const sonavik::TickOutcome outcome =
        s.ahead ? sonavik::TimerLydMS2Timer(s.state, s.fields, s.separator, s.player, *s.ahead)
                : sonavik::TimerLydMS2Timer(s.state, s.fields, s.separator, s.player);
    FUZZ_CHECK(outcome.error == expected, s.log);
    if (tickBefore == 0)
        checkReadBefore(s, outcome.error, false);
    FUZZ_CHECK(!outcome.renderFailed, s.log);
    if (outcome.error) {
        FUZZ_CHECK(outcome.disableTimer && s.player.images.size() == imagesBefore, s.log);
    } else if (tickBefore == 2) {
        // The third tick plays the melody once and ends the sequence.
        FUZZ_CHECK(outcome.disableTimer, s.log);
        FUZZ_CHECK(s.player.images.size() == imagesBefore + 1, s.log);
        const std::int32_t samples = audio::wavSampleCount(5500, s.state.sampleRate);
        FUZZ_CHECK(s.player.images.back().size() == audio::kWavHeaderBytes + std::size_t(samples),
                   s.log);
    } else {
        FUZZ_CHECK(!outcome.disableTimer && s.player.images.size() == imagesBefore, s.log);
    }
    if (outcome.disableTimer)
        s.timerRunning = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    Sequence s;
    s.separator = input.byte() % 2 ? "," : ".";
    if (input.byte() % 2)
        s.ahead.emplace();
    sonavik::FormCreate(s.state, s.fields, s.fields, s.fields, s.separator);

    for (int action = 0; action < kMaxActions && !input.empty(); ++action) {
        switch (input.byte() % 8) {
            case 0:
            case 1:
                press(s);
                break;
            case 2:
            case 3:
                if (s.timerRunning)
                    tick(s);
                break;
            case 4: {
                std::string& text = fieldText(s, input);
                text = input.byte() % 2 ? kTexts[input.byte() % std::size(kTexts)] : input.text(24);
                s.log += " text";
                break;
            }
            case 5:
                s.state.noteCount = static_cast<int>(input.inRange(1, kMaxNotesHere));
                s.log += " notes";
                break;
            case 6:
                sonavik::BtSamplerateClick(s.state);
                s.log += " rate";
                break;
            default:
                sonavik::SbVolRegChange(s.state, static_cast<int>(input.inRange(50, 800)));
                s.log += " volume";
                break;
        }
    }
    // Left alone, every sequence comes to its end within three ticks.
    for (int i = 0; i < 3 && s.timerRunning; ++i)
        tick(s);
    FUZZ_CHECK(!s.timerRunning, "the sequence did not end:" + s.log);
    return 0;
}
