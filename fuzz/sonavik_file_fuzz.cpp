// Sonavik's instrument file on any bytes: what reads writes back to a text that reads to the
// same instrument, and every instrument within the fields' ranges reads back equal to what was
// written.
#include <string>

#include "formats/sonavik_file.h"
#include "fuzz/fuzz_input.h"

namespace {

// A field's text from the input: up to the 32 characters a field holds, made valid UTF-8 by
// keeping only the bytes below 0x80 and a few two-byte letters, so escapes and control characters
// are in play.
std::string text(fuzz::Input& input) {
    const int length =
        static_cast<int>(input.inRange(0, std::int64_t{formats::kSonavikTextFieldMaxChars}));
    std::string out;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t b = input.byte();
        if (b < 0x80)
            out += static_cast<char>(b);
        else
            out += b % 2 ? "æ" : "Ø";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = formats::readSonavikFile(bytes);
    if (const auto* instrument = std::get_if<formats::SonavikInstrument>(&read)) {
        const std::string written = formats::writeSonavikFile(*instrument);
        const auto again = formats::readSonavikFile(written);
        FUZZ_CHECK(std::holds_alternative<formats::SonavikInstrument>(again),
                   "what was read does not read once written");
        FUZZ_CHECK(std::get<formats::SonavikInstrument>(again) == *instrument,
                   "what was read reads back different");
    } else {
        const auto& error = std::get<formats::SonavikFileError>(read);
        FUZZ_CHECK(!error.message.empty() && error.line >= 0, "an error without its message");
    }

    fuzz::Input input(data, size);
    formats::SonavikInstrument made;
    for (int p = 0; p < formats::kSonavikPartials; ++p) {
        made.sinePositions[p] = static_cast<int>(input.inRange(-100, 100));
        made.cosinePositions[p] = static_cast<int>(input.inRange(-100, 100));
    }
    made.dataLine = text(input);
    for (auto& t : made.envTimes)
        t = text(input);
    for (auto& l : made.envLevels)
        l = text(input);
    made.noteCount = static_cast<int>(input.inRange(1, formats::kSonavikNotes));
    for (auto& note : made.notes)
        note = {text(input), text(input), text(input)};
    made.modFrequency = text(input);
    made.modDepth = text(input);
    made.fmMode = static_cast<int>(input.inRange(1, 2));
    const int rates[3] = {11025, 22050, 44100};
    made.sampleRate = rates[input.inRange(0, 2)];
    made.volume = static_cast<int>(input.inRange(50, 800));
    const auto back = formats::readSonavikFile(formats::writeSonavikFile(made));
    FUZZ_CHECK(std::holds_alternative<formats::SonavikInstrument>(back),
               std::get<formats::SonavikFileError>(back).message);
    FUZZ_CHECK(std::get<formats::SonavikInstrument>(back) == made, "written and read differ");
    return 0;
}
