#include "sonavik/editor/spectrum_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace sonavik::editor {
namespace {

// The two messages, spelled out here as the pupils must read them.
const std::string kBraceText =
    "Data skal være på formen {3,2.12,6.6}. Bemærk at vi starter med en \"Tuborg\" og at vi bruger "
    "komma som adskildelse og punktum til decimaltal.";
const std::string kErrorText =
    "Der er fejl i din dataindlæsning. Der skal være 20 tal, og du skal bruge komma som adskilder "
    "og evt . til decimaltal.";

using Row =
    std::array<int, 10>;  // positions of the sine or of the cosine sliders, partial 1 ... 10

constexpr int S = 37;  // a position no line of the cases sets, to see which sliders were left alone
constexpr Row kZeros{};
constexpr Row kUntouched{S, S, S, S, S, S, S, S, S, S};
constexpr Row kStartUpSines{-100, 0, 0, 0, 0, 0, 0, 0, 0, 0};

std::string sliderName(int partial, int column) {
    return "pt" + std::to_string(partial) + std::to_string(column);
}

// The window's twenty sliders as the reader sees them. Every set and every message goes into one
// log, so that the order of the two is checked too.
class RecordingSliders final : public SpectrumSliders {
  public:
    RecordingSliders(const Row& sines, const Row& cosines) : sines_(sines), cosines_(cosines) {}

    int partialSliderPosition(int partial, int column) const override {
        return row(column).at(partial - 1);
    }

    void setPartialSliderPosition(int partial, int column, int position) override {
        EXPECT_TRUE(partial >= 1 && partial <= 10) << partial;
        EXPECT_TRUE(column == kSine || column == kCosine) << column;
        EXPECT_TRUE(position >= -100 && position <= 100) << position;
        int& slider = row(column).at(partial - 1);
        // What the slider's change handler sees: it runs only when the position really changes.
        if (slider != position)
            ++changes;
        slider = position;
        log.push_back(sliderName(partial, column) + "=" + std::to_string(position));
    }

    void showMessage(std::string_view message) { log.emplace_back(message); }

    const Row& sines() const { return sines_; }
    const Row& cosines() const { return cosines_; }

    std::vector<std::string> log;
    int changes = 0;

  private:
    Row& row(int column) { return column == kSine ? sines_ : cosines_; }
    const Row& row(int column) const { return column == kSine ? sines_ : cosines_; }

    Row sines_;
    Row cosines_;
};

SpectrumReadResult read(std::string_view line, std::string_view separator,
                        RecordingSliders& sliders) {
    return readSpectrumLine(line, separator, sliders,
                            [&](std::string_view message) { sliders.showMessage(message); });
}

struct ReadCase {
    const char* name;
    std::string line;
    Row startSines, startCosines;
    Row sines, cosines;  // afterwards
    int numbersSet;
    bool braceMissing;
    bool failed;
};

// The sliders a reading sets, in the order of the line's numbers.
// Test names instead of byte dumps in failure reports.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

const std::array<const char*, 20> kSliderOfNumber{
    "pt11", "pt21", "pt31", "pt41", "pt51", "pt61", "pt71", "pt81", "pt91", "pt101",
    "pt12", "pt22", "pt32", "pt42", "pt52", "pt62", "pt72", "pt82", "pt92", "pt102"};

std::string numbersFrom(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n)
        text += (n > first ? "," : "") + std::to_string(n);
    return text;
}

const std::string kOneToTwenty = numbersFrom(1, 20);
constexpr Row kMinusOneToTen{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10};
constexpr Row kMinusElevenToTwenty{-11, -12, -13, -14, -15, -16, -17, -18, -19, -20};

