// The refreshes and the play sequence of "SPIL!" on fields holding any text, pressed and ticked in
// any order, with up to all twenty notes: each press and first tick stops at the first field in
// reading order that does not convert (and the fields read before it hold their new values); every
// note's attack, decay and release ends and its five sample times are those derived from its start
// and end with the envelope times the refresh used, and a note not reached keeps its old ones; the
// timer stops at the third tick after the last press, and every sequence that gets there plays its
// melody exactly once, an image whose header is that of the literal transcription and whose bytes
// are too, at every note boundary and at a stride over the whole melody.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "audio/capturing_player.h"
#include "audio/sound_player.h"
#include "audio/wav_image.h"
#include "fuzz/fuzz_input.h"
#include "platform/number_text.h"
#include "sonavik/engine/melody_ahead.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/reference/reference_renderer.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"

namespace {

using sonavik::Field;
using sonavik::FieldError;
using sonavik::readReal;

constexpr int kMaxActions = 40;
// A run ends after this many plays: a second one shows a melody rendered ahead from a state that
// changed since, more only repeat the rendering, the dearest part of a run.
constexpr std::size_t kMaxPlays = 2;
// Samples of a played melody compared with the literal transcription at a stride over the whole
// melody, besides those at and next to every note boundary.
constexpr std::int32_t kStrideChecks = 48;
// The sample rate fifteen runs in sixteen start at instead of start-up's 11025 Hz: 5.5 s are then
// 808 samples instead of 60637 or more. The rate button doubles it (294, 588, ... 37632) up to
// the wrap to 11025, from where the runs that press it often enough play at the three real rates.
constexpr std::int32_t kCheapRate = 147;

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

// The order of the fields as the refreshes read them.
int rank(Field field, int index) {
    switch (field) {
        case Field::modFrequency:
            return 0;
        case Field::modDepth:
            return 1;
        case Field::noteFrequency:
            return 2 + 3 * (index - 1);
        case Field::noteStart:
            return 3 + 3 * (index - 1);
        case Field::noteEnd:
            return 4 + 3 * (index - 1);
        case Field::envTime:
            return 100 + index;
        case Field::envLevel:
            return 110 + index;
    }
    return 0;
}

// Whether a refresh that stopped at error (none: converted every field) read this field.
bool wasRead(const std::optional<FieldError>& error, Field field, int index) {
    return !error || rank(field, index) < rank(error->field, error->index);
}

// The values the refresh stored for the fields before the failing one (all of them without one).
void checkReadBefore(const Sequence& s, const std::optional<FieldError>& error,
                     bool withModulation) {
    const auto& f = s.fields;
    const auto& state = s.state;
    auto reached = [&](Field field, int index) { return wasRead(error, field, index); };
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

std::int32_t clampedSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// timeMs * rate div 1000, truncated, clamped into the int32 range.
std::int32_t sampleTime(std::int32_t timeMs, std::int32_t rate) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{timeMs} * rate / 1000, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
}

// Every note's boundaries after a note refresh that stopped at error, from those before it: a
// note read up to its start has its start and its attack and decay ends from the envelope times
// the state held, one read to its end also its end, its release end and all five sample times at
// the state's rate; a note not reached keeps all of its own.
void checkNoteBoundaries(const Sequence& s, const sonavik::SynthState& before,
                         const std::optional<FieldError>& error) {
    using namespace sonavik;
    const int lastNote = std::min(before.noteCount, kMaxNotes);
    for (int i = 1; i <= kMaxNotes; ++i) {
        Table<std::int32_t, kNoteBoundaries> times = before.noteTimes[i];
        Table<std::int32_t, kNoteBoundaries> samples = before.noteSampleTimes[i];
        if (i <= lastNote && wasRead(error, Field::noteStart, i)) {
            times[kNoteStart] = *platform::parseInteger(s.fields.start[i]);
            times[kAttackEnd] = clampedSum(times[kNoteStart], before.envTimes[1]);
            times[kDecayEnd] = clampedSum(times[kAttackEnd], before.envTimes[2]);
        }
        if (i <= lastNote && wasRead(error, Field::noteEnd, i)) {
            times[kNoteEnd] = *platform::parseInteger(s.fields.end[i]);
            times[kReleaseEnd] = clampedSum(times[kNoteEnd], before.envTimes[3]);
            for (int j = 1; j <= kNoteBoundaries; ++j)
                samples[j] = sampleTime(times[j], before.sampleRate);
        }
        for (int j = 1; j <= kNoteBoundaries; ++j) {
            FUZZ_CHECK(
                s.state.noteTimes[i][j] == times[j] && s.state.noteSampleTimes[i][j] == samples[j],
                "note " + std::to_string(i) + ", boundary " + std::to_string(j) + ":" + s.log);
        }
    }
}

// The image just played against the literal transcription of the state it was rendered from:
// the header, and the sample bytes at and next to every note boundary and at a stride (all of
// them when the divisor is silent).
void checkImage(const Sequence& s) {
    using namespace sonavik;
    const SynthState& state = s.state;
    const std::vector<std::uint8_t>& bytes = s.player.images.back();
    const std::int32_t count = audio::wavSampleCount(kMelodyDurationMs, state.sampleRate);
    FUZZ_CHECK(bytes.size() == audio::kWavHeaderBytes + std::size_t(count), s.log);
    FUZZ_CHECK(state.melodySampleCount == count, s.log);
    FUZZ_CHECK(state.polyphony == reference::polyphony(state), s.log);
    const std::vector<std::uint8_t> header = reference::imageHeader(state);
    FUZZ_CHECK(std::equal(header.begin(), header.end(), bytes.begin()), "header:" + s.log);

    const auto check = [&](std::int64_t p) {
        if (p < 0 || p >= count)
            return;
        const auto at = static_cast<std::int32_t>(p);
        const std::uint8_t literal = reference::sampleByte(state, state.polyphony, at);
        FUZZ_CHECK(bytes[audio::kWavHeaderBytes + std::size_t(at)] == literal,
                   "sample " + std::to_string(at) + ":" + s.log);
    };
    if (state.magnitudeSum == 0 || state.polyphony == 0) {
        for (std::size_t p = audio::kWavHeaderBytes; p < bytes.size(); ++p)
            FUZZ_CHECK(bytes[p] == audio::kSilenceByte, "silent divisor:" + s.log);
        return;
    }
    for (std::int32_t p = 0; p < count; p += (count + kStrideChecks - 1) / kStrideChecks)
        check(p);
    check(count - 1);
    for (int i = 1; i <= std::min(state.noteCount, kMaxNotes); ++i) {
        for (int j = 1; j <= kNoteBoundaries; ++j) {
            for (int d = -1; d <= 1; ++d)
                check(std::int64_t{state.noteSampleTimes[i][j]} + d);
        }
    }
}

std::string& fieldText(Sequence& s, fuzz::Input& input) {
    const int note = static_cast<int>(input.inRange(1, sonavik::kMaxNotes));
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
    const sonavik::SynthState before = s.state;
    const sonavik::PressOutcome outcome = sonavik::LydMS2Click(s.state, s.fields, s.separator);
    FUZZ_CHECK(outcome.error == expected, s.log);
    checkReadBefore(s, outcome.error, true);
    checkNoteBoundaries(s, before, outcome.error);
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
    const std::size_t playsBefore = s.player.images.size();
    const sonavik::SynthState before = s.state;
    const std::optional<FieldError> expected =
        tickBefore == 0 ? expectedError(s, false) : std::nullopt;
    const sonavik::TickOutcome outcome =
        s.ahead ? sonavik::TimerLydMS2Timer(s.state, s.fields, s.separator, s.player, *s.ahead)
                : sonavik::TimerLydMS2Timer(s.state, s.fields, s.separator, s.player);
    FUZZ_CHECK(outcome.error == expected, s.log);
    if (tickBefore == 0) {
        checkReadBefore(s, outcome.error, false);
        checkNoteBoundaries(s, before, outcome.error);
    }
    FUZZ_CHECK(!outcome.renderFailed, s.log);
    if (outcome.error) {
        FUZZ_CHECK(outcome.disableTimer && s.player.images.size() == playsBefore, s.log);
    } else if (tickBefore == 2) {
        // The third tick plays the melody once and ends the sequence.
        FUZZ_CHECK(outcome.disableTimer, s.log);
        FUZZ_CHECK(s.player.images.size() == playsBefore + 1, s.log);
        checkImage(s);
    } else {
        FUZZ_CHECK(!outcome.disableTimer && s.player.images.size() == playsBefore, s.log);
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
    // Rendering 5.5 s at a real rate is nearly all of a run's time; most runs play at a rate that
    // makes the melody a few thousand samples, which the sequence treats like any other.
    if (input.byte() % 16 != 0)
        s.state.sampleRate = kCheapRate;

    for (int action = 0;
         action < kMaxActions && !input.empty() && s.player.images.size() < kMaxPlays; ++action) {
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
                s.state.noteCount = static_cast<int>(input.inRange(1, sonavik::kMaxNotes));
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
