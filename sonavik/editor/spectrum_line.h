#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "sonavik/engine/synth_state.h"

// The spectrum line of the partials box: twenty numbers typed as "{s1,...,s10,c1,...,c10}" (the
// sine and then the cosine amplitudes of partials 1 ... 10, in hundredths) and the eight preset
// lines that the preset buttons load. No Qt: the window passes its sliders and its message box in.
namespace sonavik::editor {

// The twenty partial sliders as the line addresses them: number n = 1..10 is the sine slider of
// partial n (column sonavik::kSine), n = 11..20 the cosine slider of partial n - 10 (kCosine).
class SpectrumSliders : public sonavik::PartialSliderPositions {
  public:
    // Moves the slider; the window's slider runs its change handler (the partial-slider refresh)
    // at once when the position really changes, before the reader goes on.
    virtual void setPartialSliderPosition(int partial, int column, int position) = 0;
};

inline constexpr int kSpectrumNumberCount = 20;

// The slider that number n (1 ... 20) of the line sets.
struct SpectrumSlider {
    int partial;  // 1 ... 10
    int column;   // kSine or kCosine
};
constexpr SpectrumSlider spectrumSliderOfNumber(int number) {
    return number <= 10 ? SpectrumSlider{number, kSine} : SpectrumSlider{number - 10, kCosine};
}

inline constexpr std::string_view kBraceMessage =
    "Data skal være på formen {3,2.12,6.6}. Bemærk at vi starter med en \"Tuborg\" og at vi "
    "bruger komma som adskildelse og punktum til decimaltal.";
inline constexpr std::string_view kReadErrorMessage =
    "Der er fejl i din dataindlæsning. Der skal være 20 tal, og du skal bruge komma som "
    "adskilder og evt . til decimaltal.";

// Reads the line as DataIndClick does (after the window has put datafelt into its loaded look):
// shows messages through showMessage (modal in the window: it returns when closed) in the order
// they arise, sets the sliders one by one. Returns how many numbers were set and whether it ended
// in the read error.
//
// - Blanks are characters with a code of 32 or less. Leading blanks of the line are skipped; an
//   empty rest is the read error.
// - A first character other than "{" shows kBraceMessage and the reading goes on; the first
//   character is dropped either way (so "100,0,..." reads its first number as "00").
// - Item n ends at the first "," (n = 1 ... 19) or "}" (n = 20) from its second character on, so
//   an empty item swallows the next one; text after the "}" is ignored. A missing separator, or an
//   item that is not a real number, is the read error: the sliders set before it keep their new
//   positions, the others their old ones.
// - Decimals: "." is always the decimal point of an item, since kBraceMessage tells pupils to use
//   it; the regional separator is accepted too, in items 1 to 19 unless it is the comma, which
//   ends them. The twentieth item, which ends at the "}", takes the regional comma as well (with
//   twenty-one numbers the last two are then read as one decimal number).
// - A number v sets its slider to -Round(v) (ties to even) clamped to -100 ... 100.
struct SpectrumReadResult {
    int numbersSet = 0;
    bool braceMissing = false;  // kBraceMessage was shown
    bool failed = false;        // kReadErrorMessage was shown, after numbersSet numbers
};
SpectrumReadResult readSpectrumLine(
    std::string_view text, std::string_view decimalSeparator, SpectrumSliders& sliders,
    const std::function<void(std::string_view message)>& showMessage);

struct SpectrumPreset {
    std::string_view objectName;  // "btnTrekant"
    std::string_view caption;     // "Trekant"
    std::string_view line;        // "{100,0,-11,...}"
    int left, top;                // in PtGB; every preset button is 75 x 17
};
inline constexpr int kPresetButtonWidth = 75;
inline constexpr int kPresetButtonHeight = 17;

// The eight presets in the order of the table: btnTrekant, btnSavtak, btnfirkant, btnTrp, btnKla,
// BtnFl, btnVio, btnPia. They set sine amplitudes only; their last ten numbers are 0.
extern const std::array<SpectrumPreset, 8> kSpectrumPresets;

// The preset whose line the twenty sliders stand at, every one of them; null when they stand
// elsewhere (moved by hand, typed, or never set to a preset). The start-up sliders are no preset.
const SpectrumPreset* presetOfSliders(const sonavik::PartialSliderPositions& sliders);

// The text of datafelt at start-up; it matches the start-up sliders.
inline constexpr std::string_view kStartUpLine = "{100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}";

}  // namespace sonavik::editor
