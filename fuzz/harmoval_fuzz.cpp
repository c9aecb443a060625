// Harmoval's model, chords and lessons on any slider positions, temperament, key and sequence of
// presses: the cents of C stay 0 and the upper C is +1200, the octave copies are exact, the
// frequencies of the sounds are whole hertz with exact octave multiples, and every readout's text
// converts back to the value it shows. Chords of any voices, table values (NaN and infinities
// included), rates, short durations and amplitudes have the image header and the bytes of the
// chord formula computed here on its own. Every lesson comes to its end, also when the pupil stops
// its sound, asking only for note names that exist, and plays the chords it announces.
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "harmoval/sound/chords.h"
#include "harmoval/sound/lessons.h"
#include "platform/number_text.h"

namespace {

using harmoval::FrequencyTable;
using harmoval::TuningState;

// A lesson's last step comes at most this many ticks after its first (the triad: 0 ... 5).
constexpr int kMaxLessonTicks = 5;

// A sampled chord has at most this many samples, one in eight at most kMaxLongChordSamples, enough
// for the renderer to share the samples among several threads. All samples of a chord up to
// kChordChecks long are compared, of a longer one a stride that compares about as many, and the
// last.
constexpr std::int64_t kMaxChordSamples = 400;
constexpr std::int64_t kMaxLongChordSamples = 7000;
constexpr std::int32_t kChordChecks = 400;
// Of a lesson's chords, which last one or two seconds, about this many samples each.
constexpr std::int32_t kLessonChordChecks = 60;

// The chord formula as the sound is described, one sample at a time: the phase of each voice is
// 2i pi f / R in extended precision rounded to a double, the timbre S1 - 0.11 S3 + (0.041 S5) / d
// (d = 10 for three voices, 11 for four) rounded to a double, the value that times the amplitude,
// and the byte the low 8 bits of its truncation + 127 (NaN is silence, 127).
std::uint8_t formulaByte(const std::vector<double>& hz, std::int32_t rate, std::int32_t i,
                         std::uint8_t amplitude) {
    const long double divisor = hz.size() == 3 ? 10 : 11;
    long double s1 = 0, s3 = 0, s5 = 0;
    for (const double f : hz) {
        const long double twoI = 2.0L * i;
        const double phase = static_cast<double>(twoI * std::numbers::pi_v<long double> * f / rate);
        s1 += std::sin(static_cast<long double>(phase));
        s3 += std::sin(3.0L * phase);
        s5 += std::sin(5.0L * phase);
    }
    const double timbre = static_cast<double>(s1 - s3 * 0.11L + (s5 * 0.041L) / divisor);
    const long double v = static_cast<long double>(timbre) * amplitude;
    if (std::isnan(v))
        return 127;
    // |v| <= 255 x 4.5, since every sine is bounded.
    FUZZ_CHECK(std::fabs(v) < 2000, std::to_string(static_cast<double>(v)));
    return static_cast<std::uint8_t>((static_cast<std::int64_t>(std::trunc(v)) + 127) & 0xff);
}

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

// The image of a chord of the given voices: 46 header bytes naming the rate and the sample count
// (duration x rate div 1000, none when that is not positive), then the samples of the formula,
// voices outside -24 ... 36 silent. The samples compared are every stride-th from offset on, and
// the last.
void checkChordImage(std::span<const std::uint8_t> image, const FrequencyTable& table,
                     const std::vector<int>& notes, std::int32_t rate, std::int32_t durationMs,
                     std::uint8_t amplitude, std::int32_t stride, std::int32_t offset) {
    const std::int64_t product = std::int64_t{durationMs} * rate / 1000;
    const std::int64_t count = std::clamp<std::int64_t>(product, 0, INT32_MAX);
    std::string what = std::to_string(notes.size()) + " voices at " + std::to_string(rate) +
                       " Hz, " + std::to_string(durationMs) + " ms, amplitude " +
                       std::to_string(amplitude) + ", notes";
    std::vector<double> hz;
    for (const int note : notes) {
        hz.push_back(note >= -24 && note <= 36 ? table[note] : 0.0);
        what += " " + std::to_string(note) + " (" + std::to_string(hz.back()) + " Hz)";
    }
    FUZZ_CHECK(image.size() == audio::kWavHeaderBytes + static_cast<std::size_t>(count), what);
    FUZZ_CHECK(u32At(image, 24) == static_cast<std::uint32_t>(rate), what);
    FUZZ_CHECK(u32At(image, 42) == count, what);
    const auto check = [&](std::int64_t i) {
        const std::uint8_t expected =
            formulaByte(hz, rate, static_cast<std::int32_t>(i), amplitude);
        FUZZ_CHECK(image[audio::kWavHeaderBytes + static_cast<std::size_t>(i)] == expected,
                   "sample " + std::to_string(i) + " of " + what);
    };
    for (std::int64_t i = offset; i < count; i += stride)
        check(i);
    if (count > 0)
        check(count - 1);
}

// Either renderer on voices, rate, duration and amplitude taken from the input, and one or two
// table elements set to values a lesson never gives them.
void checkSampledChord(fuzz::Input& input, FrequencyTable table) {
    for (int changes = input.byte() % 3; changes > 0; --changes) {
        const int note = static_cast<int>(input.inRange(-24, 36));
        switch (input.byte() % 4) {
            case 0:
                table[note] = input.real<double>();
                break;
            case 1:
                table[note] = static_cast<double>(table[note] * 5.0L / 4);
                break;
            case 2:
                table[note] = -static_cast<double>(input.inRange(0, 20000));
                break;
            default:
                table[note] = static_cast<double>(input.inRange(0, 400000)) / 64;
                break;
        }
    }
    const bool four = input.byte() % 2;
    std::vector<int> notes(four ? 4 : 3);
    for (int& note : notes)
        note = static_cast<int>(input.byte() % 8 == 0 ? input.integer<std::int32_t>()
                                                      : input.inRange(-26, 38));
    constexpr std::int32_t kRates[] = {11025, 22050, 44100, 8000, 1, 3, 0, -11025};
    const std::uint8_t rateChoice = input.byte();
    const std::int32_t rate = four               ? harmoval::sound::kFourVoiceSampleRate
                              : rateChoice < 224 ? kRates[rateChoice % std::size(kRates)]
                                                 : input.integer<std::int32_t>();
    // Never more than maxSamples whatever the duration and the rate's sign; durations that give
    // none (a negative count) reach the extremes of the range.
    const std::int64_t maxSamples = input.byte() % 8 == 0 ? kMaxLongChordSamples : kMaxChordSamples;
    const std::int64_t longestMs = maxSamples * 1000 / std::max<std::int64_t>(1, std::llabs(rate));
    std::int32_t durationMs = static_cast<std::int32_t>(input.inRange(-longestMs, longestMs));
    if (input.byte() % 8 == 0)
        durationMs = rate < 0 ? std::numeric_limits<std::int32_t>::max()
                              : std::numeric_limits<std::int32_t>::min();
    const std::uint8_t amplitude =
        input.byte() % 2 ? harmoval::sound::kChordAmplitude : input.byte();

    const audio::WavImage image =
        four ? harmoval::sound::renderFourVoiceChord(
                   table, {notes[0], notes[1], notes[2], notes[3]}, durationMs, amplitude)
             : harmoval::sound::renderThreeVoiceChord(table, rate, {notes[0], notes[1], notes[2]},
                                                      durationMs, amplitude);
    const std::int32_t count = image.sampleCount();
    const std::int32_t stride =
        std::max<std::int32_t>(1, (count + kChordChecks - 1) / kChordChecks);
    const std::int32_t offset = static_cast<std::int32_t>(input.inRange(0, stride - 1));
    checkChordImage(image.bytes(), table, notes, rate, durationMs, amplitude, stride, offset);
}

struct Host;

// Plays nothing; checks each image against the chord the lessons announced just before it, and
// stops the sound after a number of images the input chooses (or never).
struct CheckingPlayer final : audio::SoundPlayer {
    const Host* host = nullptr;
    int images = 0;
    int stopAfter = -1;
    std::int32_t stride = 1;
    void play(std::span<const std::uint8_t> image) override;
    bool lastSoundStopped() const override { return stopAfter >= 0 && images > stopAfter; }
};

struct Host final : harmoval::sound::LessonHost {
    TuningState* tuning = nullptr;
    unsigned checkedKeys = 0;  // bit i - 1 for key button sp<i>
    int key = 0;
    bool timerEnabled = false;
    bool textVisible = false;
    int messages = 0;
    std::int32_t rate = 11025;
    CheckingPlayer sound;
    std::vector<int> announced;  // the voices of the chord about to sound
    bool announcedTriad = false;

