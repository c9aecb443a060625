/*
 * Checks that Scala scale text becomes pitches in cents, that the pitches become eleven steps of a
 * twentieth of a cent below equal temperament, and that written files read back. Good input goes
 * through read and faulty input through errorOf, and both report the wrong outcome as a test
 * failure. kMeantone is the shared sample: the fault table edits copies of it, so the expected
 * line numbers rest on its layout. The locale test changes the locale of the whole process and
 * puts it back at its end.
 */
#include "formats/scala.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using formats::readScalaScale;
using formats::ScalaError;
using formats::ScalaScale;
using Steps = std::array<int, 11>;

// After a failed read the test gets a default scale and goes on, so tests that index into pitches
// first assert that there are twelve.
ScalaScale read(const std::string& text) {
    const auto result = readScalaScale(text);
    if (const auto* error = std::get_if<ScalaError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<ScalaScale>(result);
}

// A fault may show while the text is parsed or when the parsed scale is turned into steps. A scale
// that parses is therefore passed on to the second stage, and an error from there is returned in
// the same way.
ScalaError errorOf(const std::string& text) {
    auto result = readScalaScale(text);
    if (auto* scale = std::get_if<ScalaScale>(&result)) {
        // The limit counts twentieths of a cent: 600 / 20 = 30 cents, the distance named in the
        // expected messages.
        const auto steps = formats::stepsBelowEqualTemperament(*scale, 600);
        if (const auto* error = std::get_if<ScalaError>(&steps))
            return *error;
        ADD_FAILURE() << "read without an error:\n" << text;
        return {};
    }
    return std::get<ScalaError>(result);
}

// Scale files written as the format's own documentation shows them.
const std::string kMeantone =
    "! meanquar.scl\n"
    "!\n"
    "1/4-comma meantone scale. Pietro Aaron's temperament (1523)\n"
    " 12\n"
    "!\n"
    " 76.04900\n"
    " 193.15686\n"
    " 310.26471\n"
    " 5/4\n"
    " 503.42157\n"
    " 579.47057\n"
    " 696.57843\n"
    " 25/16\n"
    " 889.73529\n"
    " 1006.84314\n"
    " 1082.89214\n"
    " 2/1\n";

TEST(ScalaScaleTest, ReadsCentsRatiosAndComments) {
    const ScalaScale scale = read(kMeantone);
    EXPECT_EQ(scale.description, "1/4-comma meantone scale. Pietro Aaron's temperament (1523)");
    EXPECT_EQ(scale.countLine, 4);
    ASSERT_EQ(scale.pitches.size(), 12u);
    EXPECT_NEAR(static_cast<double>(scale.pitches[0].cents), 76.049, 1e-12);
    EXPECT_EQ(scale.pitches[0].line, 6);
    // A ratio becomes 1200 * log2(n/d) cents, so 5/4 gives 386.3137 and 2/1 gives 1200.
    EXPECT_NEAR(static_cast<double>(scale.pitches[3].cents), 386.3137138648348, 1e-9);
    EXPECT_NEAR(static_cast<double>(scale.pitches[11].cents), 1200.0, 1e-12);
}

TEST(ScalaScaleTest, BlankDescriptionTextAfterNumbersAndWholeNumberRatios) {
    // The empty line after the first comment is taken as the description, not skipped. The bare 2
    // at the end has no point, so it is the ratio 2/1, or 1200 cents, and not 2 cents.
    const ScalaScale scale = read(
        "!\n"
        "\n"
        "12 notes\n"
        "100.0 C#\n200. D\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n"
        "2 octave\r\n");
    EXPECT_EQ(scale.description, "");
    ASSERT_EQ(scale.pitches.size(), 12u);
    // A point with no digits after it still means cents. Read as a ratio, 200 would lie more than
    // seven octaves up.
    EXPECT_EQ(scale.pitches[1].cents, 200.0L);
    EXPECT_NEAR(static_cast<double>(scale.pitches[11].cents), 1200.0, 1e-12);
    const auto steps = formats::stepsBelowEqualTemperament(scale, 600);
    ASSERT_TRUE(std::holds_alternative<Steps>(steps));
    EXPECT_EQ(std::get<Steps>(steps), Steps{});
}

TEST(ScalaScaleTest, StepsAreTheNearestTwentiethOfACent) {
    // Entry i belongs to pitch i + 1, so index 0 is C# and index 3 is E. The starting C and the
    // octave have no entry.
    const auto steps = formats::stepsBelowEqualTemperament(read(kMeantone), 600);
    ASSERT_TRUE(std::holds_alternative<Steps>(steps));
    // C# at 76.049 cents lies 23.951 cents below 100: 479.02 steps, nearest 479.
    EXPECT_EQ(std::get<Steps>(steps)[0], 479);
    // E at 5/4 = 386.3137 cents: 13.686 cents below 400, 273.73 steps, nearest 274.
    EXPECT_EQ(std::get<Steps>(steps)[3], 274);
}

TEST(ScalaScaleTest, WrittenTuningsReadBackToTheSameSteps) {
    std::array<long double, 11> cents{};
    Steps expected{};
    for (int i = 0; i < 11; ++i) {
        // A remainder by 1201 runs from 0 to 1200, so the steps stay within -600 and 600. For i =
        // 0 the step is -600, right on the limit; for i = 9 it is 1233 % 1201 - 600 = -568.
        expected[i] = (i * 137) % 1201 - 600;
        // A positive step lowers the note, so it is subtracted: step -600 puts C# at 100 + 30 =
        // 130 cents.
        cents[i] = static_cast<double>((i + 1) * 100.0L - expected[i] / 20.0L);
    }
    const std::string text = formats::writeScalaScale("egen.scl", "Din Egen Stemning", cents);
    EXPECT_TRUE(text.starts_with("! egen.scl\n!\nDin Egen Stemning\n 12\n!\n"));
    // The octave is not among the eleven cents passed in. The writer adds it as the twelfth pitch,
    // which the reader requires.
    EXPECT_TRUE(text.ends_with("\n 2/1\n"));
    const ScalaScale scale = read(text);
    EXPECT_EQ(scale.description, "Din Egen Stemning");
    // A description that would read as a comment, or as more than one line, is written so that
    // it reads back as one line.
    EXPECT_EQ(read(formats::writeScalaScale("x.scl", "!! vigtig\nstemning", cents)).description,
              " vigtig stemning");
    const auto steps = formats::stepsBelowEqualTemperament(scale, 600);
    ASSERT_TRUE(std::holds_alternative<Steps>(steps));
    EXPECT_EQ(std::get<Steps>(steps), expected);
}

TEST(ScalaScaleTest, KeyboardMappingPutsMiddleCAtTheReference) {
    const std::string kbm = formats::writeScalaKeyboardMapping("egen.kbm", 261.0L);
    EXPECT_NE(kbm.find("\n12\n! First MIDI note number to retune:\n0\n"), std::string::npos);
    EXPECT_NE(kbm.find("given:\n60\n"), std::string::npos);
    EXPECT_NE(kbm.find("\n261.000000\n"), std::string::npos);
    // The map is the identity: key k of the octave plays scale degree k.
    EXPECT_TRUE(kbm.ends_with("! Mapping.\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"));
}

// Scales as they are found in the wild: 8-bit comments and descriptions, text glued to a pitch,
// every kind of line end, byte-order marks. Each reads as twelve notes with the octave 2/1 last,
// as other Scala readers read them.
TEST(ScalaScaleTest, AwkwardScalesFromElsewhereRead) {
    const auto lines = [](std::initializer_list<const char*> parts, const char* end) {
        std::string out;
        for (const char* part : parts)
            out += std::string(part) + end;
        return out;
    };
    const std::string pitches[12] = {"90.225",  "203.910", "294.135",  "407.820",
                                     "498.045", "588.270", "701.955",  "792.180",
                                     "905.865", "996.090", "1109.775", "2/1"};
    // Builds the same scale with the description, the line end or the text straight after the
    // pitches varied. The octave gets the glued text too, as in 2/1c.
    const auto pythagorean = [&](const char* description, const char* end, const char* glued) {
        std::string out = std::string("! pyth_12.scl") + end + description + end + " 12" + end;
        for (const std::string& pitch : pitches)
            out += " " + pitch + glued + end;
        return out;
    };
    // The Latin-1 row holds ü and ± as the single bytes FC and B1, yet its description is expected
    // in UTF-8. In the second BOM row, substr(14) drops "! pyth_12.scl" and its line end, 14
    // bytes, so the mark stands directly before the description.
    const struct {
        const char* what;
        std::string text;
        std::string description;  // as UTF-8
        // The seventh pitch is checked to show that no pitch was lost or shifted. 701.955 is the
        // pure fifth 3/2; the Latin-1 row has a tempered one and gives its own value.
        double fifthCents = 701.955;
    } cases[] = {
        {"Latin-1 comment and description",
         lines({"! werck3_t\xFCrck.scl", "!", "Werckmeister III, efter T\xFCrck \xB1 1/4 komma",
                " 12", "!", " 90.225", " 192.180", " 294.135", " 390.225", " 498.045", " 588.270",
                " 696.090", " 792.180", " 888.270", " 996.090", " 1092.180", " 2/1"},
               "\n"),
         "Werckmeister III, efter Türck ± 1/4 komma", 696.090},
        {"UTF-8 description", pythagorean("Pythagoræisk stemning", "\n", ""),
         "Pythagoræisk stemning"},
        {"text glued to each pitch", pythagorean("glued", "\n", "c"), "glued"},
        {"a comment after each pitch", pythagorean("comments", "\n", "\t! tone"), "comments"},
        {"CR line ends", pythagorean("cr", "\r", ""), "cr"},
        {"CRLF line ends", pythagorean("crlf", "\r\n", ""), "crlf"},
        {"a BOM before the first comment", "\xEF\xBB\xBF" + pythagorean("bom", "\n", ""), "bom"},
        {"a BOM before the description",
         "! bom.scl\n!\n\xEF\xBB\xBF" + pythagorean("bom2", "\n", "").substr(14), "bom2"},
        {"no line end after the octave",
         pythagorean("last", "\n", "").substr(0, pythagorean("last", "\n", "").size() - 1), "last"},
        {"ratios with text after them",
         lines({"ratios", "12", "256/243 limma", "9/8", "32/27", "81/64", "4/3", "729/512", "3/2",
                "128/81", "27/16", "16/9", "243/128", "2 octave"},
               "\n"),
         "ratios", 701.955},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScalaScale scale = read(c.text);
        EXPECT_EQ(scale.description, c.description);
        ASSERT_EQ(scale.pitches.size(), 12u);
        EXPECT_NEAR(static_cast<double>(scale.pitches[11].cents), 1200.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(scale.pitches[6].cents), c.fifthCents, 1e-3);
        const auto steps = formats::stepsBelowEqualTemperament(scale, 600);
        EXPECT_TRUE(std::holds_alternative<Steps>(steps));
    }
}

// The files are written with a decimal point whatever the locale (a Danish one writes commas
// through printf), and read back so.
TEST(ScalaScaleTest, WrittenWithADecimalPointInEveryLocale) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char folder[] = "/tmp/scala-locales-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    // With a null pointer setlocale just reports the current locale. The string is copied because
    // later calls may overwrite it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* const locales[] = {"da_DK.UTF-8", "en_GB.UTF-8", "C"};
    if (std::setlocale(LC_ALL, locales[0]) == nullptr ||
        std::setlocale(LC_ALL, locales[1]) == nullptr) {
        // Not installed: made from the system's locale sources for this test alone.
        for (const std::string name : {locales[0], locales[1]}) {
            // substr(0, 5) takes da_DK out of da_DK.UTF-8 as the source name. The result is stored
            // under the full name, where setlocale can find it once LOCPATH names the folder.
            const std::string command = "localedef -i " + name.substr(0, 5) + " -f UTF-8 " +
                                        folder + "/" + name + " >/dev/null 2>&1";
            // The exit status is not needed: a locale that could not be made gives null from
            // setlocale in the loop below and is not counted.
            [[maybe_unused]] const int made = std::system(command.c_str());
        }
        ::setenv("LOCPATH", folder, 1);
    }
    int tried = 0;
    for (const char* name : locales) {
        SCOPED_TRACE(name);
        if (std::setlocale(LC_ALL, name) == nullptr)
            continue;
        ++tried;
        std::array<long double, 11> cents{};
        for (int i = 0; i < 11; ++i)
            cents[i] = (i + 1) * 100.0L - (i * 37 % 600) / 20.0L;
        const std::string scl = formats::writeScalaScale("egen.scl", "Egen", cents);
        EXPECT_EQ(scl.find(','), std::string::npos) << scl;
        // The second pitch has i = 1: 37 steps are 1.85 cents, and 200 - 1.85 = 198.15, written
        // with five decimals.
        EXPECT_NE(scl.find("\n 198.15000\n"), std::string::npos) << scl;
        const auto steps = formats::stepsBelowEqualTemperament(read(scl), 600);
        ASSERT_TRUE(std::holds_alternative<Steps>(steps));
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(std::get<Steps>(steps)[i], i * 37 % 600);
        const std::string kbm = formats::writeScalaKeyboardMapping("egen.kbm", 261.6L);
        EXPECT_NE(kbm.find("\n261.600000\n"), std::string::npos) << kbm;
    }
    std::setlocale(LC_ALL, previous.c_str());
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    // GTEST_SKIP returns from the test, so it has to come after the clean-up. A run with fewer
    // than three locales then shows as skipped and not as a full pass.
    if (tried < 3)
        GTEST_SKIP() << "only " << tried << " of the three locales could be made here";
}

