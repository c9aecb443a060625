/*
 * Checks the renderer from both ends: whole melodies against known bytes, and the steps behind
 * them (polyphony, envelope level, vibrato swell, partial waveform) against values worked by hand.
 * A test typically edits the fields or the state of a StartedUp fixture, calls the handlers that
 * carry fields into the state, and renders through renderSamples, which checks the header and
 * returns the bytes after it. loneNoteByte joins the two ends by rebuilding one byte from
 * envelopeLevel and partialWaveform. Rendering writes polyphony and melodySampleCount into the
 * state it is given, so a test that needs the earlier state copies it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "audio/capturing_player.h"
#include "platform/rounding.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/renderer_testing.h"
#include "startup_fixture.h"

namespace {

using sonavik::kCosine;
using sonavik::kNoteEnd;
using sonavik::kNoteStart;
using sonavik::kReleaseEnd;
using sonavik::kSine;
using sonavik::SynthState;
using sonavik::testing::StartedUp;

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Reads a little-endian 32-bit number. The top byte is widened to unsigned before its shift,
// because a value of 128 or more moved up 24 places does not fit a signed int.
std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

// The sample bytes of the rendered melody, after checking that the header describes them.
std::vector<std::uint8_t> renderSamples(SynthState& state, unsigned threads = 0) {
    // With a thread count of 0 the renderer chooses the number itself.
    const audio::WavImage image = sonavik::renderMelodyImage(state, threads);
    const auto bytes = image.bytes();
    // The checks here are EXPECT rather than ASSERT, since a fatal assertion can only stand in a
    // function returning void. A bad header is therefore reported and the bytes are still
    // returned.
    EXPECT_TRUE(image.complete());
    EXPECT_EQ(u32At(bytes, 24), static_cast<std::uint32_t>(state.sampleRate));
    // The length field counts the sample bytes alone, without the header.
    EXPECT_EQ(u32At(bytes, 42), bytes.size() - audio::kWavHeaderBytes);
    return {bytes.begin() + audio::kWavHeaderBytes, bytes.end()};
}

// Also true when first is at or past the end of the samples, so the size has to be checked
// separately for a claim of silence to mean anything.
bool allSilentFrom(const std::vector<std::uint8_t>& samples, std::size_t first) {
    for (std::size_t p = first; p < samples.size(); ++p) {
        if (samples[p] != audio::kSilenceByte)
            return false;
    }
    return true;
}

// The note lasts 4000 ms, which at 11025 Hz is samples 0 to 44099; the melody goes on to 5500 ms,
// sample 60637.5, cut to 60637. The size is asserted fatally because the later lines index and
// iterate up to sample 44100.
TEST(StartUpMelodyTest, IsOneSineOfLevelThirtyFollowedBySilence) {
    StartedUp app;
    const std::vector<std::uint8_t> samples = renderSamples(app.state);
    ASSERT_EQ(samples.size(), 60637u);
    EXPECT_EQ(app.state.melodySampleCount, 60637);
    EXPECT_EQ(app.state.polyphony, 1);

    // A value is cut towards zero and added to 127. Sample 1 is 30 sin(2 pi 220 / 11025) = 3.75,
    // giving 127 + 3 = 130; sample 2 is 7.44, giving 134.
    const std::uint8_t first[16] = {127, 130, 134, 138, 141, 144, 147, 150,
                                    152, 154, 155, 156, 156, 156, 156, 155};
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(samples[p], first[p]) << "sample " << p;
    // The note ends after exactly 880 periods, so its last samples mirror its first ones: -7.4
    // gives 127 - 7 = 120 and -3.75 gives 127 - 3 = 124.
    EXPECT_EQ(samples[44098], 120);
    EXPECT_EQ(samples[44099], 124);
    EXPECT_TRUE(allSilentFrom(samples, 44100));

    // The peaks stay just short of 30 and cutting towards zero takes them to 29 on both sides: 127
    // - 29 = 98 and 127 + 29 = 156. Rounding downwards would put the lowest byte at 97.
    const auto [low, high] = std::minmax_element(samples.begin(), samples.begin() + 44100);
    EXPECT_EQ(*low, 98);
    EXPECT_EQ(*high, 156);
}

TEST(RenderMelodyTest, PlaysTheRenderedImageOnceAndChangesOnlyPolyphonyAndSampleCount) {
    StartedUp app;
    app.state.noteCount = 3;
    app.setEnvelope("20", "30", "40", "25", "10");
    app.state.modFrequency = 4;
    app.state.modDepth = 3;
    // Taken before anything renders. The two fields that may change are set by hand further down,
    // so comparing the whole state catches a change to any other field.
    SynthState expected = app.state;
    SynthState copy = app.state;
    const audio::WavImage image = sonavik::renderMelodyImage(copy);

    audio::CapturingPlayer player;
    sonavik::renderMelody(app.state, player);
    // Fatal, because the next check reads images[0].
    ASSERT_EQ(player.images.size(), 1u);
    EXPECT_TRUE(std::equal(image.bytes().begin(), image.bytes().end(), player.images[0].begin(),
                           player.images[0].end()));
    expected.polyphony = 3;
    expected.melodySampleCount = 60637;
    EXPECT_EQ(app.state, expected);
}

// The threads take whole blocks of samples; every split must give the same bytes.
TEST(RenderMelodyTest, GivesTheSameBytesOnAnyNumberOfThreads) {
    StartedUp app;
    app.state.noteCount = 6;
    app.setEnvelope("30", "50", "300", "20", "15");
    app.state.modFrequency = 3;
    app.state.modDepth = 2;
    app.fields.sliderPositions[3][kCosine] = 40;
    sonavik::OpdaterScrollbarsClick(app.state, app.fields);
    // Copied before the first rendering so that both thread counts start from the same state.
    SynthState other = app.state;
    const std::vector<std::uint8_t> one = renderSamples(app.state, 1);
    EXPECT_EQ(renderSamples(other, 3), one);
    // Two silent renderings would agree as well; this makes sure the comparison was about sound.
    EXPECT_FALSE(allSilentFrom(one, 0));
}

// The envelope example: 0 to 1000 ms at 11025 with attack 100, decay 100, release 200, L1 30 and
// L2 20, whose boundaries are 0, 1102, 2205, 11025, 13230.
struct EnvelopePoint {
    // The sample index, counted from the start of the melody and not from the start of the note.
    std::int32_t p;
    std::int64_t atVolume100;
    std::int64_t atVolume150;
};

// The end time is only written to a field; setEnvelope afterwards brings it into the state along
// with the envelope, so it has to come second.
TEST(EnvelopeLevelTest, FollowsAttackDecaySustainAndReleaseLines) {
    StartedUp app;
    app.fields.end[1] = "1000";
    app.setEnvelope("100", "100", "200", "30", "20");
    // The attack climbs to L1 + L2 = 50, not to L1, and the decay falls from there to 30. At
    // sample 551 the attack has reached 50 * 552 / 1103 = 25.02, and at volume 150 that is 37.53,
    // which rounds to 38.
    const EnvelopePoint points[] = {{0, 0, 0},       {1, 0, 0},       {1101, 50, 75},
                                    {1102, 50, 75},  {2204, 30, 45},  {2205, 30, 45},
                                    {11024, 30, 45}, {11025, 30, 45}, {13229, 0, 0},
                                    {13230, 0, 0},   {-1, 0, 0},      {551, 25, 38}};
    // The volume is set straight in the state between the calls, with no refresh: the level is
    // scaled by the volume of the moment.
    for (const EnvelopePoint& point : points) {
        app.state.volume = 100;
        EXPECT_EQ(sonavik::envelopeLevel(app.state, point.p, 1), point.atVolume100) << point.p;
        app.state.volume = 150;
        EXPECT_EQ(sonavik::envelopeLevel(app.state, point.p, 1), point.atVolume150) << point.p;
    }
}

struct TieCase {
    const char* level;
    int volume;
    std::int64_t value;
};

// A block note at level L and volume V sounds at Round(L V / 100), ties to even.
TEST(EnvelopeLevelTest, RoundsTiesToEven) {
    // 14.5 goes to 14 and 15.5 to 16, so neither rounding halves up nor cutting them off would
    // pass both; -14.5 goes to -14. The rows giving 15 and 800 are exact.
    const TieCase cases[] = {
        {"29", 50, 14}, {"31", 50, 16}, {"30", 50, 15}, {"-29", 50, -14}, {"100", 800, 800}};
    for (const TieCase& c : cases) {
        StartedUp app;
        app.setEnvelope("0", "0", "0", c.level, "0");
        app.state.volume = c.volume;
        EXPECT_EQ(sonavik::envelopeLevel(app.state, 1000, 1), c.value)
            << c.level << " " << c.volume;
    }
}

// The byte of sample p of a lone unmodulated note (polyphony 1), from the envelope and the
// waveform at the note's exact phase.
std::uint8_t loneNoteByte(const SynthState& state, std::int32_t p) {
    // Omega is rounded to double first, then the phase is formed in long double and rounded once.
    // The order matters because encoding drops the fraction, so a slightly different phase can
    // give the neighbouring byte.
    const double omega =
        static_cast<double>(2 * 3.141592653589793238462643383279502884L * state.noteFreq[1]);
    const double x = static_cast<double>(p * static_cast<long double>(omega) / state.sampleRate);
    const long double level = static_cast<long double>(sonavik::envelopeLevel(state, p, 1));
    // The waveform is already divided by the magnitude sum. There is no division by the polyphony,
    // which is why the result only fits melodies where it is 1.
    return audio::encodeSample(static_cast<double>(level * sonavik::partialWaveform(state, x)));
}

TEST(EnvelopeLevelTest, LetsTheLaterPhaseWinWhereThePhasesOverlap) {
    StartedUp app;
    // The note ends at 50 ms, inside its 100 ms attack. Boundaries 0, 1102, 2205, 551, 1653.
    app.fields.end[1] = "50";
    // The peak is 40 + 60 = 100. With the sustain starting at 2205 and the note ending at 551, the
    // sustain is empty.
    app.setEnvelope("100", "100", "100", "40", "60");
    struct {
        std::int32_t p;
        std::int64_t level;
    } const points[] = {
        {100, 9},               // attack: 100 / 1103 * 101
        {551, 40},              // the release starts from L1, not from the level the attack reached
        {1102, 20},             // the release overwrites the decay
        {1653, 70},             // past the release the decay still holds: 100 - 60 / 1104 * 552
        {2204, 40}, {2205, 0},  // no phase holds any more
    };
    // At 1102 the release is halfway down from 40, giving 20, where the decay alone would give
    // about 100. The release stops holding at 1653, and the level jumps up to the decay line,
    // which runs on until 2205.
    for (const auto& point : points) {
        EXPECT_EQ(sonavik::envelopeLevel(app.state, point.p, 1), point.level) << point.p;
    }
    // The renderer must not take the end of the release for the end of the note.
    const std::vector<std::uint8_t> samples = renderSamples(app.state);
    // These samples all lie after the release end at 1653 but before the decay end at 2205.
    for (std::int32_t p : {1700, 1900, 2100, 2204}) {
        EXPECT_EQ(samples[p], loneNoteByte(app.state, p)) << "sample " << p;
    }
    EXPECT_FALSE(allSilentFrom(samples, 1653));
    EXPECT_TRUE(allSilentFrom(samples, 2205));
}

// The renderer gets the harmonics by a recurrence from the fundamental; every one of the twenty
// components must come out as the waveform computes it directly.
TEST(RenderMelodyTest, MixesEveryComponentAsTheWaveformAtTheNotesPhase) {
    StartedUp app;
    const int sines[10] = {-100, 50, -33, 25, -20, 17, -14, 12, -11, 10};
    const int cosines[10] = {30, -40, 25, -20, 15, -10, 8, -6, 4, -2};
    for (int k = 1; k <= 10; ++k) {
        app.fields.sliderPositions[k][kSine] = sines[k - 1];
        app.fields.sliderPositions[k][kCosine] = cosines[k - 1];
    }
    // Slider positions reach the amplitudes in the state only through this call.
    sonavik::OpdaterScrollbarsClick(app.state, app.fields);
    app.fields.freq[1] = "1234.5";
    app.setEnvelope("0", "0", "0", "100", "0");
    app.state.volume = 800;  // the louder, the finer the bytes resolve the waveform
    const std::vector<std::uint8_t> samples = renderSamples(app.state);
    // The stride of 37 samples spreads the checks over the whole note and over many different
    // phases.
    for (std::int32_t p = 0; p < 44100; p += 37) {
        EXPECT_EQ(samples[p], loneNoteByte(app.state, p)) << "sample " << p;
    }
}

// Negative envelope times put phases before the start or leave the sustain past the release.
TEST(EnvelopeLevelTest, SoundsWhereverAPhaseHoldsEvenOutsideStartAndReleaseEnd) {
    StartedUp app;
    app.fields.start[1] = "1000";
    app.fields.end[1] = "2000";
    // Boundaries 11025, 5512, 5512, 22050, 16537.
    app.setEnvelope("-500", "0", "-500", "30", "0");
    // Attack and release both end before they begin, so they are empty. What remains is the
    // sustain from 5512 up to but not including 22050.
    EXPECT_EQ(sonavik::envelopeLevel(app.state, 5512, 1), 30);   // sustain before the start
    EXPECT_EQ(sonavik::envelopeLevel(app.state, 20000, 1), 30);  // and past the release end
    EXPECT_EQ(sonavik::envelopeLevel(app.state, 5511, 1), 0);
    EXPECT_EQ(sonavik::envelopeLevel(app.state, 22050, 1), 0);
    const std::vector<std::uint8_t> samples = renderSamples(app.state);
    for (std::int32_t p : {5512, 6000, 12000, 20000, 22049}) {
        EXPECT_EQ(samples[p], loneNoteByte(app.state, p)) << "sample " << p;
    }
    EXPECT_TRUE(allSilentFrom(samples, 22050));
}

// Levels and boundaries at the int32 limits: the peak L1 + L2 and S - 1 are exact in 64 bits.
TEST(EnvelopeLevelTest, StaysExactAtTheInt32Limits) {
    // A bare state with the boundaries written in directly, so that no handler stands between the
    // extreme values and the level computation.
    SynthState state;
    state.volume = 800;
    state.envLevels[1] = kInt32Max;
    state.envLevels[2] = kInt32Max;
    state.noteSampleTimes[1][kNoteStart] = kInt32Min;
    state.noteSampleTimes[1][2] = kInt32Max;
    state.noteSampleTimes[1][3] = kInt32Max;
    state.noteSampleTimes[1][kNoteEnd] = kInt32Max;
    state.noteSampleTimes[1][kReleaseEnd] = kInt32Max;
    // Attack from (-2^31 - 1, 0) to (2^31 - 1, 2^32 - 2): at p = -1 exactly half of the peak.
    EXPECT_EQ(sonavik::envelopeLevel(state, -1, 1), std::int64_t{kInt32Max} * 8);
    EXPECT_EQ(sonavik::interpolateLevel(0, -1, 0, 1, 2 * std::int64_t{kInt32Max}), kInt32Max);
}

struct LineCase {
    std::int64_t x, x0, y0, x1, y1, value;
};

TEST(InterpolateLevelTest, RoundsThePointOnTheLineHalfToEven) {
    // Each row is x, then the two ends of the line, then the result. The halves 0.5, 1.5 and 7.5
    // go to 0, 2 and 8, the even neighbour each time; the last two rows cover a falling line and
    // one that crosses zero.
    const LineCase cases[] = {
        {1, 0, 0, 2, 1, 0},           // 0.5
        {1, 0, 0, 2, 3, 2},           // 1.5
        {3, 0, 0, 4, 10, 8},          // 7.5
        {1101, -1, 0, 1102, 50, 50},  // 49.95
        {1, 0, 30, 3, 0, 20},        {0, -2, -10, 2, 10, 0},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(sonavik::interpolateLevel(c.x, c.x0, c.y0, c.x1, c.y1), c.value) << c.x;
    }
}

// n is the sample, a and b the ends of the swell.
struct SwellCase {
    std::int32_t n;
    double a, b, value;
};

TEST(VibratoSwellTest, RisesToOneAtTheQuarterPointAndFallsBackToZero) {
    // The rise is 4 (n - A) / (B - A) and the fall 4 (B - n) / (3 (B - A)). For n = 3 between 0
    // and 10 the rise would give 1.2, above the peak, while the fall gives 28 / 30. Expected
    // fractions are divided in long double and rounded once, since the comparison is exact.
    const SwellCase cases[] = {
        {0, 0, 44100, 0},
        {11025, 0, 44100, 1},
        {22050, 0, 44100, static_cast<double>(2.0L / 3)},
        {44100, 0, 44100, 0},
        {44101, 0, 44100, 0},
        {-1, 0, 44100, 0},
        {5512, 0, 44100, static_cast<double>(5512 * 4.0L / 44100)},
        {100, 100, 100, 0},  // B <= A
        {50, 100, 40, 0},    // B < A
        {101, 100, 104, 1},  // the quarter point itself
        {102, 100, 104, static_cast<double>(8.0L / 12)},
        {3, 0, 10, static_cast<double>(28.0L / 30)},  // Q = 2.5: both ranges hold; falling counts
    };
    for (const SwellCase& c : cases) {
        EXPECT_EQ(sonavik::vibratoSwell(c.n, c.a, c.b), c.value) << c.n << " " << c.a << " " << c.b;
    }
}

TEST(PartialWaveformTest, AddsTheHarmonicsDividedByTheMagnitudeSum) {
    SynthState state;
    state.partialAmp[1][kSine] = 1;
    state.partialAmp[3][kCosine] = -0.5;
    // Deliberately not the sum of the amplitudes set above, which is 1.5: the waveform divides by
    // the stored field and does not add up the amplitudes again.
    state.magnitudeSum = 2;
    for (double x : {0.0, 0.3, 2.0, 1234.5}) {
        EXPECT_NEAR(sonavik::partialWaveform(state, x), (std::sin(x) - 0.5 * std::cos(3 * x)) / 2,
                    1e-15)
            << x;
    }
    // An argument of magnitude 2^63 or more gives 0, partial by partial.
    const double limit = 9223372036854775808.0;
    EXPECT_EQ(sonavik::partialWaveform(state, limit), 0);
    EXPECT_EQ(sonavik::partialWaveform(state, -limit), 0);
    EXPECT_EQ(sonavik::partialWaveform(state, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(sonavik::partialWaveform(state, std::numeric_limits<double>::quiet_NaN()), 0);
    state.partialAmp[1][kSine] = 0;
    EXPECT_NE(sonavik::partialWaveform(state, limit / 4.5), 0);  // cos(3 x): 3 x < 2^63
    EXPECT_EQ(sonavik::partialWaveform(state, limit / 2.5), 0);  // 3 x >= 2^63
}

struct PolyphonyCase {
    const char* name;
    int noteCount;
    const char* times[3][2];  // start, end of notes 1 ... 3
    std::int32_t polyphony;
};

TEST(PolyphonyTest, CountsTheNotesStartingWithinEachNote) {
    // A note counts itself and includes its end sample. 999 ms ends at 11013, short of the next
    // start at 11025. In the third case the long note counts itself and the note at 2000 ms, but
    // not the earlier one still sounding when it starts. A note that ends before it starts does
    // not even count itself.
    const PolyphonyCase cases[] = {
        {"second starts as the first ends", 2, {{"0", "1000"}, {"1000", "2000"}}, 2},
        {"first ends at sample 11013", 2, {{"0", "999"}, {"1000", "2000"}}, 1},
        {"a long note does not count the one before it",
         3,
         {{"0", "500"}, {"100", "3000"}, {"2000", "2500"}},
         2},
        {"every note ends before it starts", 2, {{"100", "50"}, {"300", "200"}}, 0},
    };
    for (const PolyphonyCase& c : cases) {
        StartedUp app;
        app.state.noteCount = c.noteCount;
        // The table counts from 0 and the notes from 1. Rows beyond noteCount hold null pointers,
        // so the loop must stop there.
        for (int i = 0; i < c.noteCount; ++i) {
            app.fields.start[i + 1] = c.times[i][0];
            app.fields.end[i + 1] = c.times[i][1];
        }
        ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
        EXPECT_EQ(sonavik::melodyPolyphony(app.state), c.polyphony) << c.name;
    }
    StartedUp app;
    app.state.noteCount = 20;
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    EXPECT_EQ(sonavik::melodyPolyphony(app.state), 20);
}

// Divisions by zero: no sound, but a whole melody of silence that plays to its end.
TEST(SilentMelodyTest, RendersSilenceWhenTheMixWouldDivideByZero) {
    // The amplitude of partial 1 comes back while the magnitude sum stays 0. The silence therefore
    // comes from the zero divisor and not from a missing timbre.
    StartedUp noTimbre;
    noTimbre.state.partialAmp[1][kSine] = 0;
    noTimbre.state.magnitudeSum = 0;
    GivVaerdiClick(noTimbre.state, noTimbre.fields);  // partial 1's sine is back at 1.0
    std::vector<std::uint8_t> samples = renderSamples(noTimbre.state);
    EXPECT_EQ(samples.size(), 60637u);
    EXPECT_EQ(noTimbre.state.polyphony, 1);
    EXPECT_TRUE(allSilentFrom(samples, 0));

    // Ends before it starts, but its release from 50 to 1050 ms still reaches past its start.
    StartedUp noPolyphony;
    noPolyphony.fields.start[1] = "100";
    noPolyphony.fields.end[1] = "50";
    noPolyphony.setEnvelope("0", "0", "1000", "30", "0");
    // The release runs from sample 551 to 11576, so the level at 5000 is about 18. Without this
    // check the silence below could be the envelope's doing instead of the polyphony of 0.
    ASSERT_NE(sonavik::envelopeLevel(noPolyphony.state, 5000, 1), 0);
    samples = renderSamples(noPolyphony.state);
    EXPECT_EQ(noPolyphony.state.polyphony, 0);
    EXPECT_EQ(samples.size(), 60637u);
    EXPECT_TRUE(allSilentFrom(samples, 0));
}

TEST(VibratoTest, DepthZeroRendersTheSameBytesInBothModes) {
    StartedUp app;
    app.state.noteCount = 4;
    app.setEnvelope("50", "50", "100", "30", "10");
    // A modulation frequency other than 0 makes sure that it is the depth of 0 that removes the
    // vibrato.
    app.fields.modFrequency = "6";
    app.fields.modDepth = "0";
    udregnModulationsFrekvensClick(app.state, app.fields, ".");
    SynthState mode1 = app.state;
    mode1.fmMode = 1;
    SynthState mode2 = app.state;
    mode2.fmMode = 2;
    const std::vector<std::uint8_t> bytes1 = renderSamples(mode1);
    EXPECT_EQ(renderSamples(mode2), bytes1);

    // With a depth the modes differ, and both differ from no vibrato at all.
    mode1.modDepth = mode2.modDepth = 20;
    // Both states have been rendered already, which is harmless: only the polyphony and the sample
    // count changed, and each rendering sets them anew.
    const std::vector<std::uint8_t> vibrato1 = renderSamples(mode1);
    const std::vector<std::uint8_t> vibrato2 = renderSamples(mode2);
    EXPECT_NE(vibrato1, bytes1);
    EXPECT_NE(vibrato2, bytes1);
    EXPECT_NE(vibrato1, vibrato2);
}

TEST(SampleRateTest, RendersTwiceTheSamplesButKeepsOldNotePositionsUntilTheNoteRefresh) {
    StartedUp app;
    sonavik::BtSamplerateClick(app.state);
    std::vector<std::uint8_t> samples = renderSamples(app.state);
    // 5500 ms at 22050 Hz. The note boundaries are stored as sample numbers, so the old end of
    // 44100 now falls at 2 seconds.
    EXPECT_EQ(samples.size(), 121275u);
    EXPECT_EQ(app.state.melodySampleCount, 121275);
    EXPECT_FALSE(allSilentFrom(samples, 44000));
    EXPECT_TRUE(allSilentFrom(samples, 44100));

    // Recomputes the boundaries at the new rate: 4000 ms becomes sample 88200.
    ASSERT_EQ(sonavik::opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    samples = renderSamples(app.state);
    EXPECT_FALSE(allSilentFrom(samples, 88000));
    EXPECT_TRUE(allSilentFrom(samples, 88200));
}

TEST(LoudnessTest, WrapsAroundInsteadOfClippingAtVolume800) {
    StartedUp app;
    app.setEnvelope("0", "0", "0", "100", "0");
    app.state.volume = 800;
    EXPECT_EQ(sonavik::envelopeLevel(app.state, 10, 1), 800);
    const std::vector<std::uint8_t> samples = renderSamples(app.state);
    // 800 sin(2 pi 220 p / 11025): 100.04, 198.51, 293.86, 384.60, 469.31
    const std::uint8_t expected[] = {127, 227, 69, 164, 255, 84};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(samples[p], expected[p]) << "sample " << p;
}

// Notes beyond the int32 sample range, and values no field limits: no undefined behaviour, and
// every melody keeps its length.
struct ExtremeCase {
    const char* name;
    const char* freq;
    const char* start;
    const char* end;
    const char* envelope[5];
    const char* modFrequency;
    const char* modDepth;
    int fmMode;
    // Whether the whole melody must be silence; the other rows must have at least one sample that
    // is not.
    bool silent;
};

TEST(ExtremeValuesTest, RenderWithoutUndefinedBehaviour) {
    const char* huge = "2147483647";
    const char* least = "-2147483648";
    // A note at 50000 ms lies past the melody's end, hence silence. For 1.7e308 Hz, 2 pi times the
    // frequency overflows to infinity and every partial gives 0. At 5e16 Hz the fundamental stays
    // below 2^63 for the whole note, so that case still sounds.
    const ExtremeCase cases[] = {
        {"note beyond the sample range",
         "220",
         "50000",
         "60000",
         {"0", "0", "0", "30", "0"},
         "0",
         "0",
         2,
         true},
        {"times at the int32 limits",
         "220",
         least,
         huge,
         {huge, least, huge, "30", "0"},
         "0",
         "0",
         2,
         false},
        {"levels at the int32 limits",
         "220",
         "0",
         "1000",
         {"10", "10", "10", huge, huge},
         "0",
         "0",
         1,
         false},
        {"negative levels",
         "220",
         "0",
         "1000",
         {"10", "10", "10", least, least},
         "0",
         "0",
         2,
         false},
        {"largest frequency",
         "1.7e308",
         "0",
         "4000",
         {"0", "0", "0", "30", "0"},
         "0",
         "0",
         2,
         true},
        {"frequency reaching the sine limit",
         "5e16",
         "0",
         "4000",
         {"0", "0", "0", "30", "0"},
         "0",
         "0",
         2,
         false},
        {"largest modulation",
         "220",
         "0",
         "4000",
         {"0", "0", "0", "30", "0"},
         "1.7e308",
         "1.7e308",
         1,
         false},
        {"largest depth, swelling",
         "-440",
         least,
         huge,
         {"5", "5", "5", "30", "0"},
         "5",
         "1.7e308",
         2,
         true},
    };
    for (const ExtremeCase& c : cases) {
        StartedUp app;
        app.fields.freq[1] = c.freq;
        app.fields.start[1] = c.start;
        app.fields.end[1] = c.end;
        app.fields.modFrequency = c.modFrequency;
        app.fields.modDepth = c.modDepth;
        app.state.fmMode = c.fmMode;
        app.state.volume = 800;
        ASSERT_EQ(udregnModulationsFrekvensClick(app.state, app.fields, "."), std::nullopt);
        app.setEnvelope(c.envelope[0], c.envelope[1], c.envelope[2], c.envelope[3], c.envelope[4]);
        const std::vector<std::uint8_t> samples = renderSamples(app.state);
        // The length does not depend on the notes, even when one ends at the largest int32 time.
        EXPECT_EQ(samples.size(), 60637u) << c.name;
        EXPECT_EQ(allSilentFrom(samples, 0), c.silent) << c.name;
    }
}

// Where a partial's argument reaches 2^63 the renderer leaves its recurrence for the waveform
// itself; both sides of that point must agree with the waveform at the exact phase.
TEST(ExtremeValuesTest, FollowsTheWaveformAcrossTheSineLimit) {
    StartedUp app;
    app.fields.freq[1] = "5e16";
    ASSERT_EQ(opdaterToneClick(app.state, app.fields, "."), std::nullopt);
    app.fields.sliderPositions[2][kCosine] = -50;
    sonavik::OpdaterScrollbarsClick(app.state, app.fields);
    const std::vector<std::uint8_t> samples = renderSamples(app.state);
    const long double omega =
        static_cast<double>(2 * 3.141592653589793238462643383279502884L * app.state.noteFreq[1]);
    // Counts the samples where the tenth partial's argument has reached 2^63. The two partials
    // with an amplitude, 1 and 2, stay below it throughout the note.
    int beyond = 0;
    for (std::int32_t p = 1; p < 44100; p += 97) {
        const double x = static_cast<double>(p * omega / 11025);
        if (std::fabs(10.0L * x) >= 9223372036854775808.0L)
            ++beyond;
        EXPECT_EQ(samples[p], loneNoteByte(app.state, p)) << "sample " << p;
    }
    // 10 x passes 2^63 after about 2.94 s, near sample 32370, so roughly 120 of the 455 samples
    // checked lie beyond it. The two bounds make sure that both sides of the limit were really
    // compared.
    EXPECT_GT(beyond, 100);
    EXPECT_LT(beyond, 400);
}

}  // namespace
