#include "sonavik/analysis/recorded_tone.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/recording.h"
#include "audio/capturing_player.h"
#include "sonavik/editor/spectrum_line.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/stored_field_texts.h"

namespace sonavik {
namespace {

// The slider values of a preset's line ("{90,90,78,...}"), 100 at the top.
std::vector<int> valuesOf(std::string_view line) {
    std::vector<int> values;
    line.remove_prefix(1);
    while (!line.empty() && line.front() != '}') {
        int v = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), v);
        EXPECT_EQ(error, std::errc());
        values.push_back(v);
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        if (!line.empty() && line.front() == ',')
            line.remove_prefix(1);
    }
    return values;
}

struct Export {
    std::vector<int> sines, cosines;  // slider values, 100 at the top
    int samplerateClicks = 0;         // 0: 11025, 1: 22050, 2: 44100
    const char* envelope[5] = {"0", "0", "0", "30", "0"};
    int volume = 100;
    const char* frequency = "220";
};

// What "Gem lyd som WAV" writes for the setting: the melody a press on "SPIL!" plays.
std::vector<std::uint8_t> exported(const Export& e) {
    StoredFieldTexts fields;
    SynthState state;
    FormCreate(state, fields, fields, fields, ".");
    for (int k = 1; k <= kPartialCount; ++k) {
        fields.sliderPositions[k][kSine] = -e.sines[k - 1];
        fields.sliderPositions[k][kCosine] = e.cosines.empty() ? 0 : -e.cosines[k - 1];
    }
    OpdaterScrollbarsClick(state, fields);
    for (int i = 0; i < e.samplerateClicks; ++i)
        BtSamplerateClick(state);
    SbVolRegChange(state, e.volume);
    for (int j = 1; j <= 3; ++j)
        fields.envTime[j] = e.envelope[j - 1];
    fields.envLevel[1] = e.envelope[3];
    fields.envLevel[2] = e.envelope[4];
    fields.freq[1] = e.frequency;
    audio::CapturingPlayer player;
    EXPECT_FALSE(LydMS2Click(state, fields, ".").error);
    for (int tick = 0; tick < 3; ++tick)
        TimerLydMS2Timer(state, fields, ".", player);
    EXPECT_EQ(player.images.size(), 1u);
    return player.images.empty() ? std::vector<std::uint8_t>{} : player.images.front();
}

analysis::ToneAnalysis analysed(const std::vector<std::uint8_t>& wav) {
    const analysis::RecordingRead read = analysis::readRecordingBytes(wav);
    EXPECT_TRUE(std::holds_alternative<analysis::Recording>(read));
    const auto& recording = std::get<analysis::Recording>(read);
    const analysis::AnalysisOutcome outcome =
        analysis::analyseTone(recording.samples, recording.sampleRate);
    EXPECT_TRUE(std::holds_alternative<analysis::ToneAnalysis>(outcome));
    return std::get<analysis::ToneAnalysis>(outcome);
}

// Every preset exported at every rate comes back as its sliders, scaled so that the largest is
// 100, within one step, and as its note's pitch within a cent.
TEST(RecordedTone, EveryPresetExportedComesBackAsItsSliders) {
    for (const editor::SpectrumPreset& preset : editor::kSpectrumPresets) {
        const std::vector<int> values = valuesOf(preset.line);
        ASSERT_EQ(values.size(), 20u);
        int largest = 0;
        for (int k = 0; k < 20; ++k)
            largest = std::max(largest, std::abs(values[k]));
        for (int clicks = 0; clicks < 3; ++clicks) {
            SCOPED_TRACE(std::string(preset.caption) + " at rate step " + std::to_string(clicks));
            Export e;
            e.sines.assign(values.begin(), values.begin() + 10);
            e.cosines.assign(values.begin() + 10, values.end());
            e.samplerateClicks = clicks;
            // A sustain level of 100 uses the 8-bit sound's range: at 30, a trumpet's or a violin's
            // weakest partials swing less than one step of it, coarser than a slider's step.
            e.envelope[3] = "100";
            const analysis::ToneAnalysis tone = analysed(exported(e));
            EXPECT_NEAR(1200 * std::log2(tone.fundamentalHz / 220), 0.0, 1.0);
            const RecordedTone made = recordedTone(tone, 100);
            for (int k = 0; k < 10; ++k) {
                const double expected = values[k] * 100.0 / largest;
                EXPECT_NEAR(-made.sinePositions[k], expected, 1.0) << "sine of partial " << k + 1;
                EXPECT_NEAR(-made.cosinePositions[k], 0, 1.0) << "cosine of partial " << k + 1;
            }
        }
    }
}

