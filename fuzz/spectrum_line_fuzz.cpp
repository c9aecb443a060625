// The spectrum-line reader of Sonavik's partials box, on any line: no slider ever leaves
// -100 ... 100, the numbers set are the first ones in their order and those after a failing number
// keep their old positions, and each failure shows exactly one message, the read error, after at
// most the brace message.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "sonavik/editor/spectrum_line.h"

namespace {

using sonavik::editor::kSpectrumNumberCount;

struct Sliders final : sonavik::editor::SpectrumSliders {
    sonavik::Table<sonavik::Table<int, 2>, sonavik::kPartialCount> positions;
    struct Set {
        int partial, column, position;
    };
    std::vector<Set> sets;

    int partialSliderPosition(int partial, int column) const override {
        return positions[partial][column];
    }
    void setPartialSliderPosition(int partial, int column, int position) override {
        FUZZ_CHECK(position >= -100 && position <= 100, std::to_string(position));
        positions[partial][column] = position;
        sets.push_back({partial, column, position});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view separator = input.byte() % 2 ? "," : ".";
    Sliders sliders;
    for (int partial = 1; partial <= sonavik::kPartialCount; ++partial) {
        for (int column : {sonavik::kSine, sonavik::kCosine})
            sliders.positions[partial][column] = static_cast<int>(input.inRange(-100, 100));
    }
    const Sliders before = sliders;
    const std::string line = input.rest();

    std::vector<std::string> messages;
    const sonavik::editor::SpectrumReadResult result = sonavik::editor::readSpectrumLine(
        line, separator, sliders, [&](std::string_view m) { messages.emplace_back(m); });

    const std::string shown = std::to_string(messages.size()) + " messages for \"" + line + "\"";
    FUZZ_CHECK(result.numbersSet >= 0 && result.numbersSet <= kSpectrumNumberCount, shown);
    FUZZ_CHECK(messages.size() == std::size_t{result.braceMissing} + std::size_t{result.failed},
               shown);
    if (result.braceMissing)
        FUZZ_CHECK(messages.front() == sonavik::editor::kBraceMessage, shown);
    if (result.failed)
        FUZZ_CHECK(messages.back() == sonavik::editor::kReadErrorMessage, shown);
    else
        FUZZ_CHECK(result.numbersSet == kSpectrumNumberCount, shown);

    FUZZ_CHECK(sliders.sets.size() == static_cast<std::size_t>(result.numbersSet), shown);
    for (int number = 1; number <= kSpectrumNumberCount; ++number) {
        const sonavik::editor::SpectrumSlider slider =
            sonavik::editor::spectrumSliderOfNumber(number);
        const int now = sliders.positions[slider.partial][slider.column];
        FUZZ_CHECK(now >= -100 && now <= 100, shown);
        if (number <= result.numbersSet) {
            const Sliders::Set& set = sliders.sets[static_cast<std::size_t>(number - 1)];
            FUZZ_CHECK(set.partial == slider.partial && set.column == slider.column, shown);
            FUZZ_CHECK(now == set.position, shown);
        } else {
            FUZZ_CHECK(now == before.positions[slider.partial][slider.column],
                       "number " + std::to_string(number) + " moved after the failure: " + shown);
        }
    }
    return 0;
}