const ReadCase kReadCases[] = {
    {"StartUpLineMovesNothing", std::string(kStartUpLine), kStartUpSines, kZeros, kStartUpSines,
     kZeros, 20, false, false},
    {"Sawtooth",
     "{100,50,33,25,20,17,14,12,11,10,0,0,0,0,0,0,0,0,0,0}",
     kStartUpSines,
     kZeros,
     {-100, -50, -33, -25, -20, -17, -14, -12, -11, -10},
     kZeros,
     20,
     false,
     false},
    {"TenthIsSineOfPartialTenTwentiethItsCosine",
     "{0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,0,0,0,9}",
     kUntouched,
     kUntouched,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, -7},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, -9},
     20,
     false,
     false},
    {"AllTwentyInOrder", "{" + kOneToTwenty + "}", kUntouched, kUntouched, kMinusOneToTen,
     kMinusElevenToTwenty, 20, false, false},
    // The example of the brace message: its last item has no "," after it.
    {"MessageExampleSetsTwoThenFails",
     "{3,2.12,6.6}",
     kUntouched,
     kUntouched,
     {-3, -2, S, S, S, S, S, S, S, S},
     kUntouched,
     2,
     false,
     true},
    // Without the brace the first digit stands in for it: "100" is read as "00".
    {"MissingBraceEatsFirstDigit", "100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}", kStartUpSines,
     kZeros, kZeros, kZeros, 20, true, false},
    {"MissingBraceStillReadsTheRest", "x" + kOneToTwenty + "}", kUntouched, kUntouched,
     kMinusOneToTen, kMinusElevenToTwenty, 20, true, false},
    {"MissingBraceAndNothingElse", "7", kUntouched, kUntouched, kUntouched, kUntouched, 0, true,
     true},
    {"NineteenNumbers",
     "{" + numbersFrom(1, 19) + "}",
     kUntouched,
     kUntouched,
     kMinusOneToTen,
     {-11, -12, -13, -14, -15, -16, -17, -18, S, S},
     18,
     false,
     true},
    {"MissingClosingBrace",
     "{" + kOneToTwenty,
     kUntouched,
     kUntouched,
     kMinusOneToTen,
     {-11, -12, -13, -14, -15, -16, -17, -18, -19, S},
     19,
     false,
     true},
    {"TextAfterClosingBraceIgnored", "{" + kOneToTwenty + "} og mere,7}x", kUntouched, kUntouched,
     kMinusOneToTen, kMinusElevenToTwenty, 20, false, false},
    // Blanks are every code up to 32: tabs and line breaks too.
    {"BlanksAroundEverything",
     " \t\r\n{ 1 ,\t2,3 , 4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19, 20\t}", kUntouched, kUntouched,
     kMinusOneToTen, kMinusElevenToTwenty, 20, false, false},
    {"Clamped",
     "{150,-250,1e300,-1e300,100.4,-100.5,101,-101,0,0,0,0,0,0,0,0,0,0,0,0}",
     kUntouched,
     kUntouched,
     {-100, 100, -100, 100, -100, 100, -100, 100, 0, 0},
     kZeros,
     20,
     false,
     false},
    {"RoundedHalfToEven",
     "{2.5,3.5,-2.5,0.5,-0.5,6.6,1.5,2.49,-7.5,1e1,+5,-0,5E-1,.5,7.,0,0,0,0,0}",
     kUntouched,
     kUntouched,
     {-2, -4, 2, 0, 0, -7, -2, -2, 8, -10},
     {-5, 0, 0, 0, -7, 0, 0, 0, 0, 0},
     20,
     false,
     false},
    {"Empty", "", kUntouched, kUntouched, kUntouched, kUntouched, 0, false, true},
    {"OnlyBlanks", " \t \n", kUntouched, kUntouched, kUntouched, kUntouched, 0, false, true},
    {"OnlyTheBrace", "{", kUntouched, kUntouched, kUntouched, kUntouched, 0, false, true},
    // The second item starts with the second comma and so reads ",3".
    {"EmptyItem",
     "{1,,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}",
     kUntouched,
     kUntouched,
     {-1, S, S, S, S, S, S, S, S, S},
     kUntouched,
     1,
     false,
     true},
    {"EmptyFirstItem", "{,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}", kUntouched,
     kUntouched, kUntouched, kUntouched, 0, false, true},
    {"NotANumber",
     "{1,2,tre,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}",
     kUntouched,
     kUntouched,
     {-1, -2, S, S, S, S, S, S, S, S},
     kUntouched,
     2,
     false,
     true},
    {"BlankInsideANumber",
     "{1,2 5,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}",
     kUntouched,
     kUntouched,
     {-1, S, S, S, S, S, S, S, S, S},
     kUntouched,
     1,
     false,
     true},
    {"NoInfinityNanOrHex",
     "{1,inf,nan,0x10,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}",
     kUntouched,
     kUntouched,
     {-1, S, S, S, S, S, S, S, S, S},
     kUntouched,
     1,
     false,
     true},
    // Beyond even the extended range: not a number the conversion can hold.
    {"ExponentOverflow", "{1e5000,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}", kUntouched,
     kUntouched, kUntouched, kUntouched, 0, false, true},
    {"TwoDecimalPoints", "{1.2.3,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}", kUntouched,
     kUntouched, kUntouched, kUntouched, 0, false, true},
};

