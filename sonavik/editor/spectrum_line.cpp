#include "sonavik/editor/spectrum_line.h"

#include <algorithm>
#include <optional>

#include "platform/number_text.h"
#include "platform/rounding.h"

namespace sonavik::editor {
namespace {

constexpr int kLowestPosition = -100;  // the top end of a partial slider, amplitude +1.00
constexpr int kHighestPosition = 100;  // the bottom end, amplitude -1.00

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view dropLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view dropTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The comma ends items 1 to 19, so where it is also the regional decimal separator the point
// alone is read as one in them (the brace message tells pupils to write decimals with a point).
// The twentieth item ends at the brace, so a comma in it can only be a decimal separator: it
// takes the regional one, comma or not, and the point as well.
std::string_view itemDecimalSeparator(int number, std::string_view regional) {
    const bool endsAtComma = number < kSpectrumNumberCount;
    return endsAtComma && regional.find(',') != std::string_view::npos ? std::string_view(".")
                                                                       : regional;
}

// The position for a number of the line. The clamp comes first, on the real value, so that no
// value (1e300 included) reaches an integer conversion out of range; clamping first gives the same
// result as clamping the rounded number, since the bounds are whole.
int positionFor(long double value) {
    const long double clamped = std::clamp(value, static_cast<long double>(kLowestPosition),
                                           static_cast<long double>(kHighestPosition));
    return -static_cast<int>(platform::roundHalfEven(clamped));
}

}  // namespace

SpectrumReadResult readSpectrumLine(
    std::string_view text, std::string_view decimalSeparator, SpectrumSliders& sliders,
    const std::function<void(std::string_view message)>& showMessage) {
    SpectrumReadResult result;
    const auto readError = [&] {
        result.failed = true;
        showMessage(kReadErrorMessage);
        return result;
    };

    text = dropLeadingBlanks(text);
    if (text.empty())
        return readError();
    if (text.front() != '{') {
        result.braceMissing = true;
        showMessage(kBraceMessage);
    }
    // Whatever stands first takes the place of the brace.
    text.remove_prefix(1);

    for (int number = 1; number <= kSpectrumNumberCount; ++number) {
        text = dropLeadingBlanks(text);
        // The search starts at the item's second character: its first belongs to it whatever it
        // is, so ",," makes one item of the empty one and the next.
        const char end = number < kSpectrumNumberCount ? ',' : '}';
        const std::size_t endAt = text.find(end, 1);
        if (endAt == std::string_view::npos)
            return readError();
        const std::optional<long double> value =
            platform::parseReal(dropTrailingBlanks(text.substr(0, endAt)),
                                itemDecimalSeparator(number, decimalSeparator));
        if (!value)
            return readError();

        const SpectrumSlider slider = spectrumSliderOfNumber(number);
        sliders.setPartialSliderPosition(slider.partial, slider.column, positionFor(*value));
        ++result.numbersSet;
        // After the twentieth number the rest of the text is ignored.
        text.remove_prefix(endAt + 1);
    }
    return result;
}

const std::array<SpectrumPreset, 8> kSpectrumPresets{{
    // The wave shapes: the Fourier series scaled to 100 for partial 1, rounded (triangle 100/n^2
    // with alternating sign and square 100/n on the odd partials, sawtooth 100/n on all).
    {"btnTrekant", "Trekant", "{100,0,-11,0,4,0,-2,0,1,0,0,0,0,0,0,0,0,0,0,0}", 8, 240},
    {"btnSavtak", "Savtak", "{100,50,33,25,20,17,14,12,11,10,0,0,0,0,0,0,0,0,0,0}", 8, 264},
    {"btnfirkant", "Firkant", "{100,0,33,0,20,0,14,0,11,0,0,0,0,0,0,0,0,0,0,0}", 8, 288},
    // The instruments: fixed tables.
    {"btnTrp", "Trompet", "{90,90,78,72,48,24,12,12,6,0,0,0,0,0,0,0,0,0,0,0}", 8, 24},
    {"btnKla", "Klarinet", "{100,0,45,12,56,30,48,30,12,0,0,0,0,0,0,0,0,0,0,0}", 8, 48},
    {"BtnFl", "Fløjte", "{100,100,11,18,15,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}", 8, 72},
    {"btnVio", "Violin", "{88,56,48,56,88,92,92,100,88,0,0,0,0,0,0,0,0,0,0,0}", 8, 96},
    {"btnPia", "Klaver", "{100,45,28,10,5,4,2,1,1,0,0,0,0,0,0,0,0,0,0,0}", 8, 120},
}};

namespace {

// The positions a line sets, read without a window.
class RecordedSliders final : public SpectrumSliders {
  public:
    int partialSliderPosition(int partial, int column) const override {
        return positions_[static_cast<std::size_t>(partial - 1)][static_cast<std::size_t>(column)];
    }
    void setPartialSliderPosition(int partial, int column, int position) override {
        positions_[static_cast<std::size_t>(partial - 1)][static_cast<std::size_t>(column)] =
            position;
    }

  private:
    // [partial - 1][column], columns kSine and kCosine.
    std::array<std::array<int, 3>, 10> positions_{};
};

}  // namespace

const SpectrumPreset* presetOfSliders(const sonavik::PartialSliderPositions& sliders) {
    for (const SpectrumPreset& preset : kSpectrumPresets) {
        RecordedSliders read;
        readSpectrumLine(preset.line, ".", read, [](std::string_view) {});
        bool same = true;
        for (int number = 1; number <= kSpectrumNumberCount && same; ++number) {
            const SpectrumSlider slider = spectrumSliderOfNumber(number);
            same = read.partialSliderPosition(slider.partial, slider.column) ==
                   sliders.partialSliderPosition(slider.partial, slider.column);
        }
        if (same)
            return &preset;
    }
    return nullptr;
}

}  // namespace sonavik::editor