// A file name or a description with line breaks is written so that the scale reads back.
TEST(ScalaScaleTest, LineBreaksInNamesDoNotBreakTheFile) {
    std::array<long double, 11> cents{};
    for (int i = 0; i < 11; ++i)
        cents[i] = (i + 1) * 100.0L;
    const std::string scl = formats::writeScalaScale("to\nlinjer.scl", "a\r\nb", cents);
    // Each break character becomes one space, so \r\n leaves two. An unchanged break in the file
    // name would put linjer.scl on a line without a "!", where it would be read as the
    // description.
    EXPECT_TRUE(scl.starts_with("! to linjer.scl\n!\na  b\n 12\n"));
    EXPECT_EQ(read(scl).pitches.size(), 12u);
    EXPECT_TRUE(formats::writeScalaKeyboardMapping("to\nlinjer.kbm", 261.0L)
                    .starts_with("! to linjer.kbm\n! Size of map:\n"));
}

TEST(ScalaScaleTest, UnusableScalesAreRefusedNamingLineAndFault) {
    // Replaces the first match in a copy. The text sought must be present, since replace throws
    // std::out_of_range when find gives npos.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const struct {
        std::string text;
        ScalaError expected;
    } cases[] = {
        {"", {0, "filen har hverken beskrivelse eller toner"}},
        {"! only\nA scale\n", {0, "filen slutter før antallet af toner"}},
        {replaced(kMeantone, " 12\n", " 7\n"),
         {4, "skalaen har 7 toner pr. periode; Harmoval kan kun bruge 12"}},
        {replaced(kMeantone, " 12\n", "tolv\n"), {4, "\"tolv\" er ikke et antal toner"}},
        {replaced(kMeantone, " 2/1\n", " 3/1\n"),
         {17, "perioden er ikke en oktav (2/1 eller 1200.0 cent)"}},
        {replaced(kMeantone, " 2/1\n", ""), {0, "filen slutter efter 11 af 12 toner"}},
        {replaced(kMeantone, " 5/4\n", " 5/0\n"), {9, "forholdet 5/0 er ikke et positivt tal"}},
        {replaced(kMeantone, " 5/4\n", " -5/4\n"), {9, "et forhold kan ikke være negativt"}},
        {replaced(kMeantone, " 5/4\n", " 5/x\n"), {9, "\"5/x\" er ikke et forhold n/d"}},
        {replaced(kMeantone, " 5/4\n", " stor terts\n"),
         {9, "\"stor terts\" er hverken cent (med decimalpunktum) eller et forhold n/d"}},
        {replaced(kMeantone, " 5/4\n", " 386,3 ! terts\n"),
         {9, "\"386,3\" har decimalkomma; brug decimalpunktum"}},
        {replaced(kMeantone, " 76.04900\n", "\t76,049\r\n"),
         {6, "\"76,049\" har decimalkomma; brug decimalpunktum"}},
        {replaced(kMeantone, " 5/4\n", "\n"), {9, "linjen er tom, men der skulle stå en tone"}},
        {replaced(kMeantone, " 5/4\n", " 431.0\n"),
         {9, "tone 4 ligger mere end 30 cent fra den ligesvævende stemning"}},
        {replaced(kMeantone, " 76.04900\n", " 99999999999999999/1\n"),
         {6, "tone 1 ligger mere end 30 cent fra den ligesvævende stemning"}},
        {std::string(formats::kScalaFileMaxBytes + 1, '!'),
         {0, "filen er større end 64 kB og er ikke en skala med 12 toner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(errorOf(c.text), c.expected);
    }
}

}  // namespace