class ReadSpectrumLine : public ::testing::TestWithParam<std::tuple<ReadCase, std::string_view>> {};

TEST_P(ReadSpectrumLine, SetsSlidersInOrderAndShowsItsMessages) {
    const auto& [c, separator] = GetParam();
    RecordingSliders sliders(c.startSines, c.startCosines);
    const SpectrumReadResult result = read(c.line, separator, sliders);

    EXPECT_EQ(result.numbersSet, c.numbersSet);
    EXPECT_EQ(result.braceMissing, c.braceMissing);
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(sliders.sines(), c.sines);
    EXPECT_EQ(sliders.cosines(), c.cosines);

    // The brace message comes before the first slider moves, the read error after the last.
    std::vector<std::string> expected;
    if (c.braceMissing)
        expected.push_back(kBraceText);
    for (int n = 1; n <= c.numbersSet; ++n) {
        const int i = (n - 1) % 10;
        const int position = n <= 10 ? c.sines[i] : c.cosines[i];
        expected.push_back(std::string(kSliderOfNumber[n - 1]) + "=" + std::to_string(position));
    }
    if (c.failed)
        expected.push_back(kErrorText);
    EXPECT_EQ(sliders.log, expected);

    int moved = 0;
    for (int i = 0; i < 10; ++i) {
        moved += (c.sines[i] != c.startSines[i]) + (c.cosines[i] != c.startCosines[i]);
    }
    EXPECT_EQ(sliders.changes, moved);
}

INSTANTIATE_TEST_SUITE_P(PointAndCommaLocales, ReadSpectrumLine,
                         ::testing::Combine(::testing::ValuesIn(kReadCases),
                                            ::testing::Values(".", ",")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == "," ? "_Comma" : "_Point");
                         });

// Where the regional separator is neither the point nor the comma, both it and the point (which
// the brace message teaches) are decimal points.
TEST(ReadSpectrumLine, OtherRegionalSeparatorAndThePoint) {
    RecordingSliders sliders(kUntouched, kUntouched);
    const std::string arabicSeparator = "\u066B";
    const SpectrumReadResult result =
        read("{2" + arabicSeparator + "6,1.4,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}",
             arabicSeparator, sliders);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(sliders.sines(), (Row{-3, -1, -3, -4, -5, -6, -7, -8, -9, -10}));
}

// The twentieth item ends at the brace, not at a comma, so it reads the regional comma as a
// decimal separator: "12,5" there is 12.5 with the comma (the slider goes to -12) and the read
// error with the point, after nineteen sliders. The point works in both. (Where the read ends in
// the error, the nineteen sliders before were set as the table above checks.)
struct TwentiethCase {
    const char* name;
    std::string line;
    std::string_view separator;
    int numbersSet;
    bool failed;
    int lastCosine;  // pt102's position afterwards
};

const std::string kNineteenZeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
const TwentiethCase kTwentiethCases[] = {
    {"CommaInACommaLocale", "{" + kNineteenZeros + "12,5}", ",", 20, false, -12},
    {"CommaInAPointLocale", "{" + kNineteenZeros + "12,5}", ".", 19, true, S},
    {"PointInACommaLocale", "{" + kNineteenZeros + "13.5}", ",", 20, false, -14},
    {"PointInAPointLocale", "{" + kNineteenZeros + "13.5}", ".", 20, false, -14},
    // Twenty-one numbers: the last two are one item, "20,21", a number only with the comma.
    {"TwentyOneNumbersComma", "{" + kOneToTwenty + ",21}", ",", 20, false, -20},
    {"TwentyOneNumbersPoint", "{" + kOneToTwenty + ",21}", ".", 19, true, S},
    {"TwoCommasInTheTwentieth", "{" + kNineteenZeros + "1,2,3}", ",", 19, true, S},
    {"CommaThenPointInTheTwentieth", "{" + kNineteenZeros + "1,2.3}", ",", 19, true, S},
    // A comma in place of the brace: "20," is 20 with the comma, and nothing with the point.
    {"CommaInsteadOfClosingBraceComma", "{" + kOneToTwenty + ",}", ",", 20, false, -20},
    {"CommaInsteadOfClosingBracePoint", "{" + kOneToTwenty + ",}", ".", 19, true, S},
};

class ReadTwentiethItem : public ::testing::TestWithParam<TwentiethCase> {};

TEST_P(ReadTwentiethItem, TakesTheRegionalComma) {
    const TwentiethCase& c = GetParam();
    RecordingSliders sliders(kUntouched, kUntouched);
    const SpectrumReadResult result = read(c.line, c.separator, sliders);
    EXPECT_EQ(result.numbersSet, c.numbersSet);
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(sliders.cosines()[9], c.lastCosine);
}

