#pragma once

#include "sonavik/engine/refresh.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"
#include "sonavik/engine/synth_state.h"

namespace sonavik::testing {

// The window's fields and the synthesizer state after the start-up sequence, run with the headless
// window: the window's own steps (layout, melody rows, panels) do not touch the state used here.
struct StartedUp {
    StoredFieldTexts fields;
    SynthState state;

    StartedUp() { FormCreate(state, fields, fields, fields, "."); }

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
