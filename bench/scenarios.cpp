#include "scenarios.h"

#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"

namespace scenarios {
namespace {

using sonavik::SynthState;

SynthState startUp(sonavik::StoredFieldTexts& fields) {
    SynthState state;
    sonavik::FormCreate(state, fields, fields, fields, ".");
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
    sonavik::OpdaterScrollbarsClick(state, fields);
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
