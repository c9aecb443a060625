#pragma once

#include <cmath>

#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/stored_field_texts.h"
#include "sonavik/engine/synth_state.h"

namespace sonavik::testing {

// partialAmp and magnitudeSum as the partial sliders set them when one of them moves.
inline void applySliders(SynthState& state, const StoredFieldTexts& sliders) {
    state.magnitudeSum = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        for (int c = kSine; c <= kCosine; ++c) {
            state.partialAmp[k][c] = static_cast<double>(
                -static_cast<long double>(sliders.partialSliderPosition(k, c)) / 100);
        }
        const long double sine = state.partialAmp[k][kSine];
        const long double cosine = state.partialAmp[k][kCosine];
        state.partialAmp[k][kMagnitude] =
            static_cast<double>(std::sqrt(sine * sine + cosine * cosine));
        state.magnitudeSum = static_cast<double>(
            state.magnitudeSum + static_cast<long double>(state.partialAmp[k][kMagnitude]));
    }
}

// The window's fields and the synthesizer state after the start-up sequence, with the window's own
// steps (layout, melody rows) left out: they do not touch the state used here.
struct StartedUp {
    StoredFieldTexts fields;
    SynthState state;

    StartedUp() {
        startUpSettings(state);
        fields.setDefaults(GivVaerdiSTARTClick(state, "."));
        opdaterToneClick(state, fields, ".");
        GivVaerdiClick(state, fields);
        applySliders(state, fields);
        SbVolRegChange(state, 100);
        udregnModulationsFrekvensClick(state, fields, ".");
    }

    // Sets the envelope fields and reads them, then the note fields, as a play does.
    void setEnvelope(const char* attack, const char* decay, const char* release,
                     const char* sustainLevel, const char* peakIncrement) {
        fields.envTime[1] = attack;
        fields.envTime[2] = decay;
        fields.envTime[3] = release;
        fields.envLevel[1] = sustainLevel;
        fields.envLevel[2] = peakIncrement;
        OpdaterTAClick(state, fields);
        opdaterToneClick(state, fields, ".");
    }
};

}  // namespace sonavik::testing
