// The spectrum-line reader of Sonavik's partials box, on any line: no slider ever leaves
// -100 ... 100, the numbers set are the first ones in their order and those after a failing number
// keep their old positions, and each failure shows exactly one message, the read error, after at
// most the brace message. Half the runs type a well-formed line of twenty numbers instead,
// quarters, halves and whole numbers far beyond the range among them, with blanks about them:
// then every slider stands at its number, negated, rounded half to even and clamped.
#include <cmath>
#include <cstdio>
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

// A line of twenty numbers v1 ... v20 as a pupil types them, and the position each must give.
std::string typedLine(fuzz::Input& input, int (&expected)[kSpectrumNumberCount + 1]) {
    std::string line = "{";
    for (int number = 1; number <= kSpectrumNumberCount; ++number) {
        const std::uint8_t form = input.byte();
        // Quarters of a hundredth are exact in binary and in the text, so the value typed is the
        // value read, ties included.
        const std::int64_t quarters =
            form % 4 == 0 ? input.integer<std::int32_t>() : input.inRange(-1000, 1000);
        const long double value = static_cast<long double>(quarters) / 4;
        char text[48];
        std::snprintf(text, sizeof text, form % 8 == 1 ? "%.6Le" : "%.2Lf", value);
        const long double clamped = std::fmax(-100.0L, std::fmin(100.0L, value));
        expected[number] = -static_cast<int>(std::nearbyint(clamped));
        if (form & 0x10)
            line += ' ';
        line += text;
        if (form & 0x20)
            line += "  ";
        line += number < kSpectrumNumberCount ? "," : "}";
    }
    return line;
}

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
    const bool typed = input.byte() % 2;
    int expected[kSpectrumNumberCount + 1] = {};
    const std::string line = typed ? typedLine(input, expected) : input.rest();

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
    if (typed) {
        FUZZ_CHECK(!result.failed && !result.braceMissing, shown);
        for (int number = 1; number <= kSpectrumNumberCount; ++number) {
            const sonavik::editor::SpectrumSlider slider =
                sonavik::editor::spectrumSliderOfNumber(number);
            FUZZ_CHECK(sliders.positions[slider.partial][slider.column] == expected[number],
                       "number " + std::to_string(number) + " is not at " +
                           std::to_string(expected[number]) + ": " + shown);
        }
    }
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
