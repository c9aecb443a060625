// The tone panel's figures against values worked out here from the formulas themselves: the
// classic wave shapes' periods and spectra, a stale sum's mismatch, the partials over half the
// sample rate at the three rates and with both kinds of vibrato, the notes' envelope corners and
// the rendered sound's extremes per column.
#include "sonavik/editor/tone_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace sonavik::tone {
namespace {

constexpr double kPi = std::numbers::pi;
using Row = std::array<int, kPartialCount>;  // hundredths, partial 1 ... 10

// The state the partial sliders leave: amplitudes, magnitudes and their sum; with staleSum, partial
// 1's sine has then been set to 1.0 without the partial-slider refresh, which leaves the rest.
SynthState timbre(const Row& sines, const Row& cosines, bool staleSum = false) {
    SynthState state;
    state.magnitudeSum = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        const double a = sines[k - 1] / 100.0;
        const double b = cosines[k - 1] / 100.0;
        state.partialAmp[k][kSine] = a;
        state.partialAmp[k][kCosine] = b;
        state.partialAmp[k][kMagnitude] = std::hypot(a, b);
        state.magnitudeSum += std::hypot(a, b);
    }
    if (staleSum)
        state.partialAmp[1][kSine] = 1.0;
    return state;
}

struct TimbreCase {
    const char* name;
    Row sines;
    Row cosines;
    bool staleSum;
    // f at x = pi / 2 and x = pi / 4, worked out by hand from the series.
    double atHalfPi;
    double atQuarterPi;
};

std::ostream& operator<<(std::ostream& out, const TimbreCase& c) {
    return out << c.name;
}

constexpr Row kNone{};
// Savtak, Firkant, Trompet as the presets write them.
constexpr Row kSawtooth{100, 50, 33, 25, 20, 17, 14, 12, 11, 10};
constexpr Row kSquare{100, 0, 33, 0, 20, 0, 14, 0, 11, 0};
constexpr Row kTrumpet{90, 90, 78, 72, 48, 24, 12, 12, 6, 0};
constexpr double kSawtoothSum = 2.92;
constexpr double kSquareSum = 1.78;
constexpr double kTrumpetSum = 4.32;
constexpr double kRoot2 = std::numbers::sqrt2;

const TimbreCase kTimbres[] = {
    // sin(k pi/2) is 1, 0, -1, 0, ...; the sawtooth and the square share the odd partials.
    {"sawtooth", kSawtooth, kNone, false, (1 - 0.33 + 0.20 - 0.14 + 0.11) / kSawtoothSum,
     (1 / kRoot2 + 0.50 + 0.33 / kRoot2 - 0.20 / kRoot2 - 0.17 - 0.14 / kRoot2 + 0.11 / kRoot2 +
      0.10) /
         kSawtoothSum},
    {"square", kSquare, kNone, false, (1 - 0.33 + 0.20 - 0.14 + 0.11) / kSquareSum,
     (1 + 0.33 - 0.20 - 0.14 + 0.11) / kRoot2 / kSquareSum},
    // cos(k pi/2) is 0, -1, 0, 1, ...: partial 2 and 4 of a cosine-only spectrum.
    {"cosines only",
     kNone,
     {0, 50, 0, 25, 0, 0, 0, 0, 0, 0},
     false,
     (-0.50 + 0.25) / 0.75,
     (0 - 0.25) / 0.75},
    // Partial 1 at 1.0 while the sum is still that of 0.90: the tone is louder than its sum
    // says.
    {"trumpet with a stale sum", kTrumpet, kNone, true,
     (1.0 - 0.78 + 0.48 - 0.12 + 0.06) / kTrumpetSum,
     (1.0 / kRoot2 + 0.90 + 0.78 / kRoot2 - 0.48 / kRoot2 - 0.24 - 0.12 / kRoot2 + 0.06 / kRoot2) /
         kTrumpetSum},
};

class Timbre : public testing::TestWithParam<TimbreCase> {};

