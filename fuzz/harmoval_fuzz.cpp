// Harmoval's model and lessons on any slider positions, temperament, key and sequence of presses:
// the cents of C stay 0 and the upper C is +1200, the octave copies are exact, the frequencies of
// the sounds are whole hertz with exact octave multiples, every readout's text converts back to
// the value it shows, and every lesson comes to its end, asking only for note names that exist.
#include <cmath>
#include <string>

#include "fuzz/fuzz_input.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "harmoval/sound/lessons.h"
#include "platform/number_text.h"

namespace {

using harmoval::FrequencyTable;
using harmoval::TuningState;

// A lesson's last step comes at most this many ticks after its first (the triad: 0 ... 5).
constexpr int kMaxLessonTicks = 5;

struct CountingPlayer final : audio::SoundPlayer {
    int images = 0;
    void play(std::span<const std::uint8_t> image) override {
        FUZZ_CHECK(image.size() >= 46, "a sound without its header");
        ++images;
    }
};

struct Host final : harmoval::sound::LessonHost {
    TuningState* tuning = nullptr;
    unsigned checkedKeys = 0;  // bit i - 1 for key button sp<i>
    int key = 0;
    bool timerEnabled = false;
    bool textVisible = false;
    int messages = 0;
    std::int32_t rate = 11025;
    CountingPlayer sound;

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
};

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

    // A lesson, with presses of the lesson buttons and changes of the key between its ticks; one
    // input in four, since the chords take a while to render.
    if (input.byte() % 4 != 0)
        return 0;
    Host host;
    host.tuning = &state;
    host.rate = input.byte() % 2 ? 11025 : 22050;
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
                break;
            }
            default:
                if (host.timerEnabled) {
                    lessons.Timer3Timer();
                    FUZZ_CHECK(++ticksSincePress <= kMaxLessonTicks, "a lesson did not end");
                }
                break;
        }
    }
    while (host.timerEnabled) {
        lessons.Timer3Timer();
        FUZZ_CHECK(++ticksSincePress <= kMaxLessonTicks, "a lesson did not end");
    }
    FUZZ_CHECK(!host.textVisible, "the lesson text stays after the lesson");
    return 0;
}
