#include "sonavik/engine/synth_state.h"

#include "platform/number_text.h"

namespace sonavik {
namespace {

// The first ten default notes; notes 11 ... 20 are the same an octave higher.
constexpr double kDefaultFrequenciesHz[10] = {220, 275, 330, 110, 55, 165, 550, 412, 495, 495};
constexpr std::int32_t kDefaultNoteSpacingMs = 150;
constexpr std::int32_t kDefaultNoteEndMs = 4000;
constexpr std::int32_t kDefaultSustainLevel = 30;

}  // namespace

void startUpSettings(SynthState& state) {
    state.sampleRate = kLowestSampleRate;
    state.fmMode = 2;
    state.foldMode = 0;
}

DefaultFieldTexts GivVaerdiSTARTClick(SynthState& state, std::string_view decimalSeparator) {
    state.foldMode = 0;
    state.noteCount = 1;
    state.firstVisibleNote = 1;

    state.foldCaptions[0] = "Fold ud!";
    for (int mode = 1; mode < kFoldStates; ++mode)
        state.foldCaptions[mode] = "Fold ind!";

    for (int i = 1; i <= 10; ++i) {
        state.noteFreq[i] = kDefaultFrequenciesHz[i - 1];
        state.noteFreq[i + 10] = 2 * state.noteFreq[i];
        state.noteTimes[i][kNoteStart] = kDefaultNoteSpacingMs * i - kDefaultNoteSpacingMs;
        state.noteTimes[i][kNoteEnd] = kDefaultNoteEndMs;
        state.noteTimes[i + 10][kNoteStart] = kDefaultNoteSpacingMs * i + 1350;
        state.noteTimes[i + 10][kNoteEnd] = kDefaultNoteEndMs;
    }

    DefaultFieldTexts texts;
    for (int i = 1; i <= kMaxNotes; ++i) {
        texts.freqTexts[i] = platform::formatGeneral(state.noteFreq[i], decimalSeparator);
        texts.startTexts[i] = std::to_string(state.noteTimes[i][kNoteStart]);
        texts.endTexts[i] = std::to_string(state.noteTimes[i][kNoteEnd]);
    }

    state.envTimes[1] = state.envTimes[2] = state.envTimes[3] = 0;
    state.envLevels[1] = kDefaultSustainLevel;
    state.envLevels[2] = 0;
    for (int j = 1; j <= 3; ++j)
        texts.envTimeTexts[j] = std::to_string(state.envTimes[j]);
    for (int j = 1; j <= 2; ++j)
        texts.envLevelTexts[j] = std::to_string(state.envLevels[j]);
    return texts;
}

void GivVaerdiClick(SynthState& state, const PartialSliderPositions& sliders) {
    state.magnitudePanelRow = state.foldMode == 1 ? 2 : 1;
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kCosine; ++c) {
            // Negated in extended precision, so that no slider position can overflow.
            const long double position = sliders.partialSliderPosition(k, c);
            state.partialAmp[k][c] = static_cast<double>(-position / 100);
        }
    }
    // Partial 1's sine comes from pt11 like every other amplitude: a fold is a change of layout
    // and must not change the tone. The magnitudes and magnitudeSum keep the last slider
    // refresh's values until a slider moves again.
}

}  // namespace sonavik
