/*
 * Turns the synthesizer's state and the texts typed in its fields into data for pictures, warnings
 * and spoken descriptions, without drawing anything. The melody is first read into a TypedMelody,
 * and the envelope shapes, top frequencies and warnings are worked out from that. For each note a
 * one-note SynthState is built, so the renderer's own boundary and envelope functions give the
 * answer and picture and sound agree. Waveform, spectrum and single-partial playback work directly
 * on the partial amplitudes, scaled by magnitudeSum. The functions keep nothing between calls
 * except HalfRateReckoner, which remembers its results per note until a setting common to the
 * notes changes.
 */
#include "sonavik/editor/tone_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "audio/sample_time.h"
#include "audio/wav_image.h"
#include "platform/number_text.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/renderer.h"

namespace sonavik::tone {
namespace {

constexpr std::int32_t kLevelScale = 100;        // the envelope's shape before the volume: 100 %
constexpr std::int32_t kMillisecondRate = 1000;  // one sample per ms

// A value rounded to hundredths in the general format ("5512,5", "990", "-0,85").
std::string hundredths(double value, std::string_view decimalSeparator) {
    // Far beyond any audible frequency the value is shown as it is.
    const double rounded = std::isfinite(value * 100) ? std::nearbyint(value * 100) / 100 : value;
    // A small negative value such as -0.004 rounds to negative zero; replacing it with plain zero
    // keeps a stray minus sign out of the text.
    return platform::formatGeneral(rounded == 0 ? 0.0L : static_cast<long double>(rounded),
                                   decimalSeparator);
}

// A share of the tone in whole percent; far beyond any slider setting it stays bounded.
long long percent(double share) {
    // llround has no defined result outside the range of long long, so the share is bounded before
    // the conversion. A share of 0.256 gives 26.
    return std::llround(std::clamp(share * 100, -1e12, 1e12));
}

// A state holding only what the renderer's note functions read for this one note (note 1).
SynthState noteState(const TypedMelody& melody, const TypedNote& note, std::int32_t sampleRate) {
    // The note goes into slot 1 whatever its own number is, so callers ask for note 1. The partial
    // amplitudes are not filled in; this state serves timing, envelope and vibrato, not the
    // timbre.
    SynthState state;
    state.sampleRate = sampleRate;
    state.volume = kLevelScale;
    state.noteCount = 1;
    state.fmMode = melody.fmMode;
    state.modFrequency = melody.modFrequency;
    state.modDepth = melody.modDepth;
    // The melody's arrays count from 0, the state's tables from 1.
    for (int j = 1; j <= 3; ++j)
        state.envTimes[j] = melody.envTimes[j - 1];
    for (int j = 1; j <= 2; ++j)
        state.envLevels[j] = melody.envLevels[j - 1];
    state.noteFreq[1] = note.frequencyHz;
    state.noteTimes[1][kNoteStart] = note.startMs;
    state.noteTimes[1][kNoteEnd] = note.endMs;
    // Comes after the rate, the envelope and the note's times have been set, since the boundaries
    // in noteSampleTimes rest on them. soundingSpan reads nothing else.
    deriveNoteBoundaries(state, 1);
    return state;
}

// The samples [first, last) at which note 1 of the state can sound at all: from its earliest to
// its latest boundary (the envelope's tests can sound a phase outside start ... release end
// when times are negative or an end lies before its start).
struct SampleSpan {
    // 64 bits wide, so that a caller can step one below the lowest 32-bit time without overflow.
    std::int64_t first = 0;
    std::int64_t last = 0;
};
SampleSpan soundingSpan(const SynthState& state) {
    const auto& times = state.noteSampleTimes[1];
    std::int64_t first = times[1];
    std::int64_t last = times[1];
    // The boundaries need not be in rising order, so each is looked at instead of taking the first
    // and the last.
    for (int j = 2; j <= kNoteBoundaries; ++j) {
        first = std::min<std::int64_t>(first, times[j]);
        last = std::max<std::int64_t>(last, times[j]);
    }
    return {first, last};
}

// With no depth, or a modulator standing still at sine 0, the frequency factor is 1 throughout.
// Callers use this test to decide whether to compute the sines, and topFrequency indexes them only
// when it holds, so the two must go by the same condition.
bool hasVibrato(const TypedMelody& melody) {
    return melody.modDepth != 0 && melody.modFrequency != 0 &&
           (melody.fmMode == 1 || melody.fmMode == 2);
}

// sin(t) of the modulator at every sample 0 ... count, t = p * modFrequency * 2 pi / sampleRate
// as the renderer forms it.
std::vector<double> modulatorSines(const TypedMelody& melody, std::int32_t count) {
    std::vector<double> sines(static_cast<std::size_t>(count) + 1);
    const long double pi = std::numbers::pi_v<long double>;
    for (std::int32_t p = 0; p <= count; ++p) {
        // At 5 Hz and a rate of 11025, sample 2205 gives 2 pi, one full swing. A phase that is not
        // finite, or reaches 2^63, counts as sine 0 and so leaves the note's frequency
        // unmodulated; a NaN would spread through the differences in topFrequency.
        const long double t =
            static_cast<long double>(p) * melody.modFrequency * 2 * pi / melody.sampleRate;
        // The phase as the renderer forms it; its sine in double, which the warning needs no
        // more than.
        sines[static_cast<std::size_t>(p)] =
            std::isfinite(t) && std::fabs(t) < 0x1p63L ? std::sin(static_cast<double>(t)) : 0.0;
    }
    return sines;
}

// The note's top frequency over its sounding samples, from the modulator's sines; 0 where it
// never sounds within the melody.
double topFrequency(const TypedMelody& melody, const TypedNote& note,
                    const std::vector<double>& sines) {
    const std::int32_t count = audio::wavSampleCount(kMelodyDurationMs, melody.sampleRate);
    const SynthState state = noteState(melody, note, melody.sampleRate);
    const SampleSpan span = soundingSpan(state);
    // Cut to the samples the melody has. This also keeps every index into sines within 0 ... count
    // - 1.
    const std::int64_t first = std::max<std::int64_t>(span.first, 0);
    const std::int64_t last = std::min<std::int64_t>(span.last, count);
    if (first >= last)
        return 0;
    // A negative frequency sounds as high as its positive counterpart, so only the size counts
    // against half the sample rate.
    const double f = std::fabs(note.frequencyHz);
    if (!hasVibrato(melody))
        return f;
    // The depth is in thousandths: in mode 1 a depth of 20 moves the factor between 0.98 and 1.02.
    const double depth = melody.modDepth / 1000;
    const double A = state.noteSampleTimes[1][kNoteStart];
    const double B = state.noteSampleTimes[1][kReleaseEnd];
    // The momentary frequency's factor at sample p, as the renderer forms omega.
    const auto factor = [&](std::int64_t p) {
        // Valid only when hasVibrato is true; otherwise the vector passed in may be empty.
        const double sine = sines[static_cast<std::size_t>(p)];
        if (melody.fmMode == 1)
            return sine * depth + 1;
        return vibratoSwell(static_cast<std::int32_t>(p), A, B) * depth * sine + 1;
    };
    // The phase x = p * omega / rate advances by (p + 1) g(p + 1) - p g(p) times the plain step.
    double top = std::fabs(factor(first));
    // The factor is multiplied by the sample number, so a small change in it weighs more the later
    // it comes. If it goes from 1 to 1.001 between samples 1000 and 1001, the step is 1001 * 1.001
    // - 1000 = 2.001, twice the plain frequency. The largest factor alone would therefore put the
    // top too low.
    double previous = static_cast<double>(first) * factor(first);
    for (std::int64_t p = first + 1; p < last; ++p) {
        const double current = static_cast<double>(p) * factor(p);
        top = std::max(top, std::fabs(current - previous));
        previous = current;
    }
    return f * top;
}

}  // namespace

// ------------------------------------------------------------------------------ the timbre

std::vector<double> periodPoints(const SynthState& state, int count) {
    // A negative count gives no points, and a sum of zero gives a flat line instead of a division
    // by zero.
    std::vector<double> points(static_cast<std::size_t>(std::max(count, 0)), 0.0);
    if (state.magnitudeSum == 0)
        return points;
    // The renderer's sum, term by term in its order; the harmonics by angle addition from the
    // fundamental (a picture needs no extended precision, and this keeps a slider held down with
    // an arrow key well inside a frame).
    for (int j = 0; j < count; ++j) {
        // The last point lies one step short of 2 pi, where the period would begin again with the
        // value of point 0.
        const double x = 2 * std::numbers::pi * j / count;
        const double sine1 = std::sin(x);
        const double cosine1 = std::cos(x);
        double sine = sine1;
        double cosine = cosine1;
        double s = 0;
        for (int k = 1; k <= kPartialCount; ++k) {
            s = sine * state.partialAmp[k][kSine] / state.magnitudeSum + s;
            s = cosine * state.partialAmp[k][kCosine] / state.magnitudeSum + s;
            // On entry sine and cosine belong to partial k; this takes them to k + 1. The new sine
            // is held back in nextSine because the cosine's formula still needs the old one.
            const double nextSine = sine * cosine1 + cosine * sine1;
            cosine = cosine * cosine1 - sine * sine1;
            sine = nextSine;
        }
        points[static_cast<std::size_t>(j)] = s;
    }
    return points;
}

std::array<PartialBar, kPartialCount> spectrum(const SynthState& state) {
    std::array<PartialBar, kPartialCount> bars{};
    for (int k = 1; k <= kPartialCount; ++k) {
        PartialBar& bar = bars[static_cast<std::size_t>(k - 1)];
        bar.partial = k;
        const double a = state.partialAmp[k][kSine];
        const double b = state.partialAmp[k][kCosine];
        // Equal sine and cosine parts give 45 degrees, a pure cosine 90. Both zero is handled
        // apart, since atan2 can return 180 degrees for signed zeros.
        bar.phaseDegrees = a == 0 && b == 0 ? 0 : std::atan2(b, a) * 180 / std::numbers::pi;
        // Without a sum the shares stay at zero, but the partial's number and phase have already
        // been set.
        if (state.magnitudeSum == 0)
            continue;
        bar.sine = a / state.magnitudeSum;
        bar.cosine = b / state.magnitudeSum;
        // Parts 3 and 4 in a tone whose sum is 10 give a share of 5 / 10 = 0.5.
        bar.magnitude = std::sqrt(a * a + b * b) / state.magnitudeSum;
    }
    return bars;
}

// ------------------------------------------------------------------------------ the melody

TypedMelody readTypedMelody(const SynthState& state, const FieldTexts& fields,
                            std::string_view decimalSeparator) {
    TypedMelody melody;
    melody.sampleRate = state.sampleRate;
    melody.fmMode = state.fmMode;
    // A setting whose text does not convert falls back on the state's value, so the picture holds
    // still while the user is halfway through typing a number.
    for (int j = 1; j <= 3; ++j)
        melody.envTimes[j - 1] =
            platform::parseInteger(fields.envTimeText(j)).value_or(state.envTimes[j]);
    for (int j = 1; j <= 2; ++j)
        melody.envLevels[j - 1] =
            platform::parseInteger(fields.envLevelText(j)).value_or(state.envLevels[j]);
    melody.modFrequency =
        readReal(fields.modFrequencyText(), decimalSeparator).value_or(state.modFrequency);
    melody.modDepth = readReal(fields.modDepthText(), decimalSeparator).value_or(state.modDepth);
    // The count is bounded so that no field outside 1 ... kMaxNotes is asked for.
    const int lastNote = std::clamp(state.noteCount, 0, kMaxNotes);
    for (int i = 1; i <= lastNote; ++i) {
        const std::optional<double> frequency = readReal(fields.freqText(i), decimalSeparator);
        const std::optional<std::int32_t> start = platform::parseInteger(fields.startText(i));
        const std::optional<std::int32_t> end = platform::parseInteger(fields.endText(i));
        // Unlike the settings, a note has no fallback: one unreadable text leaves it out. Its own
        // number i is stored with it, because after a gap the position in the list no longer tells
        // which note it is.
        if (frequency && start && end)
            melody.notes.push_back({i, *frequency, *start, *end});
    }
    return melody;
}

std::vector<EnvelopePoint> envelopeShape(const TypedMelody& melody, const TypedNote& note) {
    // At one sample per millisecond the state's sample times are milliseconds, so the renderer's
    // envelope can be asked directly on the picture's time axis.
    const SynthState state = noteState(melody, note, kMillisecondRate);
    const SampleSpan span = soundingSpan(state);
    std::vector<EnvelopePoint> points;
    if (span.last <= 0 || span.first >= kMelodyDurationMs)
        return points;
    // Where the set of tests that hold can change; between two of these the level is one line.
    std::vector<std::int64_t> corners{0, kMelodyDurationMs};
    // Each boundary gives two corners, the last millisecond before it and the boundary itself. A
    // boundary at 500 gives 499 and 500, so a jump in level is drawn as a steep edge and not as a
    // slope from the corner before.
    for (int j = 1; j <= kNoteBoundaries; ++j) {
        const std::int64_t boundary = state.noteSampleTimes[1][j];
        corners.push_back(boundary - 1);
        corners.push_back(boundary);
    }
    // unique removes only neighbours that are equal, so the sort has to come first. Duplicates
    // arise when a phase has no length or two boundaries meet.
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    for (const std::int64_t ms : corners) {
        // Keeps one point just before the note and the one at its end, within the axis. For a note
        // running past either end of the axis, the corners 0 and kMelodyDurationMs close the shape
        // there.
        if (ms < std::max<std::int64_t>(span.first - 1, 0) ||
            ms > std::min<std::int64_t>(span.last, kMelodyDurationMs))
            continue;
        const auto at = static_cast<std::int32_t>(ms);
        points.push_back({at, envelopeLevel(state, at, 1)});
    }
    return points;
}

// Works out the modulator's sines for this one call; HalfRateReckoner instead shares one set among
// all the notes.
double topFrequency(const TypedMelody& melody, const TypedNote& note) {
    const std::int32_t count = audio::wavSampleCount(kMelodyDurationMs, melody.sampleRate);
    return topFrequency(melody, note,
                        hasVibrato(melody) ? modulatorSines(melody, count) : std::vector<double>{});
}

// Starts from an empty reckoner, so every note is worked out afresh. Where the melody changes a
// little at a time, a reckoner that is kept saves that work.
HalfRate partialsOverHalfRate(const TypedMelody& melody) {
    HalfRateReckoner reckoner;
    return reckoner.partialsOverHalfRate(melody);
}

// Finds the sounding note that reaches highest and from it the lowest partial at or over half the
// rate. Scanning a note with vibrato sample by sample is the costly part, so results are kept for
// notes that have not changed.
HalfRate HalfRateReckoner::partialsOverHalfRate(const TypedMelody& melody) {
    HalfRate half;
    half.sampleRate = melody.sampleRate;
    if (melody.sampleRate <= 0)
        return half;
    // Everything outside the note itself that its result depends on. A new setting that affects
    // the envelope or the vibrato must be part of this, or old results would be reused.
    const Setting setting{melody.envTimes,     melody.envLevels, melody.fmMode,
                          melody.modFrequency, melody.modDepth,  melody.sampleRate};
    if (setting_ != setting) {
        const std::int32_t count = audio::wavSampleCount(kMelodyDurationMs, melody.sampleRate);
        sines_ = hasVibrato(melody) ? modulatorSines(melody, count) : std::vector<double>{};
        reckoned_.clear();
        setting_ = setting;
    }
    // The list is built anew in the melody's order, so notes that were changed or removed drop out
    // and the store never outgrows the melody.
    std::vector<Reckoned> reckoned;
    reckoned.reserve(melody.notes.size());
    for (const TypedNote& note : melody.notes) {
        const auto known = std::find_if(reckoned_.begin(), reckoned_.end(),
                                        [&note](const Reckoned& r) { return r.note == note; });
        if (known != reckoned_.end()) {
            reckoned.push_back(*known);
            continue;
        }
        // A note the envelope keeps silent throughout plays no wrong tone.
        const std::vector<EnvelopePoint> shape = envelopeShape(melody, note);
        const auto sounds = [](const EnvelopePoint& point) { return point.level != 0; };
        // A silent note keeps a top of 0 and is spared the scan, but is still stored so that its
        // silence is not worked out again.
        Reckoned r{note, std::any_of(shape.begin(), shape.end(), sounds), 0};
        if (r.sounds)
            r.topHz = topFrequency(melody, note, sines_);
        reckoned.push_back(r);
    }
    reckoned_ = std::move(reckoned);

    const double limit = melody.sampleRate / 2.0;
    double highest = 0;
    for (const Reckoned& r : reckoned_) {
        // On a tie the earlier note is kept, as only a strictly higher one replaces it.
        if (r.sounds && r.topHz > highest) {
            highest = r.topHz;
            half.note = r.note.note;
            half.noteHz = r.note.frequencyHz;
            half.topHz = r.topHz;
        }
    }
    // At a rate of 11025 the limit is 5512.5; with a top of 990, partial 5 reaches 4950 and
    // partial 6 reaches 5940, so firstPartial becomes 6. Higher partials lie over the limit too,
    // so the first one is enough. With no sounding note the loop does not run.
    for (int k = 1; k <= kPartialCount && highest > 0; ++k) {
        if (k * highest >= limit) {
            half.firstPartial = k;
            return half;
        }
    }
    // half already names the highest note, so a fresh value is returned: firstPartial 0 means
    // there is nothing to warn about.
    return {0, 0, 0, 0, melody.sampleRate};
}

std::string partialRange(int first, int last) {
    if (first == last)
        return std::to_string(first);
    return std::to_string(first) + "\u2013" + std::to_string(last);
}

std::string halfRateWarning(const HalfRate& half, std::string_view decimalSeparator) {
    if (half.firstPartial == 0)
        return {};
    std::string note = "tone " + std::to_string(half.note) + " (" +
                       hundredths(half.noteHz, decimalSeparator) + " Hz";
    // The texts are compared, not the numbers, so a vibrato that would show the same figure twice
    // is not mentioned. The note's frequency is taken without its sign because topHz is too.
    if (hundredths(half.topHz, decimalSeparator) !=
        hundredths(std::fabs(half.noteHz), decimalSeparator))
        note += ", med vibrato op til " + hundredths(half.topHz, decimalSeparator) + " Hz";
    note += ")";
    return "Deltone " + partialRange(half.firstPartial, kPartialCount) + " af " + note +
           " ligger over " + hundredths(half.sampleRate / 2.0, decimalSeparator) +
           " Hz, halvdelen af samplerate " + std::to_string(half.sampleRate) +
           ", og lyder som forkerte toner.";
}

std::string timingWarning(const TypedMelody& melody, std::string_view decimalSeparator) {
    const TypedNote* cut = nullptr;
    const TypedNote* backwards = nullptr;
    for (const TypedNote& note : melody.notes) {
        // Only the first note of each kind is named. A note that ends exactly where it starts does
        // not count as backwards.
        if (backwards == nullptr && note.endMs < note.startMs)
            backwards = &note;
        const SampleSpan span = soundingSpan(noteState(melody, note, kMillisecondRate));
        // The span reaches to the end of the release, so a note can be cut off although its typed
        // end lies within the melody. One that starts at or after the melody's end is not reported
        // here.
        if (cut == nullptr && span.first < kMelodyDurationMs && span.last > kMelodyDurationMs)
            cut = &note;
    }
    std::string warning;
    if (cut != nullptr)
        warning = "Tone " + std::to_string(cut->note) + " varer ud over " +
                  hundredths(kMelodyDurationMs / 1000.0, decimalSeparator) +
                  " s og bliver skåret af.";
    if (backwards != nullptr) {
        if (!warning.empty())
            warning += "\n";
        warning += "Tone " + std::to_string(backwards->note) + " slutter, før den begynder.";
    }
    return warning;
}

// ----------------------------------------------------------------------- the rendered sound

std::vector<ColumnExtremes> columnExtremes(std::span<const std::uint8_t> samples, int columns) {
    std::vector<ColumnExtremes> result(static_cast<std::size_t>(std::max(columns, 0)));
    const auto n = static_cast<std::int64_t>(samples.size());
    for (std::int64_t c = 0; c < columns; ++c) {
        // Each column begins where the one before ended, so every sample falls in exactly one. Ten
        // samples over four columns start at 0, 2, 5 and 7. With fewer samples than columns some
        // get none and stay empty. The product is formed in 64 bits so that long sounds do not
        // overflow it.
        const std::int64_t begin = c * n / columns;
        const std::int64_t end = (c + 1) * n / columns;
        ColumnExtremes& column = result[static_cast<std::size_t>(c)];
        for (std::int64_t i = begin; i < end; ++i) {
            const int value = samples[static_cast<std::size_t>(i)] - 127;
            // The first sample sets both ends; starting from 0 would stretch a column that lies
            // wholly on one side of the middle.
            if (column.empty()) {
                column = {value, value};
            } else {
                column.min = std::min(column.min, value);
                column.max = std::max(column.max, value);
            }
        }
    }
    return result;
}

// ------------------------------------------------------------------------ one partial alone

SynthState onePartialState(const SynthState& state, int partial) {
    SynthState alone = state;
    const double a = state.partialAmp[partial][kSine];
    const double b = state.partialAmp[partial][kCosine];
    // Worked out from the two parts instead of read from the stored magnitude, so the result
    // depends on the sine and cosine alone. partial must lie in 1 ... kPartialCount.
    const double magnitude = std::sqrt(a * a + b * b);
    for (int k = 1; k <= kPartialCount; ++k) {
        if (k == partial)
            continue;
        alone.partialAmp[k][kSine] = 0;
        alone.partialAmp[k][kCosine] = 0;
        alone.partialAmp[k][kMagnitude] = 0;
    }
    alone.partialAmp[partial][kMagnitude] = magnitude;
    // With its own magnitude as the sum, the partial is scaled to full strength: parts 3 and 4
    // become 0.6 and 0.8, where a tone with sum 10 gives 0.3 and 0.4. A partial without amplitude
    // leaves the sum at 0, which periodPoints and spectrum take as silence.
    alone.magnitudeSum = magnitude;
    return alone;
}

bool soundsTheSame(const SynthState& a, const SynthState& b) {
    // Exact equality without tolerance, over whole tables, so a difference in a note beyond
    // noteCount also counts as a change. A new field that affects the sound must be added here, or
    // an outdated sound would still pass as current.
    return a.partialAmp == b.partialAmp && a.magnitudeSum == b.magnitudeSum &&
           a.envTimes == b.envTimes && a.envLevels == b.envLevels && a.noteCount == b.noteCount &&
           a.noteFreq == b.noteFreq && a.noteTimes == b.noteTimes &&
           a.noteSampleTimes == b.noteSampleTimes && a.melodyDurationMs == b.melodyDurationMs &&
           a.fmMode == b.fmMode && a.modFrequency == b.modFrequency && a.modDepth == b.modDepth &&
           a.sampleRate == b.sampleRate && a.volume == b.volume;
}

std::variant<SynthState, FieldError> stateAsFieldsStand(const SynthState& state,
                                                        const FieldTexts& fields,
                                                        std::string_view decimalSeparator) {
    // The fields are read into a copy, so the caller's state is untouched even when a text is
    // refused. The result then holds the error in place of a state.
    SynthState copy = state;
    if (RefreshResult error = readFieldsAsPlayed(copy, fields, decimalSeparator))
        return *error;
    return copy;
}

// ---------------------------------------------------------------------------- descriptions

std::string waveformDescription(std::span<const double> points, std::string_view decimalSeparator) {
    const auto isZero = [](double value) { return value == 0; };
    // all_of is true for an empty span as well, so minmax_element below always has a point to
    // return.
    if (std::all_of(points.begin(), points.end(), isZero))
        return "Bølgeform: stilhed";
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    return "Bølgeform: én periode af tonen, fra " + hundredths(*low, decimalSeparator) + " til " +
           hundredths(*high, decimalSeparator);
}

std::string spectrumDescription(const std::array<PartialBar, kPartialCount>& bars,
                                const HalfRate& half) {
    std::string text = "Spektrum:";
    for (const PartialBar& bar : bars) {
        // Relies on partial 1 standing first, as spectrum delivers the bars.
        text += bar.partial == 1 ? " " : ", ";
        text += "deltone " + std::to_string(bar.partial) + " " +
                std::to_string(percent(bar.magnitude)) + " %";
    }
    if (half.firstPartial != 0)
        text += "; over halvdelen af samplerate: deltone " +
                partialRange(half.firstPartial, kPartialCount);
    return text;
}

std::string melodyDescription(const TypedMelody& melody, std::string_view decimalSeparator) {
    // Also guards front() below, which needs at least one note.
    if (melody.notes.empty())
        return "Melodi: ingen toner";
    double lowHz = melody.notes.front().frequencyHz;
    double highHz = lowHz;
    std::int32_t startMs = melody.notes.front().startMs;
    std::int32_t endMs = melody.notes.front().endMs;
    // The extremes are taken independently and may come from different notes: 440 Hz at 0 to 500
    // ms and 660 Hz at 400 to 900 ms are described as 440 to 660 Hz, between 0 and 900 ms.
    for (const TypedNote& note : melody.notes) {
        lowHz = std::min(lowHz, note.frequencyHz);
        highHz = std::max(highHz, note.frequencyHz);
        startMs = std::min(startMs, note.startMs);
        endMs = std::max(endMs, note.endMs);
    }
    const std::size_t count = melody.notes.size();
    std::string text = "Melodi: " + std::to_string(count) + (count == 1 ? " tone" : " toner");
    if (lowHz == highHz)
        text += " på " + hundredths(lowHz, decimalSeparator) + " Hz";
    else
        text += " fra " + hundredths(lowHz, decimalSeparator) + " Hz til " +
                hundredths(highHz, decimalSeparator) + " Hz";
    return text + ", mellem " + std::to_string(startMs) + " og " + std::to_string(endMs) + " ms";
}

}  // namespace sonavik::tone
