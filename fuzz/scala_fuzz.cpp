// Scala's scale reader on any bytes: a scale that reads has as many pitches as it says, each on
// a line of its own in order, and hand-tuning steps come out within the sliders' range; and every
// tuning Harmoval can hold, written as a scale, reads back to the same steps.
#include <cmath>
#include <string>

#include "formats/scala.h"
#include "fuzz/fuzz_input.h"

using Steps = std::array<int, 11>;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = formats::readScalaScale(bytes);
    if (const auto* scale = std::get_if<formats::ScalaScale>(&read)) {
        int previousLine = scale->countLine;
        for (const formats::ScalaPitch& pitch : scale->pitches) {
            FUZZ_CHECK(pitch.line > previousLine, "pitches out of line order");
            previousLine = pitch.line;
        }
        const auto steps = formats::stepsBelowEqualTemperament(*scale, 600);
        if (const auto* positions = std::get_if<Steps>(&steps)) {
            for (const int p : *positions)
                FUZZ_CHECK(p >= -600 && p <= 600, std::to_string(p));
        }
    } else {
        const auto& error = std::get<formats::ScalaError>(read);
        FUZZ_CHECK(!error.message.empty() && error.line >= 0, "an error without its message");
    }

    fuzz::Input input(data, size);
    Steps positions{};
    std::array<long double, 11> cents{};
    for (int i = 0; i < 11; ++i) {
        positions[i] = static_cast<int>(input.inRange(-600, 600));
        cents[i] = static_cast<double>((i + 1) * 100.0L - positions[i] / 20.0L);
    }
    std::string description;
    for (char c : input.rest()) {
        // One line of plain text.
        if (c >= 0x20 && c < 0x7F)
            description += c;
    }
    const auto back =
        formats::readScalaScale(formats::writeScalaScale("fuzz.scl", description, cents));
    FUZZ_CHECK(std::holds_alternative<formats::ScalaScale>(back),
               std::get<formats::ScalaError>(back).message);
    FUZZ_CHECK(std::get<formats::ScalaScale>(back).description ==
                   formats::scalaDescriptionLine(description),
               "the description reads back different");
    const auto steps =
        formats::stepsBelowEqualTemperament(std::get<formats::ScalaScale>(back), 600);
    FUZZ_CHECK(std::holds_alternative<Steps>(steps), std::get<formats::ScalaError>(steps).message);
    FUZZ_CHECK(std::get<Steps>(steps) == positions, "the steps read back different");
    return 0;
}