// Phases and the envelope come back too: cosine sliders, an attack, a decay and a release, at
// another pitch and volume.
TEST(RecordedTone, PhasesAndEnvelopeComeBack) {
    Export e;
    e.sines = {100, 0, -40, 30, 0, 10, 0, 0, 5, 0};
    e.cosines = {0, 60, 30, 0, -20, 0, 8, 0, 0, 3};
    e.samplerateClicks = 2;
    e.envelope[0] = "40";
    e.envelope[1] = "120";
    e.envelope[2] = "300";
    e.envelope[3] = "40";
    e.envelope[4] = "30";
    e.volume = 150;
    e.frequency = "330";
    const analysis::ToneAnalysis tone = analysed(exported(e));
    EXPECT_NEAR(1200 * std::log2(tone.fundamentalHz / 330), 0.0, 1.0);
    const RecordedTone made = recordedTone(tone, 150);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(-made.sinePositions[k], e.sines[k], 1.0) << "sine of partial " << k + 1;
        EXPECT_NEAR(-made.cosinePositions[k], e.cosines[k], 1.0) << "cosine of partial " << k + 1;
    }
    EXPECT_NEAR(made.attackMs, 40, 10);
    EXPECT_NEAR(made.decayMs, 120, 10);
    EXPECT_NEAR(made.releaseMs, 300, 10);
    EXPECT_NEAR(made.sustainLevel, 40, 1);
    EXPECT_NEAR(made.peakIncrement, 30, 1);
    EXPECT_NEAR(made.frequencyHz, 330, 0.02);

    // Into the instrument file's values: sliders, envelope texts, note 1's frequency and nothing
    // else.
    formats::SonavikInstrument before;
    before.notes[0].frequency = "220";
    before.notes[1].frequency = "275";
    before.envTimes = {"1", "2", "3"};
    const formats::SonavikInstrument after = withRecordedTone(before, made, ",");
    EXPECT_EQ(after.sinePositions, made.sinePositions);
    EXPECT_EQ(after.cosinePositions, made.cosinePositions);
    EXPECT_EQ(after.envTimes[0], std::to_string(made.attackMs));
    EXPECT_EQ(after.envLevels[1], std::to_string(made.peakIncrement));
    EXPECT_EQ(after.notes[1].frequency, "275");
    EXPECT_EQ(after.notes[0].frequency.find('.'), std::string::npos);
}

// The levels sound the note as loud as it was recorded, and are lowered together only where the
// 8-bit sound would wrap (a float recording beyond full scale).
TEST(RecordedTone, LevelsKeepTheLoudnessAndNeverWrap) {
    analysis::ToneAnalysis tone;
    tone.fundamentalHz = 440;
    tone.partials[0].amplitude = 0.9;
    tone.partials[2].amplitude = 0.3;
    const double sum = 1.2;
    const double unit = std::sqrt(0.9 * 0.9 + 0.3 * 0.3) / sum;
    double swing = 0;
    for (int i = 0; i < 4096; ++i) {
        const double x = 2 * std::numbers::pi * i / 4096;
        swing = std::max(swing, std::abs(0.9 / sum * std::sin(x) + 0.3 / sum * std::sin(3 * x)));
    }
    for (const int volume : {50, 100, 400}) {
        tone.envelope.peakLevel = 0.5;
        tone.envelope.sustainLevel = 0.3;
        RecordedTone made = recordedTone(tone, volume);
        EXPECT_NEAR((made.sustainLevel + made.peakIncrement) * volume / 100.0, 0.5 * 128 / unit,
                    1.0);
        EXPECT_NEAR(made.sustainLevel * volume / 100.0, 0.3 * 128 / unit, 1.0);

        tone.envelope.peakLevel = 1.6;
        tone.envelope.sustainLevel = 0.8;
        made = recordedTone(tone, volume);
        const double loudest = (made.sustainLevel + made.peakIncrement) * volume / 100.0 * swing;
        EXPECT_LE(loudest, 127.0 + swing * volume / 100.0);
        EXPECT_GE(loudest, 127.0 - swing * volume / 100.0);
        EXPECT_NEAR(
            static_cast<double>(made.sustainLevel) / (made.sustainLevel + made.peakIncrement), 0.5,
            0.02);
    }
}

}  // namespace
}  // namespace sonavik
