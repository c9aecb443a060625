#include "scenarios.h"

#include <cmath>

#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/stored_field_texts.h"

namespace scenarios {
namespace {

using sonavik::SynthState;

// partialAmp and magnitudeSum as the partial sliders set them.
void applySliders(SynthState& state, const sonavik::StoredFieldTexts& sliders) {
    state.magnitudeSum = 0;
    for (int k = 1; k <= sonavik::kPartialCount; ++k) {
        for (int c = sonavik::kSine; c <= sonavik::kCosine; ++c) {
            state.partialAmp[k][c] = static_cast<double>(
                -static_cast<long double>(sliders.partialSliderPosition(k, c)) / 100);
        }
        const long double sine = state.partialAmp[k][sonavik::kSine];
        const long double cosine = state.partialAmp[k][sonavik::kCosine];
        state.partialAmp[k][sonavik::kMagnitude] =
            static_cast<double>(std::sqrt(sine * sine + cosine * cosine));
        state.magnitudeSum =
            static_cast<double>(state.magnitudeSum +
                                static_cast<long double>(state.partialAmp[k][sonavik::kMagnitude]));
    }
}

SynthState startUp(sonavik::StoredFieldTexts& fields) {
    SynthState state;
    sonavik::startUpSettings(state);
    fields.setDefaults(sonavik::GivVaerdiSTARTClick(state, "."));
    sonavik::opdaterToneClick(state, fields, ".");
    sonavik::GivVaerdiClick(state, fields);
    applySliders(state, fields);
    sonavik::SbVolRegChange(state, 100);
    sonavik::udregnModulationsFrekvensClick(state, fields, ".");
    return state;
}

// Twenty notes at 44100 with the sawtooth's sines (100 / n) and cosines on partials 2 to 5.
SynthState twentyNotes(int fmMode, const char* modFrequency, const char* modDepth) {
    sonavik::StoredFieldTexts fields;
    SynthState state = startUp(fields);
    constexpr int kSawtooth[10] = {100, 50, 33, 25, 20, 17, 14, 12, 11, 10};
    constexpr int kCosines[10] = {0, 40, 30, 20, 10, 0, 0, 0, 0, 0};
    for (int k = 1; k <= 10; ++k) {
        fields.sliderPositions[k][sonavik::kSine] = -kSawtooth[k - 1];
        fields.sliderPositions[k][sonavik::kCosine] = -kCosines[k - 1];
    }
    applySliders(state, fields);
    while (state.sampleRate != 44100)
        sonavik::BtSamplerateClick(state);
    state.noteCount = 20;
    fields.modFrequency = modFrequency;
    fields.modDepth = modDepth;
    if (fmMode == 1)
        sonavik::RbMode1Click(state);
    else
        sonavik::RbMode2Click(state);
    sonavik::udregnModulationsFrekvensClick(state, fields, ".");
    sonavik::opdaterToneClick(state, fields, ".");
    return state;
}

}  // namespace

SynthState startUp() {
    sonavik::StoredFieldTexts fields;
    return startUp(fields);
}

std::vector<Scenario> all() {
    return {
        {"startup_11025", startUp()},
        {"twenty_notes_44100", twentyNotes(2, "0", "0")},
        {"twenty_notes_vibrato_mode2", twentyNotes(2, "5", "0.5")},
        {"twenty_notes_vibrato_mode1", twentyNotes(1, "5", "0.5")},
    };
}

}  // namespace scenarios