TEST_P(Timbre, PeriodIsTheSumOfThePartialsOverTheirStoredSum) {
    const TimbreCase& c = GetParam();
    const SynthState state = timbre(c.sines, c.cosines, c.staleSum);
    const std::vector<double> points = periodPoints(state, 8);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_NEAR(
        points[0],
        0.0 +
            [&] {
                double cosines = 0;
                for (int k = 1; k <= kPartialCount; ++k)
                    cosines += c.cosines[k - 1] / 100.0;
                return cosines / state.magnitudeSum;
            }(),
        1e-12);
    EXPECT_NEAR(points[2], c.atHalfPi, 1e-12);
    EXPECT_NEAR(points[1], c.atQuarterPi, 1e-12);
    // Every point as the series gives it.
    const std::vector<double> fine = periodPoints(state, 360);
    for (int j = 0; j < 360; ++j) {
        const double x = 2 * kPi * j / 360;
        double f = (c.staleSum ? 1.0 : c.sines[0] / 100.0) * std::sin(x) +
                   c.cosines[0] / 100.0 * std::cos(x);
        for (int k = 2; k <= kPartialCount; ++k)
            f += c.sines[k - 1] / 100.0 * std::sin(k * x) +
                 c.cosines[k - 1] / 100.0 * std::cos(k * x);
        EXPECT_NEAR(fine[static_cast<std::size_t>(j)], f / state.magnitudeSum, 1e-12) << j;
    }
}

TEST_P(Timbre, SpectrumIsEachPartialsShareWithItsPhase) {
    const TimbreCase& c = GetParam();
    const SynthState state = timbre(c.sines, c.cosines, c.staleSum);
    const auto bars = spectrum(state);
    double shares = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        const PartialBar& bar = bars[static_cast<std::size_t>(k - 1)];
        const double a = k == 1 && c.staleSum ? 1.0 : c.sines[k - 1] / 100.0;
        const double b = c.cosines[k - 1] / 100.0;
        EXPECT_EQ(bar.partial, k);
        EXPECT_NEAR(bar.magnitude, std::sqrt(a * a + b * b) / state.magnitudeSum, 1e-15) << k;
        EXPECT_NEAR(bar.sine, a / state.magnitudeSum, 1e-15) << k;
        EXPECT_NEAR(bar.cosine, b / state.magnitudeSum, 1e-15) << k;
        if (a != 0 || b != 0) {
            EXPECT_NEAR(bar.phaseDegrees, b == 0 ? (a > 0 ? 0 : 180) : (a == 0 ? 90 : 45), 1e-9);
        }
        shares += bar.magnitude;
    }
    // The shares add up to the whole tone unless partial 1 is louder than its sum.
    if (c.staleSum)
        EXPECT_NEAR(shares, (kTrumpetSum + 0.10) / kTrumpetSum, 1e-12);
    else
        EXPECT_NEAR(shares, 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Timbre, testing::ValuesIn(kTimbres));

TEST(TimbreEdges, AllSlidersAtZeroIsSilence) {
    const SynthState state = timbre(kNone, kNone);
    for (const double point : periodPoints(state, 16))
        EXPECT_EQ(point, 0.0);
    for (const PartialBar& bar : spectrum(state))
        EXPECT_EQ(bar.magnitude, 0.0);
    EXPECT_EQ(waveformDescription(periodPoints(state, 16), ","), "Bølgeform: stilhed");
    // Partial 1's sine at 1.0 with the sum still 0: the renderer plays silence, and so does this.
    const SynthState stale = timbre(kNone, kNone, true);
    for (const double point : periodPoints(stale, 16))
        EXPECT_EQ(point, 0.0);
}