INSTANTIATE_TEST_SUITE_P(BothLocales, ReadTwentiethItem, ::testing::ValuesIn(kTwentiethCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- presets

struct ExpectedPreset {
    const char* objectName;
    const char* caption;
    Row sines;  // the values the line stands for, partial 1 ... 10
};

// The wave shapes from their Fourier series, scaled to 100 for partial 1 and rounded half to even
// (100/8 = 12.5 is 12).
Row fourier(double (*coefficient)(int n)) {
    Row values{};
    for (int n = 1; n <= 10; ++n)
        values[n - 1] = static_cast<int>(std::nearbyint(100 * coefficient(n)));
    return values;
}
double triangle(int n) {
    return n % 2 == 0 ? 0.0 : ((n / 2) % 2 == 0 ? 1.0 : -1.0) / (n * n);
}
double sawtooth(int n) {
    return 1.0 / n;
}
double square(int n) {
    return n % 2 == 0 ? 0.0 : 1.0 / n;
}

const ExpectedPreset kExpectedPresets[] = {
    {"btnTrekant", "Trekant", fourier(triangle)},
    {"btnSavtak", "Savtak", fourier(sawtooth)},
    {"btnfirkant", "Firkant", fourier(square)},
    {"btnTrp", "Trompet", {90, 90, 78, 72, 48, 24, 12, 12, 6, 0}},
    {"btnKla", "Klarinet", {100, 0, 45, 12, 56, 30, 48, 30, 12, 0}},
    {"BtnFl", "Fløjte", {100, 100, 11, 18, 15, 0, 0, 0, 0, 0}},
    {"btnVio", "Violin", {88, 56, 48, 56, 88, 92, 92, 100, 88, 0}},
    {"btnPia", "Klaver", {100, 45, 28, 10, 5, 4, 2, 1, 1, 0}},
};

TEST(SpectrumPresets, EachLineReadsWithoutMessageAndSetsItsSpectrum) {
    ASSERT_EQ(std::size(kExpectedPresets), kSpectrumPresets.size());
    for (std::size_t i = 0; i < kSpectrumPresets.size(); ++i) {
        const SpectrumPreset& preset = kSpectrumPresets[i];
        const ExpectedPreset& expected = kExpectedPresets[i];
        SCOPED_TRACE(expected.objectName);
        EXPECT_EQ(preset.objectName, expected.objectName);
        EXPECT_EQ(preset.caption, expected.caption);

        for (std::string_view separator : {".", ","}) {
            RecordingSliders sliders(kUntouched, kUntouched);
            const SpectrumReadResult result = read(preset.line, separator, sliders);
            EXPECT_EQ(result.numbersSet, 20);
            EXPECT_FALSE(result.braceMissing || result.failed);
            Row positions{};
            for (int k = 0; k < 10; ++k)
                positions[k] = -expected.sines[k];
            EXPECT_EQ(sliders.sines(), positions);
            EXPECT_EQ(sliders.cosines(), kZeros);
            EXPECT_EQ(sliders.log.size(), 20u);  // sets only, no message
        }
    }
}

// The partials box shows 290 x 209 folded in and 553 x 377 unfolded: the five instruments must
// fit the small box, the wave shapes appear only in the large one, and no two buttons overlap.
TEST(SpectrumPresets, InstrumentsFitTheFoldedBoxWaveShapesOnlyTheUnfolded) {
    for (const SpectrumPreset& preset : kSpectrumPresets) {
        SCOPED_TRACE(std::string(preset.objectName));
        const bool waveShape = preset.objectName == "btnTrekant" ||
                               preset.objectName == "btnSavtak" ||
                               preset.objectName == "btnfirkant";
        const int bottom = preset.top + kPresetButtonHeight;
        EXPECT_EQ(waveShape, bottom > 209);
        EXPECT_LE(preset.left + kPresetButtonWidth, 290);
        EXPECT_LE(bottom, 377);
        for (const SpectrumPreset& other : kSpectrumPresets) {
            if (&other == &preset)
                continue;
            const bool apart = other.top >= bottom ||
                               preset.top >= other.top + kPresetButtonHeight ||
                               other.left >= preset.left + kPresetButtonWidth ||
                               preset.left >= other.left + kPresetButtonWidth;
            EXPECT_TRUE(apart) << other.objectName;
        }
    }
}

}  // namespace
}  // namespace sonavik::editor
