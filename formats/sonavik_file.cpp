#include "formats/sonavik_file.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "formats/key_value.h"
#include "formats/utf8.h"

namespace formats {
namespace {

const std::string kMagic = "Sonavik-instrument";

// One field of the file: its key, and how its value is read into the instrument (an error
// message, or empty when it reads).
struct Field {
    std::string key;
    std::function<std::string(SonavikInstrument&, std::string_view)> read;
    std::function<std::string(const SonavikInstrument&)> write;
};

template <typename Get>
Field textFieldAt(std::string key, Get get, std::size_t maxChars = kSonavikTextFieldMaxChars) {
    return {std::move(key),
            [get, maxChars](SonavikInstrument& i, std::string_view value) -> std::string {
                std::optional<std::string> t = unescaped(value);
                if (!t)
                    return "en ukendt \\-kode i teksten";
                // Refused rather than cut: the window would show less than the file holds.
                if (fieldCharacters(*t) > maxChars)
                    return "teksten er længere end " + std::to_string(maxChars) + " tegn";
                get(i) = std::move(*t);
                return {};
            },
            [get](const SonavikInstrument& i) {
                return escaped(get(const_cast<SonavikInstrument&>(i)));
            }};
}

// One of the instrument's text members.
using TextMember = decltype(&SonavikInstrument::dataLine);

Field textField(std::string key, TextMember text,
                std::size_t maxChars = kSonavikTextFieldMaxChars) {
    const auto member = [text](SonavikInstrument& i) -> std::string& { return i.*text; };
    return textFieldAt(std::move(key), member, maxChars);
}

template <typename Get>
Field numberField(std::string key, int low, int high, Get get) {
    return {std::move(key),
            [low, high, get](SonavikInstrument& i, std::string_view value) -> std::string {
                const std::optional<int> n = plainInteger(value);
                if (!n)
                    return "\"" + std::string(value) + "\" er ikke et helt tal";
                if (*n < low || *n > high)
                    return std::to_string(*n) + " ligger uden for " + std::to_string(low) +
                           " ... " + std::to_string(high);
                get(i) = *n;
                return {};
            },
            [get](const SonavikInstrument& i) {
                return std::to_string(get(const_cast<SonavikInstrument&>(i)));
            }};
}

// Every field, in the order the file writes them.
const std::vector<Field>& fields() {
    static const std::vector<Field> all = [] {
        std::vector<Field> f;
        for (int p = 0; p < kSonavikPartials; ++p) {
            const std::string n = std::to_string(p + 1);
            f.push_back(
                numberField("deltone." + n + ".sinus", -100, 100,
                            [p](SonavikInstrument& i) -> int& { return i.sinePositions[p]; }));
            f.push_back(
                numberField("deltone." + n + ".cosinus", -100, 100,
                            [p](SonavikInstrument& i) -> int& { return i.cosinePositions[p]; }));
        }
        f.push_back(textField("datafelt", &SonavikInstrument::dataLine, kSonavikDataLineMaxChars));
        for (int j = 0; j < 3; ++j)
            f.push_back(
                textFieldAt("indhyldning.tid." + std::to_string(j + 1),
                            [j](SonavikInstrument& i) -> std::string& { return i.envTimes[j]; }));
        for (int j = 0; j < 2; ++j)
            f.push_back(
                textFieldAt("indhyldning.niveau." + std::to_string(j + 1),
                            [j](SonavikInstrument& i) -> std::string& { return i.envLevels[j]; }));
        f.push_back(numberField("melodi.antal", 1, kSonavikNotes,
                                [](SonavikInstrument& i) -> int& { return i.noteCount; }));
        for (int n = 0; n < kSonavikNotes; ++n) {
            const std::string k = "melodi." + std::to_string(n + 1);
            f.push_back(textFieldAt(k + ".frekvens", [n](SonavikInstrument& i) -> std::string& {
                return i.notes[n].frequency;
            }));
            f.push_back(textFieldAt(k + ".start", [n](SonavikInstrument& i) -> std::string& {
                return i.notes[n].start;
            }));
            f.push_back(textFieldAt(
                k + ".slut", [n](SonavikInstrument& i) -> std::string& { return i.notes[n].end; }));
        }
        f.push_back(textField("vibrato.frekvens", &SonavikInstrument::modFrequency));
        f.push_back(textField("vibrato.dybde", &SonavikInstrument::modDepth));
        f.push_back(numberField("vibrato.type", 1, 2,
                                [](SonavikInstrument& i) -> int& { return i.fmMode; }));
        f.push_back(numberField("samplerate", 11025, 44100,
                                [](SonavikInstrument& i) -> int& { return i.sampleRate; }));
        f.push_back(numberField("lydstyrke", 50, 800,
                                [](SonavikInstrument& i) -> int& { return i.volume; }));
        return f;
    }();
    return all;
}

SonavikFileError errorAt(int line, std::string message) {
    return {line, std::move(message)};
}

}  // namespace

std::size_t fieldCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Each lead byte begins a character; a four-byte one lies beyond U+FFFF.
        if ((b & 0xC0) != 0x80)
            count += b >= 0xF0 ? 2 : 1;
    }
    return count;
}