TEST(TimbreEdges, PhaseOfANegativeSineAndOfMixedParts) {
    const auto bars =
        spectrum(timbre({-100, 30, 0, 0, 0, 0, 0, 0, 0, 0}, {0, -30, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(bars[0].phaseDegrees, 180, 1e-12);
    EXPECT_NEAR(bars[1].phaseDegrees, -45, 1e-12);
}

TEST(TimbreEdges, DescriptionsInDanish) {
    const SynthState state = timbre({100, 50, 0, 0, 0, 0, 0, 0, 0, 0}, kNone);
    EXPECT_EQ(spectrumDescription(spectrum(state), HalfRate{}),
              "Spektrum: deltone 1 67 %, deltone 2 33 %, deltone 3 0 %, deltone 4 0 %, deltone 5 "
              "0 %, deltone 6 0 %, deltone 7 0 %, deltone 8 0 %, deltone 9 0 %, deltone 10 0 %");
    HalfRate half;
    half.firstPartial = 6;
    EXPECT_NE(spectrumDescription(spectrum(state), half)
                  .find("; over halvdelen af samplerate: deltone 6\u201310"),
              std::string::npos);
    EXPECT_EQ(
        waveformDescription(periodPoints(timbre({50, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kNone), 400), ","),
        "Bølgeform: én periode af tonen, fra -1 til 1");
    EXPECT_EQ(
        waveformDescription(periodPoints(timbre(kNone, {0, 50, 0, 0, 0, 0, 0, 0, 0, 0}), 8), "."),
        "Bølgeform: én periode af tonen, fra -1 til 1");
}

// ---------------------------------------------------------------------- the typed melody

// The window's fields as texts; every note's fields as the defaults would leave them unless set.
class Fields final : public FieldTexts {
  public:
    std::array<std::string, kMaxNotes> freq;
    std::array<std::string, kMaxNotes> start;
    std::array<std::string, kMaxNotes> end;
    std::array<std::string, 3> envTimes{"0", "0", "0"};
    std::array<std::string, 2> envLevels{"30", "0"};
    std::string modFrequency = "0";
    std::string modDepth = "0";

    Fields() {
        freq.fill("220");
        start.fill("0");
        end.fill("4000");
    }
    void note(int i, std::string f, std::string s, std::string e) {
        freq[i - 1] = std::move(f);
        start[i - 1] = std::move(s);
        end[i - 1] = std::move(e);
    }

    std::string freqText(int i) const override { return freq.at(i - 1); }
    std::string startText(int i) const override { return start.at(i - 1); }
    std::string endText(int i) const override { return end.at(i - 1); }
    std::string envTimeText(int j) const override { return envTimes.at(j - 1); }
    std::string envLevelText(int j) const override { return envLevels.at(j - 1); }
    std::string modFrequencyText() const override { return modFrequency; }
    std::string modDepthText() const override { return modDepth; }
};

SynthState melodyState(int noteCount, int sampleRate, int fmMode = 2) {
    SynthState state;
    state.noteCount = noteCount;
    state.sampleRate = sampleRate;
    state.fmMode = fmMode;
    state.envLevels[1] = 30;
    return state;
}

TEST(TypedMelody, ReadsTheNotesUpToTheCountAndSkipsWhatDoesNotConvert) {
    Fields fields;
    fields.note(1, "990", "0", "4000");
    fields.note(2, "abc", "0", "4000");    // skipped
    fields.note(3, "311,25", "150", "x");  // the end does not convert: skipped
    fields.note(4, "311,25", "150", "900");
    fields.note(5, "5000", "0", "4000");  // beyond the count
    fields.envTimes = {"100", "zz", "200"};
    fields.modDepth = "";
    SynthState state = melodyState(4, 22050, 1);
    state.envTimes[2] = 7;
    state.modDepth = 0.5;
    const TypedMelody melody = readTypedMelody(state, fields, ",");
    ASSERT_EQ(melody.notes.size(), 2u);
    EXPECT_EQ(melody.notes[0], (TypedNote{1, 990, 0, 4000}));
    EXPECT_EQ(melody.notes[1], (TypedNote{4, 311.25, 150, 900}));
    EXPECT_EQ(melody.envTimes, (std::array<std::int32_t, 3>{100, 7, 200}));
    EXPECT_EQ(melody.modDepth, 0.5);
    EXPECT_EQ(melody.sampleRate, 22050);
    EXPECT_EQ(melody.fmMode, 1);
    EXPECT_EQ(melodyDescription(melody, ","),
              "Melodi: 2 toner fra 311,25 Hz til 990 Hz, mellem 0 og 4000 ms");
}

// ----------------------------------------------------------------------- half the sample rate

struct HalfRateCase {
    const char* name;
    int sampleRate;
    std::vector<TypedNote> notes;
    int expectedFirstPartial;  // 0: none
    int expectedNote;
    std::int32_t sustainLevel = 30;
};

// A melody whose notes sound: sustain level 30, no attack, decay or release.
TypedMelody audible() {
    TypedMelody melody;
    melody.envLevels = {30, 0};
    return melody;
}

std::ostream& operator<<(std::ostream& out, const HalfRateCase& c) {
    return out << c.name;
}

const HalfRateCase kHalfRates[] = {
    // 5512.5 / 990 = 5.57: partial 6 is 5940 Hz.
    {"990 Hz at 11025", 11025, {{1, 990, 0, 4000}}, 6, 1},
    {"990 Hz at 22050", 22050, {{1, 990, 0, 4000}}, 0, 0},
    {"990 Hz at 44100", 44100, {{1, 990, 0, 4000}}, 0, 0},
    // Exactly half the rate counts: 10 x 551.25 = 5512.5, 10 x 1102.5 = 11025, 5 x 4410 = 22050.
    {"partial 10 at exactly half of 11025", 11025, {{1, 551.25, 0, 4000}}, 10, 1},
    {"just below half of 11025", 11025, {{1, 551.2, 0, 4000}}, 0, 0},
    {"partial 10 at exactly half of 22050", 22050, {{1, 1102.5, 0, 4000}}, 10, 1},
    {"partial 5 at exactly half of 44100", 44100, {{1, 4410, 0, 4000}}, 5, 1},
    // The highest note names the range; a negative frequency sounds as its magnitude.
    {"the highest of three",
     11025,
     {{1, 220, 0, 4000}, {2, -1100, 0, 4000}, {3, 990, 0, 900}},
     6,
     2},
    {"the first of two equal notes", 11025, {{2, 990, 0, 4000}, {5, 990, 0, 900}}, 6, 2},
    // A note that starts after the 5.5 s of the melody is never heard.
    {"a note after the melody's end", 11025, {{1, 220, 0, 4000}, {2, 3000, 6000, 7000}}, 0, 0},
    {"a note that ends before it starts, silent", 11025, {{1, 3000, 4000, 3000}}, 0, 0},
    {"a note at level 0, silent", 11025, {{1, 3000, 0, 4000}}, 0, 0, 0},
};

class HalfRateTable : public testing::TestWithParam<HalfRateCase> {};

TEST_P(HalfRateTable, NamesThePartialsAtOrAboveTheLimit) {
    const HalfRateCase& c = GetParam();
    TypedMelody melody = audible();
    melody.sampleRate = c.sampleRate;
    melody.envLevels[0] = c.sustainLevel;
    melody.notes = c.notes;
    const HalfRate half = partialsOverHalfRate(melody);
    EXPECT_EQ(half.firstPartial, c.expectedFirstPartial);
    EXPECT_EQ(half.note, c.expectedNote);
    for (int k = 1; k <= kPartialCount; ++k)
        EXPECT_EQ(half.over(k), c.expectedFirstPartial != 0 && k >= c.expectedFirstPartial) << k;
    EXPECT_EQ(halfRateWarning(half, ",").empty(), c.expectedFirstPartial == 0);
}

INSTANTIATE_TEST_SUITE_P(Rates, HalfRateTable, testing::ValuesIn(kHalfRates));

TEST(HalfRateWarning, InTheUsersSeparator) {
    TypedMelody melody = audible();
    melody.notes = {{3, 990, 0, 4000}};
    EXPECT_EQ(halfRateWarning(partialsOverHalfRate(melody), ","),
              "Deltone 6\u201310 af tone 3 (990 Hz) ligger over 5512,5 Hz, halvdelen af samplerate "
              "11025, og lyder som forkerte toner.");
    melody.notes = {{1, 551.25, 0, 4000}};
    EXPECT_EQ(halfRateWarning(partialsOverHalfRate(melody), "."),
              "Deltone 10 af tone 1 (551.25 Hz) ligger over 5512.5 Hz, halvdelen af samplerate "
              "11025, og lyder som forkerte toner.");
}

// Notes timed as no pupil means them: one still sounding when the 5.5 s end (its release
// counted), one that ends before it starts; the first of each is named.
TEST(TimingWarning, NamesTheFirstNoteCutOffAndTheFirstBackwards) {
    const struct {
        const char* name;
        std::vector<TypedNote> notes;
        std::int32_t releaseMs;
        std::string expected;
    } cases[] = {
        {"in time", {{1, 220, 0, 4000}, {2, 330, 4000, 5500}}, 0, ""},
        {"ending at the very end", {{1, 220, 5000, 5500}}, 0, ""},
        {"its end past 5.5 s",
         {{1, 220, 0, 4000}, {4, 330, 5000, 6000}, {5, 440, 5000, 7000}},
         0,
         "Tone 4 varer ud over 5,5 s og bliver skåret af."},
        {"its release past 5.5 s",
         {{2, 220, 1000, 5200}},
         400,
         "Tone 2 varer ud over 5,5 s og "
         "bliver skåret af."},
        {"its release within 5.5 s", {{2, 220, 1000, 5000}}, 400, ""},
        {"starting after the end", {{3, 220, 6000, 7000}}, 0, ""},
        {"ending before it starts", {{3, 220, 3000, 1000}}, 0, "Tone 3 slutter, før den begynder."},
        {"both",
         {{6, 220, 2000, 1000}, {7, 220, 5000, 9000}, {8, 220, 3000, 2000}},
         0,
         "Tone 7 varer ud over 5,5 s og bliver skåret af.\nTone 6 slutter, før den begynder."},
    };
    for (const auto& c : cases) {
        TypedMelody melody = audible();
        melody.envTimes[2] = c.releaseMs;
        melody.notes = c.notes;
        EXPECT_EQ(timingWarning(melody, ","), c.expected) << c.name;
    }
}

// The panel keeps one reckoner while the pupil edits: after each edit it must say what a fresh
// reckoning of the melody says, whichever note or setting the edit changed.
TEST(HalfRateReckoner, FollowsEveryEditAsAFreshReckoning) {
    TypedMelody melody = audible();
    melody.modFrequency = 5;
    melody.modDepth = 40;
    melody.notes = {{1, 220, 0, 4000}, {2, 440, 500, 4000}, {3, 300, 1000, 4000}};
    const TypedNote added{4, 2000, 0, 4000};
    const std::function<void(TypedMelody&)> edits[] = {
        [](TypedMelody&) {},
        [](TypedMelody& m) { m.notes[1].frequencyHz = 1000; },  // note 2 now the highest
        [](TypedMelody& m) { m.notes[1].frequencyHz = 440; },   // and back
        [](TypedMelody& m) { m.notes[2].frequencyHz = 1000; },
        [](TypedMelody& m) { m.modDepth = 0; },  // no vibrato
        [](TypedMelody& m) { m.modDepth = 80; },
        [](TypedMelody& m) { m.notes[2].startMs = 6000; },  // note 3 after the melody's end
        [](TypedMelody& m) { m.envLevels[0] = 0; },         // every note silent
        [](TypedMelody& m) { m.envLevels[0] = 30; },
        [](TypedMelody& m) { m.sampleRate = 22050; },
        [](TypedMelody& m) { m.notes.erase(m.notes.begin()); },  // a field that no longer converts
        [added](TypedMelody& m) { m.notes.push_back(added); },
    };
    HalfRateReckoner reckoner;
    int step = 0;
    for (const auto& edit : edits) {
        edit(melody);
        EXPECT_EQ(reckoner.partialsOverHalfRate(melody), partialsOverHalfRate(melody)) << step;
        ++step;
    }
    EXPECT_NE(reckoner.partialsOverHalfRate(melody).firstPartial, 0);
}

// The top of the swing from the continuous phase x(tau) = 2 pi f tau (1 + D s(tau) sin(2 pi fm
// tau)), s the swell (1 throughout in mode 1): its rate of change, on a fine grid over the note.
double continuousTop(double f, double fm, double depth, int mode, double startS, double endS) {
    const double D = depth / 1000;
    double top = 0;
    for (double tau = startS; tau <= endS; tau += 1e-5) {
        double s = 1;
        double ds = 0;
        if (mode == 2) {
            const double quarter = startS + (endS - startS) / 4;
            if (tau <= quarter) {
                s = (tau - startS) / (quarter - startS);
                ds = 1 / (quarter - startS);
            } else {
                s = (endS - tau) / (endS - quarter);
                ds = -1 / (endS - quarter);
            }
        }
        const double theta = 2 * kPi * fm * tau;
        const double rate = 1 + D * (s * std::sin(theta) + tau * ds * std::sin(theta) +
                                     tau * s * 2 * kPi * fm * std::cos(theta));
        top = std::max(top, std::fabs(rate));
    }
    return f * top;
}

struct VibratoCase {
    const char* name;
    int sampleRate;
    int mode;
    double fm;
    double depth;
    int expectedFirstPartial;
};

std::ostream& operator<<(std::ostream& out, const VibratoCase& c) {
    return out << c.name;
}

// One note of 500 Hz from 0 to 4000 ms. Read naively, a depth of 10 thousandths would swing it
// only to 505 Hz; the phase p * omega makes the swing grow with time, to about 1128 Hz at the end
// of the note in mode 1 and about 710 Hz in mode 2.
const VibratoCase kVibratos[] = {
    {"mode 1 at 11025", 11025, 1, 5, 10, 5},   // 5512.5 / 1128 = 4.9
    {"mode 2 at 11025", 11025, 2, 5, 10, 8},   // 5512.5 / 710 = 7.8
    {"mode 1 at 22050", 22050, 1, 5, 10, 10},  // 11025 / 1128 = 9.8
    {"mode 2 at 22050", 22050, 2, 5, 10, 0},
    {"mode 1 at 44100", 44100, 1, 5, 10, 0},
    {"mode 1, a depth of 40 at 44100", 44100, 1, 5, 40,
     8},  // top about 3013 Hz: 22050 / 3013 = 7.3
    {"no modulation frequency", 11025, 1, 0, 10, 0},
};

class Vibrato : public testing::TestWithParam<VibratoCase> {};

TEST_P(Vibrato, TopOfTheSwingAsTheRendererSweepsIt) {
    const VibratoCase& c = GetParam();
    TypedMelody melody = audible();
    melody.sampleRate = c.sampleRate;
    melody.fmMode = c.mode;
    melody.modFrequency = c.fm;
    melody.modDepth = c.depth;
    melody.notes = {{1, 500, 0, 4000}};
    const double top = topFrequency(melody, melody.notes[0]);
    EXPECT_NEAR(top, continuousTop(500, c.fm, c.depth, c.mode, 0, 4.0), top * 0.005);
    const HalfRate half = partialsOverHalfRate(melody);
    EXPECT_EQ(half.firstPartial, c.expectedFirstPartial);
    if (half.firstPartial != 0) {
        EXPECT_NE(halfRateWarning(half, ",").find("(500 Hz, med vibrato op til "),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Swings, Vibrato, testing::ValuesIn(kVibratos));

// ------------------------------------------------------------------------- the notes' shapes

struct ShapeCase {
    const char* name;
    TypedNote note;
    std::array<std::int32_t, 3> envTimes;
    std::array<std::int32_t, 2> envLevels;
    std::vector<EnvelopePoint> expected;
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) {
    return out << c.name;
}

// The corners by the renderer's rules at 1 ms a sample: each line starts one sample before its
// phase, Round((y1 - y0) / (x1 - x0) (x - x0) + y0).
const ShapeCase kShapes[] = {
    // Attack (−1, 0) to (100, 50): 50/101 at 0 rounds to 0, 4950/101 at 99 to 50. Decay (99, 50)
    // to (200, 30); release (999, 30) to (1200, 0): 6000/201 below 30 at 1199 rounds to 0.
    {"attack, decay, sustain, release",
     {1, 440, 0, 1000},
     {100, 100, 200},
     {30, 20},
     {{0, 0},
      {99, 50},
      {100, 50},
      {199, 30},
      {200, 30},
      {999, 30},
      {1000, 30},
      {1199, 0},
      {1200, 0}}},
    // The note ends while its decay still runs: the release starts from the sustain level.
    {"an end inside the decay",
     {1, 440, 0, 150},
     {100, 100, 100},
     {30, 20},
     {{0, 0}, {99, 50}, {100, 50}, {149, 40}, {150, 30}, {199, 15}, {200, 15}, {249, 0}, {250, 0}}},
    // Cut at the melody's start: a block of the sustain level from 0.
    {"begun before the melody",
     {1, 440, -100, 100},
     {0, 0, 0},
     {30, 0},
     {{0, 30}, {99, 30}, {100, 0}}},
    {"after the melody's end", {1, 440, 6000, 7000}, {0, 0, 0}, {30, 0}, {}},
};

class Shape : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shape, CornersOfTheEnvelope) {
    const ShapeCase& c = GetParam();
    TypedMelody melody;
    melody.envTimes = c.envTimes;
    melody.envLevels = c.envLevels;
    melody.notes = {c.note};
    EXPECT_EQ(envelopeShape(melody, c.note), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Envelopes, Shape, testing::ValuesIn(kShapes));

// ------------------------------------------------------------------------- the rendered sound

TEST(ColumnExtremesTest, EachColumnsLowestAndHighestSample) {
    const std::vector<std::uint8_t> samples{127, 130, 120, 0, 255, 127, 126, 128, 127, 140};
    // Ten samples in three columns: [0, 3), [3, 6), [6, 10).
    EXPECT_EQ(columnExtremes(samples, 3),
              (std::vector<ColumnExtremes>{{-7, 3}, {-127, 128}, {-1, 13}}));
    // More columns than samples: the columns between samples are empty.
    const std::vector<ColumnExtremes> wide = columnExtremes({samples.data(), 2}, 4);
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_TRUE(wide[0].empty());
    EXPECT_EQ(wide[1], (ColumnExtremes{0, 0}));
    EXPECT_TRUE(wide[2].empty());
    EXPECT_EQ(wide[3], (ColumnExtremes{3, 3}));
    EXPECT_TRUE(columnExtremes({}, 5)[4].empty());
}

// ------------------------------------------------------------------------ one partial alone

TEST(OnePartial, OnlyThatPartialAtItsOwnMagnitude) {
    SynthState state = timbre(kTrumpet, {0, 0, 40, 0, 0, 0, 0, 0, 0, 0}, true);
    const SynthState before = state;
    const SynthState alone = onePartialState(state, 3);
    EXPECT_EQ(state, before);
    for (int k = 1; k <= kPartialCount; ++k) {
        if (k == 3)
            continue;
        EXPECT_EQ(alone.partialAmp[k][kSine], 0.0) << k;
        EXPECT_EQ(alone.partialAmp[k][kCosine], 0.0) << k;
    }
    EXPECT_EQ(alone.partialAmp[3][kSine], 0.78);
    EXPECT_EQ(alone.partialAmp[3][kCosine], 0.40);
    EXPECT_DOUBLE_EQ(alone.magnitudeSum, std::sqrt(0.78 * 0.78 + 0.40 * 0.40));
    // Partial 1 as the state holds it (1.0), whatever its magnitude column says.
    EXPECT_EQ(onePartialState(state, 1).magnitudeSum, 1.0);
    // The sound of one partial is one sine of amplitude 1 (in units of the envelope).
    const auto bars = spectrum(alone);
    EXPECT_NEAR(bars[2].magnitude, 1.0, 1e-15);
}

TEST(StateAsFieldsStand, ReadsTheFieldsIntoACopyAsThePlayButtonDoes) {
    Fields fields;
    fields.note(1, "440", "100", "1000");
    fields.envTimes = {"50", "0", "200"};
    fields.modFrequency = "5";
    SynthState state = melodyState(1, 11025);
    const SynthState before = state;
    const auto result = stateAsFieldsStand(state, fields, ",");
    ASSERT_TRUE(std::holds_alternative<SynthState>(result));
    EXPECT_EQ(state, before);
    const SynthState& copy = std::get<SynthState>(result);
    EXPECT_EQ(copy.noteFreq[1], 440.0);
    EXPECT_EQ(copy.modFrequency, 5.0);
    // The note times follow the envelope just read, as at the play timer's first tick.
    EXPECT_EQ(copy.noteTimes[1][kAttackEnd], 150);
    EXPECT_EQ(copy.noteTimes[1][kReleaseEnd], 1200);
    EXPECT_EQ(copy.noteSampleTimes[1][kReleaseEnd], 1200 * 11025 / 1000);

    fields.note(1, "abc", "100", "1000");
    const auto failed = stateAsFieldsStand(state, fields, ",");
    ASSERT_TRUE(std::holds_alternative<FieldError>(failed));
    EXPECT_EQ(std::get<FieldError>(failed), (FieldError{Field::noteFrequency, 1, "abc"}));
}

}  // namespace
}  // namespace sonavik::tone
