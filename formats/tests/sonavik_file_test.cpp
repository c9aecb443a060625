/*
 * Checks that an instrument written as text reads back equal, and that damaged text is refused
 * with a line number and a message. sample supplies an instrument with unusual values, withLine
 * writes it out and swaps one line, and errorOf reads such text and hands back the error. The
 * expected line numbers follow from the order of the written fields, so a new or moved field
 * shifts them.
 */
#include "formats/sonavik_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using formats::readSonavikFile;
using formats::SonavikFileError;
using formats::SonavikInstrument;
using formats::writeSonavikFile;

// An instrument with every field away from its default, and texts that need escaping.
SonavikInstrument sample() {
    SonavikInstrument i;
    // The sine and cosine positions differ within each partial and stay between -100 and 100; the
    // tenth gets 53 and -17. A mix-up of the two would show in the comparison.
    for (int p = 0; p < formats::kSonavikPartials; ++p) {
        i.sinePositions[p] = -100 + 17 * p;
        i.cosinePositions[p] = 100 - 13 * p;
    }
    i.dataLine = "1 0 0,5 -0,25 \\ tab\there";
    // These fields are kept as text, so an empty one and one that is no number must survive as
    // well.
    i.envTimes = {"50", "abc", ""};
    i.envLevels = {"0,8", " 0,4 "};
    i.noteCount = 20;
    // Index 7 is written as melodi.8. Its text holds an =, so a line may be split at its first =
    // and no later one.
    for (int n = 0; n < formats::kSonavikNotes; ++n)
        i.notes[n] = {std::to_string(220 + n) + ",5", std::to_string(n * 100),
                      n == 7 ? "æøå=ÆØÅ" : std::to_string(n * 100 + 90)};
    i.modFrequency = "5";
    // A raw line break would start a new line in the file, so both characters have to be escaped.
    i.modDepth = "line\nbreak\r";
    i.fmMode = 1;
    i.sampleRate = 44100;
    i.volume = 800;
    return i;
}

SonavikFileError errorOf(const std::string& text) {
    const auto result = readSonavikFile(text);
    if (const auto* error = std::get_if<SonavikFileError>(&result))
        return *error;
    ADD_FAILURE() << "read without an error:\n" << text;
    return {};
}

// The file's text with one line replaced (line 1 is the version line).
std::string withLine(int line, const std::string& replacement) {
    // Walks past line - 1 line ends and replaces up to the next one, which stays. The line must
    // exist: after a failed find, npos + 1 wraps to 0 and the search starts again from the top.
    std::string text = writeSonavikFile(sample());
    std::size_t at = 0;
    for (int l = 1; l < line; ++l)
        at = text.find('\n', at) + 1;
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, replacement);
}

TEST(SonavikFileTest, WhatIsWrittenReadsBackEqual) {
    for (const SonavikInstrument& instrument : {SonavikInstrument{}, sample()}) {
        const std::string text = writeSonavikFile(instrument);
        const auto read = readSonavikFile(text);
        ASSERT_TRUE(std::holds_alternative<SonavikInstrument>(read)) << text;
        EXPECT_EQ(std::get<SonavikInstrument>(read), instrument);
    }
}

TEST(SonavikFileTest, TheTextIsOneFieldPerLineAfterTheVersion) {
    const std::string text = writeSonavikFile(sample());
    EXPECT_TRUE(text.starts_with("Sonavik-instrument 1\ndeltone.1.sinus=-100\n"));
    EXPECT_NE(text.find("\nvibrato.dybde=line\\nbreak\\r\n"), std::string::npos);
    EXPECT_NE(text.find("\nmelodi.8.slut=æøå=ÆØÅ\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\nlydstyrke=800\n"));
}

TEST(SonavikFileTest, WindowsLineEndsAndBlankLinesRead) {
    std::string text = writeSonavikFile(sample());
    // Each line end becomes a CRLF with an empty line after it, so both are tested at once.
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n\n") : std::string(1, c);
    const auto read = readSonavikFile(crlf);
    ASSERT_TRUE(std::holds_alternative<SonavikInstrument>(read));
    EXPECT_EQ(std::get<SonavikInstrument>(read), sample());
}

