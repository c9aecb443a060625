#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sonavik/engine/refresh.h"
#include "sonavik/engine/synth_state.h"

// What the tone panel "Lyden" draws, computed without a window: one period of the timbre as the
// renderer will compute it, its spectrum with the phase of every partial, the partials that reach
// half the sample rate for some note, the melody's notes shaped by the envelope, and the rendered
// sound's extremes per pixel column. No Qt.
namespace sonavik::tone {

// ------------------------------------------------------------------ the timbre (from the state)

// The timbre at count evenly spaced phases of one period, x = 2 pi j / count for j = 0 ...
// count - 1: the renderer's sum (partialWaveform) in double, from the amplitudes and magnitudeSum
// the state holds (also where an amplitude was written without the partial-slider refresh, so that
// magnitudeSum is that of the last slider refresh). All 0 where magnitudeSum is 0: the renderer
// plays silence then.
std::vector<double> periodPoints(const SynthState& state, int count);

// One bar of the spectrum.
struct PartialBar {
    int partial = 0;          // 1 ... 10
    double sine = 0;          // partialAmp[k][kSine] / magnitudeSum
    double cosine = 0;        // partialAmp[k][kCosine] / magnitudeSum
    double magnitude = 0;     // sqrt(a^2 + b^2) / magnitudeSum: the partial's share of the tone
    double phaseDegrees = 0;  // atan2(b, a): 0 a pure sine, 90 a pure cosine, -180 ... 180
    bool operator==(const PartialBar&) const = default;
};

// The ten bars, from the amplitudes the renderer reads (columns kSine and kCosine, not the stored
// magnitudes) divided by magnitudeSum; every bar 0 where magnitudeSum is 0 (silence).
std::array<PartialBar, kPartialCount> spectrum(const SynthState& state);

// ------------------------------------------------------------- the melody (as the fields stand)

// A note whose frequency, start and end fields all convert.
struct TypedNote {
    int note = 0;  // 1 ... 20
    double frequencyHz = 0;
    std::int32_t startMs = 0;
    std::int32_t endMs = 0;
    bool operator==(const TypedNote&) const = default;
};

// The melody, envelope and vibrato as the window's fields stand now, read with the play
// sequence's own conversions: notes 1 ... noteCount whose fields convert (the others skipped);
// an envelope or vibrato field that does not convert counts with the value the state holds, the
// one the last play used.
struct TypedMelody {
    std::vector<TypedNote> notes;
    std::array<std::int32_t, 3> envTimes{};   // attack, decay, release (ms)
    std::array<std::int32_t, 2> envLevels{};  // sustain level, peak above it
    std::int32_t fmMode = 2;
    double modFrequency = 0;
    double modDepth = 0;
    std::int32_t sampleRate = kLowestSampleRate;
    bool operator==(const TypedMelody&) const = default;
};

TypedMelody readTypedMelody(const SynthState& state, const FieldTexts& fields,
                            std::string_view decimalSeparator);

// A corner of a note's envelope: time in ms from the melody's start, level in the envelope
// fields' units (before the volume).
struct EnvelopePoint {
    std::int32_t ms = 0;
    std::int64_t level = 0;
    bool operator==(const EnvelopePoint&) const = default;
};

// The note's envelope as the renderer shapes it (its five tests, the later phase winning where
// they overlap), at 1 ms resolution: a polyline through every corner, within 0 ... 5500 ms, from
// the first to the last millisecond at which the note can sound. Empty where it never does.
std::vector<EnvelopePoint> envelopeShape(const TypedMelody& melody, const TypedNote& note);

// The highest frequency the note's fundamental reaches while it sounds (Hz, as a magnitude).
// Without vibrato that is the note's frequency. With vibrato the renderer takes a note's phase as
// the sample index times the momentary frequency, so the frequency actually heard, the phase's
// advance from one sample to the next, swings by the depth times a factor that grows with the
// time since the melody's start: the top is the largest advance over the samples where the note
// can sound.
double topFrequency(const TypedMelody& melody, const TypedNote& note);

// The partials that reach half the sample rate: for some note, partial k's top frequency
// k * topFrequency is at or above sampleRate / 2. The lowest such partial belongs to the note with
// the highest top (the first such note where several share it); every partial above it is over
// the limit too.
struct HalfRate {
    int firstPartial = 0;  // 0: no partial reaches the limit
    int note = 0;          // the note named in the warning
    double noteHz = 0;     // its frequency
    double topHz = 0;      // its top frequency (equal to noteHz without vibrato)
    std::int32_t sampleRate = 0;
    bool operator==(const HalfRate&) const = default;

