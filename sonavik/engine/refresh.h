#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sonavik/engine/synth_state.h"

// The three refreshes that read the window's melody, envelope and modulation fields into the
// synthesizer state. Each reads its fields in a fixed order and stops at the first text that does
// not convert: the values read before it keep their new values, the others their old ones.
namespace sonavik {

// The texts of the edit fields, as the window holds them at the moment of the call.
class FieldTexts {
  public:
    virtual ~FieldTexts() = default;
    virtual std::string freqText(int note) const = 0;   // freqEdits[note], Hz
    virtual std::string startText(int note) const = 0;  // startEdits[note], ms
    virtual std::string endText(int note) const = 0;    // endEdits[note], ms
    virtual std::string envTimeText(int j) const = 0;   // envTimeEdits[1 ... 3], ms
    virtual std::string envLevelText(int j) const = 0;  // envLevelEdits[1 ... 2]
    virtual std::string modFrequencyText() const = 0;   // EdModulationsFrekvens, Hz
    virtual std::string modDepthText() const = 0;       // EdModulationsdybde, thousandths
};

enum class Field { noteFrequency, noteStart, noteEnd, envTime, envLevel, modFrequency, modDepth };

// A field whose text did not convert. The window shows the conversion error.
struct FieldError {
    Field field;
    int index = 0;  // the note (1 ... 20), envelope time (1 ... 3) or level (1 ... 2); else 0
    std::string text;

    // A whole number was expected (times and levels); otherwise a real number.
    bool expectsInteger() const {
        return field == Field::noteStart || field == Field::noteEnd || field == Field::envTime ||
               field == Field::envLevel;
    }
    bool operator==(const FieldError&) const = default;
};

using RefreshResult = std::optional<FieldError>;  // no value: every field converted

// A real field's value as the refreshes read it: the strict real conversion with the user's
// separator or the point, and nothing where the value lies beyond a double's range.
std::optional<double> readReal(std::string_view text, std::string_view decimalSeparator);

// A time in ms as a sample index: audio::msToSamples, timeMs * sampleRate div 1000, the product
// formed in 64 bits and the truncated quotient clamped into the int32 range (a time that far out
// lies far outside the 5.5 s melody either way, so its note is simply silent there).
std::int32_t noteSampleTime(std::int32_t timeMs, std::int32_t sampleRate);

// Derives noteTimes[note][kAttackEnd, kDecayEnd, kReleaseEnd] from the note's start and end and the
// envelope times the state holds, and all five noteSampleTimes[note] at the current sample rate.
// The sums are formed in 64 bits and clamped into the int32 range. Used by the note refresh and by
// the built-in melody.
void deriveNoteBoundaries(SynthState& state, int note);

// Note refresh (opdaterTone): melodyDurationMs := 5500; then for notes 1 ... noteCount in order
// the frequency, the start (and the attack and decay ends from it), the end (and the release end)
// and the sample times. Notes above noteCount are not read. Uses the envelope times the state
// holds; it does not read the envelope fields.
RefreshResult opdaterToneClick(SynthState& state, const FieldTexts& fields,
                               std::string_view decimalSeparator);

// Envelope refresh (OpdaterTA): envTimes[1 ... 3], then envLevels[1 ... 2], whole numbers.
RefreshResult OpdaterTAClick(SynthState& state, const FieldTexts& fields);

// Modulation refresh (udregnModulationsFrekvens): modFrequency, then modDepth, real numbers.
RefreshResult udregnModulationsFrekvensClick(SynthState& state, const FieldTexts& fields,
                                             std::string_view decimalSeparator);

}  // namespace sonavik