std::string writeSonavikFile(const SonavikInstrument& instrument) {
    std::string out = kMagic + " " + std::to_string(kSonavikFileVersion) + "\n";
    for (const Field& field : fields())
        out += field.key + "=" + field.write(instrument) + "\n";
    return out;
}

std::variant<SonavikInstrument, SonavikFileError> readSonavikFile(std::string_view bytes) {
    if (bytes.size() > kSonavikFileMaxBytes)
        return errorAt(0, "filen er større end " + std::to_string(kSonavikFileMaxBytes / 1024) +
                              " kB og kan ikke være en Sonavik-fil");
    std::map<std::string_view, const Field*> byKey;
    for (const Field& field : fields())
        byKey.emplace(field.key, &field);
    std::map<std::string_view, int> seen;

    SonavikInstrument instrument;
    int lineNumber = 0;
    std::size_t at = 0;
    bool headerRead = false;
    while (at < bytes.size()) {
        ++lineNumber;
        const std::size_t newline = bytes.find('\n', at);
        if (newline == std::string_view::npos)
            return errorAt(lineNumber, "linjen slutter ikke (filen er afkortet)");
        std::string_view line = bytes.substr(at, newline - at);
        at = newline + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!isValidUtf8(line))
            return errorAt(lineNumber, "linjen er ikke gyldig UTF-8-tekst");
        if (!headerRead) {
            if (line.starts_with("\xEF\xBB\xBF"))
                line.remove_prefix(3);
            if (!line.starts_with(kMagic + " "))
                return errorAt(lineNumber, "filen begynder ikke med \"" + kMagic +
                                               "\" og er ikke en Sonavik-fil");
            const std::string_view version = line.substr(kMagic.size() + 1);
            if (version != std::to_string(kSonavikFileVersion))
                return errorAt(lineNumber, "filen er af version " + std::string(version) +
                                               ", og denne Sonavik læser kun version " +
                                               std::to_string(kSonavikFileVersion));
            headerRead = true;
            continue;
        }
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return errorAt(lineNumber, "linjen har ikke formen felt=værdi");
        const std::string_view key = line.substr(0, equals);
        const auto field = byKey.find(key);
        if (field == byKey.end())
            return errorAt(lineNumber, "feltet \"" + std::string(key) + "\" kendes ikke");
        if (const auto earlier = seen.find(key); earlier != seen.end())
            return errorAt(lineNumber, "feltet \"" + std::string(key) + "\" står også i linje " +
                                           std::to_string(earlier->second));
        seen.emplace(key, lineNumber);
        const std::string problem = field->second->read(instrument, line.substr(equals + 1));
        if (!problem.empty())
            return errorAt(lineNumber, "feltet \"" + std::string(key) + "\": " + problem);
    }
    if (!headerRead)
        return errorAt(1, "filen er tom");
    if (instrument.sampleRate != 11025 && instrument.sampleRate != 22050 &&
        instrument.sampleRate != 44100)
        return errorAt(seen["samplerate"],
                       "feltet \"samplerate\": " + std::to_string(instrument.sampleRate) +
                           " er ikke 11025, 22050 eller 44100");
    for (const Field& field : fields()) {
        if (!seen.contains(field.key))
            return errorAt(0, "feltet \"" + field.key + "\" mangler (filen er afkortet)");
    }
    return instrument;
}

}  // namespace formats