    bool isKeyButtonChecked(int i) const override {
        FUZZ_CHECK(i >= 1 && i <= harmoval::sound::kKeyButtonCount, std::to_string(i));
        return checkedKeys >> (i - 1) & 1;
    }
    int keyColumn() const override { return key; }
    void setKeyColumn(int column) override { key = column; }
    std::string noteName(int column) const override {
        // 0 is "no key found", which the key buttons' radio group keeps a pupil from reaching;
        // the window answers it with an empty name. Nothing else is a column.
        FUZZ_CHECK(column >= 0 && column <= harmoval::kColumnCount,
                   "a lesson asked for the name of column " + std::to_string(column));
        return column == 0 ? "" : "C";
    }
    std::string temperamentName() const override { return "Lige"; }
    void setLessonText(harmoval::sound::LessonTextColour, const std::string&) override {}
    void setLessonTextVisible(bool visible) override { textVisible = visible; }
    void setLessonTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    void fillFrequencies() override { harmoval::IndlaesFrek(*tuning); }
    FrequencyTable& frequencies() override { return tuning->frequencies; }
    FrequencyTable& savedFrequencies() override { return tuning->savedFrequencies; }
    std::int32_t sampleRate() const override { return rate; }
    audio::SoundPlayer& player() override { return sound; }
    void showMessage(const std::string&) override { ++messages; }
    void chordSounding(const std::vector<int>& notes, bool triad) override {
        FUZZ_CHECK(notes.size() == (triad ? 3u : 4u), std::to_string(notes.size()));
        for (const int note : notes)
            FUZZ_CHECK(FrequencyTable::contains(note), "a chord on note " + std::to_string(note));
        announced = notes;
        announcedTriad = triad;
    }
};

// A triad sounds for 2000 ms at the program's rate, a chorale's chords for 1000, 1100 or 2000 ms at
// 11025 Hz, all at amplitude 20, in the frequencies the table holds while they sound (the chorales
// do not change it).
void CheckingPlayer::play(std::span<const std::uint8_t> image) {
    FUZZ_CHECK(image.size() >= audio::kWavHeaderBytes, "a sound without its header");
    FUZZ_CHECK(!host->announced.empty(), "a sound no chord was announced for");
    ++images;
    const std::int32_t rate = host->announcedTriad ? host->rate : 11025;
    const std::size_t samples = image.size() - audio::kWavHeaderBytes;
    const std::int32_t durationMs = host->announcedTriad ? 2000
                                    : samples == 12127   ? 1100
                                    : samples == 22050   ? 2000
                                                         : 1000;
    checkChordImage(image, host->tuning->frequencies, host->announced, rate, durationMs,
                    harmoval::sound::kChordAmplitude, stride, 0);
}

// A sound the pupil stopped ends its lesson in the same tick: no timer, no lesson text.
void checkStop(Host& host) {
    if (!host.sound.lastSoundStopped())
        return;
    FUZZ_CHECK(!host.timerEnabled && !host.textVisible, "a stopped lesson goes on");
    host.sound.stopAfter = -1;
}

void checkTuning(TuningState& state, std::string_view separator) {
    FUZZ_CHECK(state.cents[1] == 0, std::to_string(state.cents[1]));
    FUZZ_CHECK(state.cents[13] == state.cents[1] + 1200, std::to_string(state.cents[13]));
    for (int i = 1; i <= 13; ++i)
        FUZZ_CHECK(state.cents[i + 12] == state.cents[i] + 1200, std::to_string(i));

    harmoval::IndlaesFrek(state);
    const FrequencyTable& f = state.frequencies;
    for (int k = 1; k <= 12; ++k) {
        FUZZ_CHECK(f[k] > 0 && f[k] == std::round(f[k]), std::to_string(f[k]));
        FUZZ_CHECK(f[k + 12] == 2 * f[k] && f[k + 24] == 4 * f[k], std::to_string(k));
        FUZZ_CHECK(f[k - 12] == f[k] / 2, std::to_string(k));
        if (k > 1)
            FUZZ_CHECK(f[k - 24] == f[k] / 4, std::to_string(k));
    }

    harmoval::updateIntervals(state);
    for (harmoval::ReadoutMode mode :
         {harmoval::ReadoutMode::frequency, harmoval::ReadoutMode::cent,
          harmoval::ReadoutMode::thirdError, harmoval::ReadoutMode::fifthError}) {
        for (int column = 1; column <= harmoval::kColumnCount; ++column) {
            const std::string text = harmoval::readoutText(state, mode, column, separator);
            const std::optional<long double> back = platform::parseReal(text, separator);
            FUZZ_CHECK(back.has_value(), "readout \"" + text + "\" does not convert");
            FUZZ_CHECK(platform::formatGeneral(*back, separator) == text, text);
            const long double shown = harmoval::readoutValue(state, mode, column);
            FUZZ_CHECK(std::fabs(*back - shown) <= 1e-12L * std::max(1.0L, std::fabs(shown)), text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view separator = input.byte() % 2 ? "," : ".";
    TuningState state;
    harmoval::SliderPositions positions;
    const std::uint8_t presetChoice = input.byte();
    for (int k = harmoval::kFirstSliderPitchClass; k <= harmoval::kLastSliderPitchClass; ++k) {
        positions[k] = presetChoice < std::size(harmoval::kAllPresets)
                           ? harmoval::presetPosition(harmoval::kAllPresets[presetChoice], k)
                           : static_cast<int>(input.inRange(harmoval::kSliderMinimumSteps,
                                                            harmoval::kSliderMaximumSteps));
        FUZZ_CHECK(positions[k] >= harmoval::kSliderMinimumSteps &&
                       positions[k] <= harmoval::kSliderMaximumSteps,
                   std::to_string(positions[k]));
    }
    harmoval::scrolTILcent(state, positions);
    checkTuning(state, separator);

    checkSampledChord(input, state.frequencies);
    if (input.byte() % 2)
        checkSampledChord(input, state.frequencies);

    // A lesson, with presses of the lesson buttons and changes of the key between its ticks; one
    // input in 128, since its chords last seconds: a chorale is 89,000 samples of four voices. The
    // triads mostly at a low rate, which the renderer takes like any other, and in three lessons
    // of four the pupil stops the first sound after its first or second chord (the chord after
    // it is computed all the same).
    if (input.byte() % 128 != 0)
        return 0;
    Host host;
    host.tuning = &state;
    constexpr std::int32_t kLessonRates[] = {11025, 22050, 1000, 441, 300, 2205, 100, 1500};
    host.rate = kLessonRates[input.byte() % std::size(kLessonRates)];
    host.sound.host = &host;
    host.sound.stopAfter = input.byte() % 4 != 0 ? static_cast<int>(input.byte() % 2) : -1;
    host.sound.stride = std::max<std::int32_t>(1, 2 * host.rate / kLessonChordChecks);
    harmoval::sound::ListeningLessons lessons(host);
    int ticksSincePress = 0;
    for (int action = 0; action < 16 && !input.empty(); ++action) {
        const std::uint8_t choice = input.byte();
        switch (choice % 5) {
            case 0:
            case 1:
                host.checkedKeys = input.byte() % 3 == 0 ? 0 : 1u << (input.byte() % 13);
                break;
            case 2: {
                const int messagesBefore = host.messages;
                switch (input.byte() % 3) {
                    case 0:
                        lessons.BitBtn1Click();
                        break;
                    case 1:
                        lessons.BitBtn2Click();
                        break;
                    default:
                        lessons.BitBtn3Click();
                        break;
                }
                // With no key chosen the pupil is told so, and nothing starts.
                if (host.messages != messagesBefore)
                    FUZZ_CHECK(host.key <= 0, "a message while a key was chosen");
                ticksSincePress = 0;
                checkStop(host);
                break;
            }
            default:
                if (host.timerEnabled) {
                    lessons.Timer3Timer();
                    FUZZ_CHECK(++ticksSincePress <= kMaxLessonTicks, "a lesson did not end");
                    checkStop(host);
                }
                break;
        }
    }
    while (host.timerEnabled) {
        lessons.Timer3Timer();
        FUZZ_CHECK(++ticksSincePress <= kMaxLessonTicks, "a lesson did not end");
        checkStop(host);
    }
    FUZZ_CHECK(!host.textVisible, "the lesson text stays after the lesson");
    return 0;
}