    bool over(int partial) const { return firstPartial != 0 && partial >= firstPartial; }
};

HalfRate partialsOverHalfRate(const TypedMelody& melody);

// partialsOverHalfRate for a melody that changes a field at a time: what it reckons for the
// melody's envelope and vibrato and for each note is kept for the next call, so a keystroke in
// one note's field reckons that note again and nothing else. The result is that of
// partialsOverHalfRate.
class HalfRateReckoner {
  public:
    HalfRate partialsOverHalfRate(const TypedMelody& melody);

  private:
    // What every note's reckoning depends on besides the note itself.
    struct Setting {
        std::array<std::int32_t, 3> envTimes{};
        std::array<std::int32_t, 2> envLevels{};
        std::int32_t fmMode = 0;
        double modFrequency = 0;
        double modDepth = 0;
        std::int32_t sampleRate = 0;
        bool operator==(const Setting&) const = default;
    };
    struct Reckoned {
        TypedNote note;
        bool sounds = false;  // the envelope lets it sound somewhere in the melody
        double topHz = 0;
    };
    std::optional<Setting> setting_;
    std::vector<double> sines_;       // the modulator's, for the setting
    std::vector<Reckoned> reckoned_;  // the notes of the last call
};

// The warning line beneath the spectrum, or "" when no partial reaches the limit: «Deltone 6–10
// af tone 3 (990 Hz) ligger over 5512,5 Hz, halvdelen af samplerate 11025, og lyder som forkerte
// toner.»; with vibrato the note's top is named too.
std::string halfRateWarning(const HalfRate& half, std::string_view decimalSeparator);

// What the renderer makes of notes timed as no pupil means them, for the first such note: «Tone 5
// varer ud over 5,5 s og bliver skåret af.» where the note still sounds (its release included)
// when the melody's 5.5 s end, so it stops with a click; «Tone 3 slutter, før den begynder.»
// where its end lies before its start. Both sentences where both occur, each on its own line;
// empty where no note is so timed.
std::string timingWarning(const TypedMelody& melody, std::string_view decimalSeparator);

// ------------------------------------------------------------------------- the rendered sound

// The smallest and largest sample value (byte - 127) in one pixel column; empty (min > max)
// where the column holds no sample.
struct ColumnExtremes {
    int min = 1;
    int max = 0;
    bool empty() const { return min > max; }
    bool operator==(const ColumnExtremes&) const = default;
};

// The sound's samples (the image's bytes after its header) in `columns` equal parts of its
// length, in order: column c holds samples [c n / columns, (c + 1) n / columns).
std::vector<ColumnExtremes> columnExtremes(std::span<const std::uint8_t> samples, int columns);

// ----------------------------------------------------------------------- one partial alone

// A copy of the state that plays the same melody with partial k only: the other nine partials'
// amplitudes 0 and magnitudeSum partial k's magnitude sqrt(a^2 + b^2) as the renderer reads a and
// b. The state itself is untouched.
SynthState onePartialState(const SynthState& state, int partial);

// Whether the two states give the same sound: everything the renderer reads of them is equal (the
// timbre, the envelope, the notes and their sample times, the vibrato, the rate and the volume),
// whatever else differs (the layout, the last rendering's figures).
bool soundsTheSame(const SynthState& a, const SynthState& b);

// A copy of the state with the fields read as "SPIL!" reads them before it plays (modulation,
// notes, envelope, then the notes once more with the envelope times just read), or the first
// field that does not convert. The state itself is untouched.
std::variant<SynthState, FieldError> stateAsFieldsStand(const SynthState& state,
                                                        const FieldTexts& fields,
                                                        std::string_view decimalSeparator);

// -------------------------------------------------------------- descriptions for screen readers

// «Bølgeform: én periode af tonen, fra -0,85 til 1» (the extremes rounded to hundredths), or
// «Bølgeform: stilhed» where every point is 0.
std::string waveformDescription(std::span<const double> points, std::string_view decimalSeparator);

// «Spektrum: deltone 1 100 %, deltone 2 50 %, …» (whole percent of the tone), and the partials
// over half the sample rate.
std::string spectrumDescription(const std::array<PartialBar, kPartialCount>& bars,
                                const HalfRate& half);

// «Melodi: 20 toner fra 249 Hz til 622,5 Hz, mellem 0 og 5000 ms» or «Melodi: ingen toner».
std::string melodyDescription(const TypedMelody& melody, std::string_view decimalSeparator);

// The partial range as the warning writes it: "6", "6–10".
std::string partialRange(int first, int last);

}  // namespace sonavik::tone
