/*
 * Tests reading Scala tuning files, turning a scale into steps against equal temperament, and
 * writing scales and keyboard mappings. A step is a twentieth of a cent, counted positive
 * downwards, for the eleven tones between the root and the octave; the 600 passed along is the
 * largest distance allowed, 30 cents. read and errorOf wrap the reader for texts that must succeed
 * or fail, and the table of refusals edits one sample scale, kMeantone, whose line numbers it
 * expects.
 */
#include "formats/scala.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using formats::readScalaScale;
using formats::ScalaError;
using formats::ScalaScale;
using Steps = std::array<int, 11>;

// ADD_FAILURE marks the test failed but does not stop it, so an empty scale is returned; a caller
// that indexes pitches must ASSERT their number first.
ScalaScale read(const std::string& text) {
    const auto result = readScalaScale(text);
    if (const auto* error = std::get_if<ScalaError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<ScalaScale>(result);
}

// A text can be refused by the reader or, once read, by the step calculation. Both are tried, so
// the table of refusals need not say which one answers.
ScalaError errorOf(const std::string& text) {
    auto result = readScalaScale(text);
    if (auto* scale = std::get_if<ScalaScale>(&result)) {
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
    // Written as 5/4 in the file: 1200 * log2(1.25) = 386.3137 cents.
    EXPECT_NEAR(static_cast<double>(scale.pitches[3].cents), 386.3137138648348, 1e-9);
    EXPECT_NEAR(static_cast<double>(scale.pitches[11].cents), 1200.0, 1e-12);
}

TEST(ScalaScaleTest, BlankDescriptionTextAfterNumbersAndWholeNumberRatios) {
    // The blank second line is the description, not a line to skip. Text after a number is
    // ignored, "200." is cents because of its point, and the bare 2 is the ratio 2/1, so 1200
    // cents.
    const ScalaScale scale = read(
        "!\n"
        "\n"
        "12 notes\n"
        "100.0 C#\n200. D\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n"
        "2 octave\r\n");
    EXPECT_EQ(scale.description, "");
    ASSERT_EQ(scale.pitches.size(), 12u);
    EXPECT_EQ(scale.pitches[1].cents, 200.0L);
    EXPECT_NEAR(static_cast<double>(scale.pitches[11].cents), 1200.0, 1e-12);
    const auto steps = formats::stepsBelowEqualTemperament(scale, 600);
    ASSERT_TRUE(std::holds_alternative<Steps>(steps));
    EXPECT_EQ(std::get<Steps>(steps), Steps{});
}

TEST(ScalaScaleTest, StepsAreTheNearestTwentiethOfACent) {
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
        // Spreads the steps over both signs within -600 ... 600: i = 0 gives -600, the limit
        // itself, and i = 8 gives 1096 - 600 = 496. Negative steps lie above equal temperament, so
        // the first tone lands at 100 + 30 = 130 cents.
        expected[i] = (i * 137) % 1201 - 600;
        cents[i] = static_cast<double>((i + 1) * 100.0L - expected[i] / 20.0L);
    }
    const std::string text = formats::writeScalaScale("egen.scl", "Din Egen Stemning", cents);
    EXPECT_TRUE(text.starts_with("! egen.scl\n!\nDin Egen Stemning\n 12\n!\n"));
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
    // Checks chosen fragments, not the whole text: 261.0 must appear with six decimals, key 60 as
    // the reference, and the degrees 0 ... 11 in order at the end.
    const std::string kbm = formats::writeScalaKeyboardMapping("egen.kbm", 261.0L);
    EXPECT_NE(kbm.find("\n12\n! First MIDI note number to retune:\n0\n"), std::string::npos);
    EXPECT_NE(kbm.find("given:\n60\n"), std::string::npos);
    EXPECT_NE(kbm.find("\n261.000000\n"), std::string::npos);
    EXPECT_TRUE(kbm.ends_with("! Mapping.\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"));
}

TEST(ScalaScaleTest, UnusableScalesAreRefusedNamingLineAndFault) {
    // Changes the first match in its own copy, so kMeantone stays intact. from must occur in the
    // text, because find would otherwise give npos and replace would throw.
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
        {replaced(kMeantone, " 5/4\n", " 1e3\n"),
         {9, "\"1e3\" er hverken cent (med decimalpunktum) eller et forhold n/d"}},
        {replaced(kMeantone, " 5/4\n", " 386,3\n"),
         {9, "\"386,3\" er hverken cent (med decimalpunktum) eller et forhold n/d"}},
        {replaced(kMeantone, " 5/4\n", "\n"), {9, "linjen er tom, men der skulle stå en tone"}},
        {replaced(kMeantone, " 5/4\n", " 431.0\n"),
         {9, "tone 4 ligger mere end 30 cent fra den ligesvævende stemning"}},
        {replaced(kMeantone, " 76.04900\n", " 99999999999999999/1\n"),
         {6, "tone 1 ligger mere end 30 cent fra den ligesvævende stemning"}},
        {replaced(kMeantone, "Pietro", "P\xFF"), {3, "linjen er ikke gyldig UTF-8-tekst"}},
        {std::string(formats::kScalaFileMaxBytes + 1, '!'),
         {0, "filen er større end 64 kB og er ikke en skala med 12 toner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(errorOf(c.text), c.expected);
    }
}

}  // namespace