TEST(SonavikFileTest, BrokenFilesAreRefusedNamingLineAndFault) {
    const std::string good = writeSonavikFile(sample());
    const struct {
        std::string text;
        SonavikFileError expected;
    } cases[] = {
        {"", {1, "filen er tom"}},
        {"Sonavik 1\n",
         {1, "filen begynder ikke med \"Sonavik-instrument\" og er ikke en Sonavik-fil"}},
        {withLine(1, "Sonavik-instrument 2"),
         {1, "filen er af version 2, og denne Sonavik læser kun version 1"}},
        {withLine(3, "deltone.1.tangens=5"), {3, "feltet \"deltone.1.tangens\" kendes ikke"}},
        {withLine(3, "deltone.1.sinus=-100"),
         {3, "feltet \"deltone.1.sinus\" står også i linje 2"}},
        {withLine(2, "deltone.1.sinus=101"),
         {2, "feltet \"deltone.1.sinus\": 101 ligger uden for -100 ... 100"}},
        {withLine(2, "deltone.1.sinus=1e2"),
         {2, "feltet \"deltone.1.sinus\": \"1e2\" er ikke et helt tal"}},
        {withLine(2, "deltone.1.sinus=99999999999"),
         {2, "feltet \"deltone.1.sinus\": \"99999999999\" er ikke et helt tal"}},
        {withLine(2, "deltone.1.sinus"), {2, "linjen har ikke formen felt=værdi"}},
        {withLine(22, "datafelt=a\\qb"), {22, "feltet \"datafelt\": en ukendt \\-kode i teksten"}},

        {withLine(22, "datafelt=\xC3"), {22, "linjen er ikke gyldig UTF-8-tekst"}},
        {withLine(22, "datafelt=\xED\xA0\x80"), {22, "linjen er ikke gyldig UTF-8-tekst"}},
        {good.substr(0, good.size() - 1), {93, "linjen slutter ikke (filen er afkortet)"}},
        {good.substr(0, good.find("samplerate")),
         {0, "feltet \"samplerate\" mangler (filen er afkortet)"}},
        {withLine(92, "samplerate=30000"),
         {92, "feltet \"samplerate\": 30000 er ikke 11025, 22050 eller 44100"}},
        {withLine(28, "melodi.antal=0"),
         {28, "feltet \"melodi.antal\": 0 ligger uden for 1 ... 20"}},
        {std::string(formats::kSonavikFileMaxBytes + 1, 'x'),
         {0, "filen er større end 1024 kB og kan ikke være en Sonavik-fil"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EXPECT_EQ(errorOf(c.text), c.expected);
    }
}

// Every text the window's fields can hold reads back whole, and a longer one is refused naming
// its field, counted in the fields' characters whatever the bytes: æ, ø, å take two bytes each,
// a note beyond U+FFFF four bytes and two characters.
TEST(SonavikFileTest, FieldsHoldExactlyWhatTheWindowsFieldsHold) {
    const auto times = [](std::string_view piece, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out += piece;
        return out;
    };
    // The limits are 662 characters for datafelt and 32 for the other fields here. 331 notes of
    // two characters fill 662 exactly, and one x more is too long. The 32 backslashes take 64
    // bytes in the file but fit, since the limit applies once the escapes are undone.
    const struct {
        const char* key;
        std::string text;
        bool fits;
    } cases[] = {
        {"datafelt", times("æ", 662), true},
        {"datafelt", times("æ", 663), false},
        {"datafelt", times("\xF0\x9D\x85\x9E", 331), true},
        {"datafelt", times("\xF0\x9D\x85\x9E", 331) + "x", false},
        {"datafelt", times("x", 663), false},
        {"melodi.1.frekvens", times("ø", 32), true},
        {"melodi.1.frekvens", times("4", 40), false},
        {"indhyldning.tid.2", times("å", 33), false},
        {"vibrato.dybde", times("\\", 32), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.text.size()) + " bytes");
        SonavikInstrument instrument = sample();
        std::string text = writeSonavikFile(instrument);
        // The leading line end ties the match to the start of a line, so the key cannot match
        // inside another field's value.
        const std::string key = std::string("\n") + c.key + "=";
        const std::size_t at = text.find(key) + key.size();
        const std::size_t end = text.find('\n', at);
        // Backslash is the one character in these texts that needs an escape, so it is doubled by
        // hand.
        std::string value;
        for (const char ch : c.text)
            value += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        text.replace(at, end - at, value);
        const auto read = readSonavikFile(text);
        if (c.fits) {
            ASSERT_TRUE(std::holds_alternative<SonavikInstrument>(read))
                << std::get<SonavikFileError>(read).message;
            // Writing the instrument again must give the same text, which shows that no character
            // was cut off or changed.
            EXPECT_EQ(writeSonavikFile(std::get<SonavikInstrument>(read)), text);
        } else {
            ASSERT_TRUE(std::holds_alternative<SonavikFileError>(read));
            const std::string limit = std::string(c.key) == "datafelt" ? "662" : "32";
            EXPECT_EQ(
                std::get<SonavikFileError>(read).message,
                "feltet \"" + std::string(c.key) + "\": teksten er længere end " + limit + " tegn");
        }
    }
}

}  // namespace
