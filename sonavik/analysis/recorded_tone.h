#pragma once

#include <array>
#include <string_view>

#include "analysis/tone_analysis.h"
#include "formats/sonavik_file.h"

// A recorded note made into Sonavik's tone: the twenty partial sliders, the envelope's fields and
// note 1's frequency, as "Brug som klang" sets them. No Qt.
namespace sonavik {

struct RecordedTone {
    // Slider positions, -100 (top, +1.00) ... 100: partial k's sine and cosine from its amplitude
    // and phase, the largest partial at 100.
    std::array<int, formats::kSonavikPartials> sinePositions{};
    std::array<int, formats::kSonavikPartials> cosinePositions{};
    // The envelope's fields: times in whole ms, the levels as the envelope takes them (a level L
    // at volume 100 swings a lone note L steps of the 8-bit sound from its silence).
    int attackMs = 0;
    int decayMs = 0;
    int releaseMs = 0;
    int sustainLevel = 0;
    int peakIncrement = 0;
    double frequencyHz = 0;  // note 1's, to a hundredth of a hertz
};

// The tone of the analysis at volumePercent (50 ... 800): the levels are those that sound the note
// as loud as it was recorded at that volume, lowered together where the 8-bit sound would wrap.
RecordedTone recordedTone(const analysis::ToneAnalysis& tone, int volumePercent);

// instrument with the tone's sliders, envelope fields and note 1's frequency (written with
// decimalSeparator); everything else as it was.
formats::SonavikInstrument withRecordedTone(formats::SonavikInstrument instrument,
                                            const RecordedTone& tone,
                                            std::string_view decimalSeparator);

}  // namespace sonavik
