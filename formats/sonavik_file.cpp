/*
 * Turns an instrument into "key=value" text and back through one table of fields, in which each
 * key is paired with a function that reads its value and one that writes it. Writing walks the
 * table in order; reading looks each line's key up in it, so the lines after the header may come
 * in whatever order. The readers check a value before storing it, and the first fault ends the
 * reading with an error that names its line. Checks that need the whole file, such as a field that
 * never came, follow once the last line is read.
 */
#include "formats/sonavik_file.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "formats/key_value.h"
#include "formats/utf8.h"

namespace formats {
namespace {

// A string and not a character array, so that it can be joined with + below. The first line is
// this word, one blank and the version: "Sonavik-instrument 1".
const std::string kMagic = "Sonavik-instrument";

// One field of the file: its key, and how its value is read into the instrument (an error
// message, or empty when it reads).
struct Field {
    // The reader's lookup map holds views of these keys, so a field must stay where it is once the
    // table is built.
    std::string key;
    // What is wrong with the value, if anything.
    std::function<std::optional<platform::Message>(SonavikInstrument&, std::string_view)> read;
    // The inverse of read: the text after "=", without a line end.
    std::function<std::string(const SonavikInstrument&)> write;
};

// The get function returns a reference to the string a field stands for, so the same function
// serves for storing and for fetching. It is copied into both lambdas, which outlive this call.
template <typename Get>
Field textFieldAt(std::string key, Get get, std::size_t maxChars = kSonavikTextFieldMaxChars) {
    return {
        std::move(key),
        [get, maxChars](SonavikInstrument& i,
                        std::string_view value) -> std::optional<platform::Message> {
            // Escapes are resolved before the length is measured, so a line break written as \n
            // counts as one character and not two.
            std::optional<std::string> t = unescaped(value);
            if (!t)
                return platform::phrase(HS_TEXT("sonavik::core", "en ukendt \\-kode i teksten"));
            // Refused rather than cut: the window would show less than the file holds.
            if (fieldCharacters(*t) > maxChars)
                return platform::phrase(HS_TEXT("sonavik::core", "teksten er længere end %1 tegn"),
                                        {platform::literal(std::to_string(maxChars))});
            get(i) = std::move(*t);
            // The instrument is changed only once the value has passed both checks.
            return std::nullopt;
        },
        [get](const SonavikInstrument& i) {
            // The get function takes a mutable instrument because reading stores through it; here
            // the reference is only read from, so the constant instrument stays untouched.
            return escaped(get(const_cast<SonavikInstrument&>(i)));
        }};
}

// One of the instrument's text members.
using TextMember = decltype(&SonavikInstrument::dataLine);

// For a string that is a direct member of the instrument. Elements of arrays and note rows have no
// such member pointer and go to textFieldAt with a lambda of their own.
Field textField(std::string key, TextMember text,
                std::size_t maxChars = kSonavikTextFieldMaxChars) {
    const auto member = [text](SonavikInstrument& i) -> std::string& { return i.*text; };
    return textFieldAt(std::move(key), member, maxChars);
}

// As textFieldAt, but for a whole number; low and high are themselves allowed.
template <typename Get>
Field numberField(std::string key, int low, int high, Get get) {
    return {std::move(key),
            [low, high, get](SonavikInstrument& i,
                             std::string_view value) -> std::optional<platform::Message> {
                using platform::literal;
                // Text that is no whole number is quoted back as it stood, while a number out of
                // range is named with both limits: 101 for a slider gives "101 ligger uden for
                // -100 ... 100".
                const std::optional<int> n = plainInteger(value);
                if (!n)
                    return platform::phrase(HS_TEXT("sonavik::core", "\"%1\" er ikke et helt tal"),
                                            {literal(std::string(value))});
                if (*n < low || *n > high)
                    return platform::phrase(
                        HS_TEXT("sonavik::core", "%1 ligger uden for %2 ... %3"),
                        {literal(std::to_string(*n)), literal(std::to_string(low)),
                         literal(std::to_string(high))});
                get(i) = *n;
                return std::nullopt;
            },
            [get](const SonavikInstrument& i) {
                return std::to_string(get(const_cast<SonavikInstrument&>(i)));
            }};
}

// Every field, in the order the file writes them.
const std::vector<Field>& fields() {
    // Built at the first call and never changed after, so references, pointers and key views into
    // it stay valid for later calls.
    static const std::vector<Field> all = [] {
        std::vector<Field> f;
        // Keys count from 1 and the arrays from 0: p = 0 gives "deltone.1.sinus" for
        // sinePositions[0]. The lambdas capture p by value, since they run long after the loop has
        // ended.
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
        // All twenty rows are fields whatever noteCount says. With three notes in use,
        // "melodi.20.slut" is still written, and still demanded when reading.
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
        // The range only bounds the number: 30000 passes here and is refused at the end of
        // readSonavikFile, which knows the three permitted rates.
        f.push_back(numberField("samplerate", 11025, 44100,
                                [](SonavikInstrument& i) -> int& { return i.sampleRate; }));
        f.push_back(numberField("lydstyrke", 50, 800,
                                [](SonavikInstrument& i) -> int& { return i.volume; }));
        return f;
    }();
    return all;
}

// The Danish text is made while reason is still whole; the line after moves it away.
SonavikFileError errorAt(int line, platform::Message reason) {
    std::string danish = platform::danish(reason);
    return {line, std::move(danish), std::move(reason)};
}

// "feltet "key"" and what is said of it, a template with the key as its first argument.
SonavikFileError fieldErrorAt(int line, const char* source, std::string_view key,
                              std::vector<platform::Message> more = {}) {
    // With the key put in front it becomes %1, and what the caller passed begins at %2.
    more.insert(more.begin(), platform::literal(std::string(key)));
    return errorAt(line, platform::phrase(source, std::move(more)));
}

}  // namespace

// Counts from the lead bytes alone, skipping continuation bytes (10xxxxxx). "é" is C3 A9 and
// counts 1; a character of four bytes, F0 and up, counts 2, the surrogate pair it takes in UTF-16.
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

// Nothing is checked here: a number out of range or too long a text would be written, and
// readSonavikFile would then refuse the file.
std::string writeSonavikFile(const SonavikInstrument& instrument) {
    std::string out = kMagic + " " + std::to_string(kSonavikFileVersion) + "\n";
    for (const Field& field : fields())
        out += field.key + "=" + field.write(instrument) + "\n";
    return out;
}

std::variant<SonavikInstrument, SonavikFileError> readSonavikFile(std::string_view bytes) {
    // Exactly 1048576 bytes still pass; one more is refused before a line is looked at.
    if (bytes.size() > kSonavikFileMaxBytes)
        return errorAt(
            0, platform::phrase(HS_TEXT("sonavik::core",
                                        "filen er større end %1 kB og kan ikke være en "
                                        "Sonavik-fil"),
                                {platform::literal(std::to_string(kSonavikFileMaxBytes / 1024))}));
    // The views point into the table's own keys, which outlast this call.
    std::map<std::string_view, const Field*> byKey;
    for (const Field& field : fields())
        byKey.emplace(field.key, &field);
    // The line each key stood on, for naming the earlier line of a duplicate and for the checks
    // after the loop. The keys are views into bytes.
    std::map<std::string_view, int> seen;

    SonavikInstrument instrument;
    int lineNumber = 0;
    std::size_t at = 0;
    bool headerRead = false;
    while (at < bytes.size()) {
        ++lineNumber;
        // The last line needs its line end too. A file cut in the middle of "lydstyrke=800" could
        // end in "lydstyrke=80", which is in range and would otherwise be read as a true value.
        const std::size_t newline = bytes.find('\n', at);
        if (newline == std::string_view::npos)
            return errorAt(lineNumber,
                           platform::phrase(HS_TEXT("sonavik::core",
                                                    "linjen slutter ikke (filen er afkortet)")));
        std::string_view line = bytes.substr(at, newline - at);
        at = newline + 1;
        // Accepts CRLF line ends. No text loses a character by it, since a carriage return inside
        // a text is written as \r in escaped form.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Must come before the fields are read, because fieldCharacters relies on valid UTF-8.
        if (!isValidUtf8(line))
            return errorAt(lineNumber, platform::phrase(HS_TEXT(
                                           "sonavik::core", "linjen er ikke gyldig UTF-8-tekst")));
        if (!headerRead) {
            // A byte-order mark is dropped on the first line only; further down it would become
            // part of a key and make it unknown.
            if (line.starts_with("\xEF\xBB\xBF"))
                line.remove_prefix(3);
            if (!line.starts_with(kMagic + " "))
                return errorAt(lineNumber,
                               platform::phrase(HS_TEXT("sonavik::core",
                                                        "filen begynder ikke med \"%1\" og er ikke "
                                                        "en Sonavik-fil"),
                                                {platform::literal(kMagic)}));
            // Compared as text, so "01" or a blank after the number counts as another version.
            const std::string_view version = line.substr(kMagic.size() + 1);
            if (version != std::to_string(kSonavikFileVersion))
                return errorAt(
                    lineNumber,
                    platform::phrase(HS_TEXT("sonavik::core",
                                             "filen er af version %1, og denne Sonavik "
                                             "læser kun version %2"),
                                     {platform::literal(std::string(version)),
                                      platform::literal(std::to_string(kSonavikFileVersion))}));
            headerRead = true;
            continue;
        }
        // Blank lines are allowed after the header, yet they are counted, so that errors name the
        // line an editor shows.
        if (line.empty())
            continue;
        // The first "=" divides the line, so a value may hold more of them: "datafelt=a=b" gives
        // the value "a=b". Nothing is trimmed, and "samplerate =11025" has an unknown key ending
        // in a blank.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return errorAt(lineNumber, platform::phrase(HS_TEXT(
                                           "sonavik::core", "linjen har ikke formen felt=værdi")));
        const std::string_view key = line.substr(0, equals);
        const auto field = byKey.find(key);
        if (field == byKey.end())
            return fieldErrorAt(lineNumber, HS_TEXT("sonavik::core", "feltet \"%1\" kendes ikke"),
                                key);
        if (const auto earlier = seen.find(key); earlier != seen.end())
            return fieldErrorAt(lineNumber,
                                HS_TEXT("sonavik::core", "feltet \"%1\" står også i linje %2"), key,
                                {platform::literal(std::to_string(earlier->second))});
        seen.emplace(key, lineNumber);
        // An earlier field may already be stored when this one fails; the half-filled instrument
        // is then dropped, as only the error is returned.
        std::optional<platform::Message> problem =
            field->second->read(instrument, line.substr(equals + 1));
        if (problem)
            return fieldErrorAt(lineNumber, HS_TEXT("sonavik::core", "feltet \"%1\": %2"), key,
                                {std::move(*problem)});
    }
    // Reached without a header only when there are no bytes at all, since a wrong first line, even
    // a blank one, has already returned its own error.
    if (!headerRead)
        return errorAt(1, platform::phrase(HS_TEXT("sonavik::core", "filen er tom")));
    // A missing samplerate leaves the default 11025, which passes here and is reported as missing
    // below. When this check fails the field was therefore read, and seen holds its line.
    if (instrument.sampleRate != 11025 && instrument.sampleRate != 22050 &&
        instrument.sampleRate != 44100)
        return fieldErrorAt(
            seen["samplerate"], HS_TEXT("sonavik::core", "feltet \"%1\": %2"), "samplerate",
            {platform::phrase(HS_TEXT("sonavik::core", "%1 er ikke 11025, 22050 eller 44100"),
                              {platform::literal(std::to_string(instrument.sampleRate))})});
    for (const Field& field : fields()) {
        if (!seen.contains(field.key))
            return fieldErrorAt(
                0, HS_TEXT("sonavik::core", "feltet \"%1\" mangler (filen er afkortet)"),
                field.key);
    }
    return instrument;
}

}  // namespace formats
