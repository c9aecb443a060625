#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"
#include "sonavik/engine/synth_state.h"
#include "spectra.h"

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

// A melody as a pupil would set it up in the window: sample-rate presses, vibrato, envelope,
// volume, notes and the slider values of the spectrum (spectra.h).

struct Note {
    const char* frequencyHz;
    const char* startMs;
    const char* endMs;
};

struct Melody {
    const char* name;
    int samplerateClicks;  // presses of the sample-rate button from 11025
    int fmMode;
    const char* modFrequency;
    const char* modDepth;     // thousandths
    const char* envelope[5];  // attack, decay, release (ms), sustain level, peak increment
    int volume;
    std::vector<Note> notes;
    Spectrum sines;  // slider values, 100 at the top
    Spectrum cosines;
    std::int32_t melodyDurationMs;
};

// The state after start-up with the melody set up through the fields, sliders and buttons.
inline SynthState stateFor(const Melody& m) {
    StartedUp app;
    for (int i = 0; i < m.samplerateClicks; ++i)
        BtSamplerateClick(app.state);
    for (int k = 1; k <= kPartialCount; ++k) {
        app.fields.sliderPositions[k][kSine] = -m.sines[k - 1];
        app.fields.sliderPositions[k][kCosine] = -m.cosines[k - 1];
    }
    OpdaterScrollbarsClick(app.state, app.fields);
    app.state.noteCount = static_cast<std::int32_t>(m.notes.size());
    for (std::size_t i = 0; i < m.notes.size(); ++i) {
        const int note = static_cast<int>(i) + 1;
        app.fields.freq[note] = m.notes[i].frequencyHz;
        app.fields.start[note] = m.notes[i].startMs;
        app.fields.end[note] = m.notes[i].endMs;
    }
    app.fields.modFrequency = m.modFrequency;
    app.fields.modDepth = m.modDepth;
    EXPECT_EQ(udregnModulationsFrekvensClick(app.state, app.fields, "."), std::nullopt);
    if (m.fmMode == 1)
        RbMode1Click(app.state);
    else
        RbMode2Click(app.state);
    app.setEnvelope(m.envelope[0], m.envelope[1], m.envelope[2], m.envelope[3], m.envelope[4]);
    SbVolRegChange(app.state, m.volume);
    app.state.melodyDurationMs = m.melodyDurationMs;
    return app.state;
}

}  // namespace sonavik::testing
