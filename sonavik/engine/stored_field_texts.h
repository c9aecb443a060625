#pragma once

#include <string>

#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/synth_state.h"

namespace sonavik {

// Field texts and slider positions held in memory, for running the engine without a window (the
// tests and the benchmark): they start as the window's fields and sliders do after start-up, and
// each can be changed on its own. As the headless window of the start-up it takes the defaults'
// texts, has no controls to bind, place or fill, and its volume slider stands at 100:
//     StoredFieldTexts fields;
//     FormCreate(state, fields, fields, fields, ".");
class StoredFieldTexts final : public FieldTexts,
                               public PartialSliderPositions,
                               public StartUpWindow {
  public:
    StoredFieldTexts() { sliderPositions[1][kSine] = -100; }
    explicit StoredFieldTexts(const DefaultFieldTexts& defaults) : StoredFieldTexts() {
        setDefaults(defaults);
    }

    void setDefaults(const DefaultFieldTexts& defaults) {
        freq = defaults.freqTexts;
        start = defaults.startTexts;
        end = defaults.endTexts;
        envTime = defaults.envTimeTexts;
        envLevel = defaults.envLevelTexts;
    }

    std::string freqText(int note) const override { return freq[note]; }
    std::string startText(int note) const override { return start[note]; }
    std::string endText(int note) const override { return end[note]; }
    std::string envTimeText(int j) const override { return envTime[j]; }
    std::string envLevelText(int j) const override { return envLevel[j]; }
    std::string modFrequencyText() const override { return modFrequency; }
    std::string modDepthText() const override { return modDepth; }
    int partialSliderPosition(int partial, int column) const override {
        return sliderPositions[partial][column];
    }

    void GivNavnClick() override {}
    void writeDefaultTexts(const DefaultFieldTexts& texts) override { setDefaults(texts); }
    void GivPladsClick() override {}
    void placeMelodyRows() override {}
    void showPartialValues(const PartialPanelValues&) override {}
    int volumePosition() const override { return kStartVolume; }

    Table<std::string, kMaxNotes> freq, start, end;
    Table<std::string, 3> envTime;
    Table<std::string, 2> envLevel;
    std::string modFrequency = "0";
    std::string modDepth = "0";
    // pt11 starts at the top (-100), the other nineteen sliders at 0.
    Table<Table<int, 2>, kPartialCount> sliderPositions;
};

}  // namespace sonavik
