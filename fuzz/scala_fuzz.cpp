// Scala's scale reader on any bytes: a scale that reads has as many pitches as it says, each on
// a line of its own in order, and hand-tuning steps come out within the sliders' range. Then a
// scale built from the input by the format's grammar (comments in UTF-8 or Latin-1, byte-order
// marks, LF, CRLF or CR line ends, cents and ratios with text after them, at most one line
// broken on purpose) reads as built, or is refused naming exactly the broken line. And every
// tuning Harmoval can hold, written as a scale, reads back to the same steps and writes again
// to the same bytes.
#include <cmath>
#include <string>

#include "formats/scala.h"
#include "fuzz/fuzz_input.h"

using Steps = std::array<int, 11>;

namespace {

// Ratios of twelve-note scales, within 30 cents of the equal-tempered note of the same index.
struct Ratio {
    const char* text;
    long double cents;
};
const Ratio kRatios[11] = {
    {"16/15", 111.7312852697778L}, {"9/8", 203.9100017307748L},  {"6/5", 315.6412870005525L},
    {"5/4", 386.3137138648348L},   {"4/3", 498.0449991346125L},  {"45/32", 590.2237155956096L},
    {"3/2", 701.9550008653874L},   {"8/5", 813.6862861351652L},  {"5/3", 884.3587129994474L},
    {"16/9", 996.0899982692252L},  {"15/8", 1088.268714730222L},
};

// What may follow a number on its line and is ignored.
const char* const kAfterNumber[] = {"", " ", "c", " cents", "\t! tone", "!", " x y"};

// A comment's or the description's text: ASCII letters with "æ" written as UTF-8 or, in the
// whole line alike, as the Latin-1 byte; either way it reads as "æ". Kept at its shown form.
struct Text {
    std::string bytes;
    std::string utf8;
};
Text words(fuzz::Input& input, bool latin1) {
    Text text;
    const int length = input.byte() % 12;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t b = input.byte();
        if (b % 5 == 0) {
            text.bytes += latin1 ? "\xE6" : "\xC3\xA6";
            text.utf8 += "\xC3\xA6";
        } else {
            const char c = static_cast<char>('a' + b % 26);
            text.bytes += c;
            text.utf8 += c;
        }
    }
    return text;
}

// A scale built by the grammar, with what reading it must give.
void checkGrammar(fuzz::Input& input) {
    static const char* const kLineEnds[] = {"\n", "\r\n", "\r"};
    const char* const end = kLineEnds[input.byte() % 3];
    const bool latin1 = input.byte() % 2 == 1;
    const int bomAt = input.byte() % 4;  // 0 none, 1 before the file, 2 before the description
    std::string file = bomAt == 1 ? "\xEF\xBB\xBF" : "";
    int line = 0;
    const auto add = [&](const std::string& text) {
        file += text + end;
        ++line;
    };
    for (int comments = input.byte() % 3; comments > 0; --comments)
        add("!" + words(input, latin1).bytes);
    const Text description = words(input, latin1);
    add((bomAt == 2 ? "\xEF\xBB\xBF" : "") + description.bytes);
    add(std::string(" 12") + kAfterNumber[input.byte() % 2 == 0 ? 0 : 5]);

    // At most one pitch line broken on purpose: its index and the fault.
    const int broken = input.byte() % 16;  // 12 ... 15: none
    const int fault = input.byte() % 4;
    int brokenLine = 0;
    long double cents[12] = {};
    int lines[12] = {};
    for (int i = 0; i < 12; ++i) {
        if (input.byte() % 4 == 0)
            add("! " + words(input, latin1).bytes);
        const std::string lead = input.byte() % 2 == 0 ? " " : "\t";
        const char* after = kAfterNumber[input.byte() % 7];
        std::string pitch;
        if (i == 11) {
            pitch = input.byte() % 2 == 0 ? "2/1" : "1200.0";
            cents[i] = 1200;
        } else if (input.byte() % 3 == 0) {
            pitch = kRatios[i].text;
            cents[i] = kRatios[i].cents;
        } else {
            const int steps = static_cast<int>(input.byte() % 241) * 5 - 600;
            cents[i] = (i + 1) * 100.0L - steps / 20.0L;
            const int hundredths = (i + 1) * 10000 - steps * 5;
            pitch = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                    std::to_string(hundredths % 10);
        }
        if (i == broken) {
            static const char* const kBroken[] = {"90,225", "", "tone", "-3/2"};
            add(kBroken[fault]);
            brokenLine = line;
        } else {
            add(lead + pitch + after);
        }
        lines[i] = line;
    }
    if (input.byte() % 2 == 0)
        file += "! after the scale" + std::string(end);

    const auto read = formats::readScalaScale(file);
    if (brokenLine != 0) {
        FUZZ_CHECK(std::holds_alternative<formats::ScalaError>(read), "a broken line was read");
        const auto& error = std::get<formats::ScalaError>(read);
        FUZZ_CHECK(error.line == brokenLine, "the error names line " + std::to_string(error.line) +
                                                 ", not " + std::to_string(brokenLine));
        FUZZ_CHECK(fault != 0 || error.message.find("brug decimalpunktum") != std::string::npos,
                   error.message);
        return;
    }
    FUZZ_CHECK(std::holds_alternative<formats::ScalaScale>(read),
               std::get<formats::ScalaError>(read).message);
    const auto& scale = std::get<formats::ScalaScale>(read);
    FUZZ_CHECK(scale.description == description.utf8, "the description reads different");
    FUZZ_CHECK(scale.pitches.size() == 12, std::to_string(scale.pitches.size()));
    for (int i = 0; i < 12; ++i) {
        FUZZ_CHECK(std::fabs(scale.pitches[i].cents - cents[i]) < 1e-9L,
                   "pitch " + std::to_string(i + 1) + " reads different");
        FUZZ_CHECK(scale.pitches[i].line == lines[i],
                   "pitch " + std::to_string(i + 1) + " on another line");
    }
    FUZZ_CHECK(std::holds_alternative<Steps>(formats::stepsBelowEqualTemperament(scale, 600)),
               "a scale within 30 cents has no steps");
}

}  // namespace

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

    fuzz::Input grammar(data, size);
    checkGrammar(grammar);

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
    const std::string written = formats::writeScalaScale("fuzz.scl", description, cents);
    const auto back = formats::readScalaScale(written);
    FUZZ_CHECK(std::holds_alternative<formats::ScalaScale>(back),
               std::get<formats::ScalaError>(back).message);
    FUZZ_CHECK(std::get<formats::ScalaScale>(back).description ==
                   formats::scalaDescriptionLine(description),
               "the description reads back different");
    const auto steps =
        formats::stepsBelowEqualTemperament(std::get<formats::ScalaScale>(back), 600);
    FUZZ_CHECK(std::holds_alternative<Steps>(steps), std::get<formats::ScalaError>(steps).message);
    FUZZ_CHECK(std::get<Steps>(steps) == positions, "the steps read back different");
    // And what was read writes again to the same bytes.
    std::array<long double, 11> again{};
    for (int i = 0; i < 11; ++i)
        again[i] = static_cast<double>((i + 1) * 100.0L - std::get<Steps>(steps)[i] / 20.0L);
    FUZZ_CHECK(formats::writeScalaScale("fuzz.scl", std::get<formats::ScalaScale>(back).description,
                                        again) == written,
               "the scale read back writes different bytes");
    return 0;
}
