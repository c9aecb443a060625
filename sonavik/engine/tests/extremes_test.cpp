// The play sequence on the most extreme values a pupil can type, at each of the three sample
// rates: the sequence ends at its third tick with one image of the right size and header, with no
// undefined behaviour on the way (the sanitizer build runs this table too).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/capturing_player.h"
#include "audio/wav_image.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "startup_fixture.h"

namespace {

using sonavik::kCosine;
using sonavik::kSine;

// The extremes are texts, not numbers, because they enter through the fields and must pass the
// same conversion as typed input.
constexpr const char* kMax = "2147483647";
constexpr const char* kMin = "-2147483648";

// With either, only the play sequence and the image's size and header are checked, not whether its
// samples are silence.
enum class Sound { silent, audible, either };

// One row of typed values and settings, applied on top of the state after start-up.
struct ExtremeCase {
    const char* name;
    const char* freq;
    const char* start;
    const char* end;
    const char* envelope[5];  // attack, decay, release, sustain level, peak increment
    const char* modFrequency;
    const char* modDepth;
    int fmMode;
    int volume;
    bool silentTimbre;  // every partial slider at 0: magnitudeSum 0
    Sound sound;
};

const ExtremeCase kCases[] = {
    {"start and end at the int32 maximum",
     "220",
     kMax,
     kMax,
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::silent},
    {"start and end at the int32 minimum",
     "220",
     kMin,
     kMin,
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::silent},
    {"the whole int32 range",
     "220",
     kMin,
     kMax,
     {kMax, kMax, kMax, "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::either},
    {"envelope times at the int32 minimum",
     "220",
     "0",
     "4000",
     {kMin, kMin, kMin, "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::either},
    {"levels at the int32 maximum, volume 800",
     "220",
     "0",
     "4000",
     {"5", "5", "5", kMax, kMax},
     "0",
     "0",
     1,
     800,
     false,
     Sound::audible},
    {"levels at the int32 minimum, volume 50",
     "220",
     "0",
     "4000",
     {"5", "5", "5", kMin, kMin},
     "0",
     "0",
     2,
     50,
     false,
     Sound::audible},
    {"frequency 0",
     "0",
     "0",
     "4000",
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::either},
    {"negative frequency",
     "-440",
     "0",
     "4000",
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::audible},
    {"frequency 1E300",
     "1E300",
     "0",
     "4000",
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::either},
    {"vibrato at 1E300 Hz and depth, constant",
     "220",
     "0",
     "4000",
     {"0", "0", "0", "30", "0"},
     "1E300",
     "1E300",
     1,
     100,
     false,
     Sound::either},
    {"vibrato at 1E300 Hz and depth, swelling",
     "220",
     kMin,
     kMax,
     {"0", "0", "0", "30", "0"},
     "1E300",
     "-1E300",
     2,
     800,
     false,
     Sound::either},
    {"magnitudeSum 0",
     "220",
     "0",
     "4000",
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     true,
     Sound::silent},
    {"polyphony 0: the note ends before it starts",
     "220",
     "3000",
     "1000",
     {"0", "0", "0", "30", "0"},
     "0",
     "0",
     2,
     100,
     false,
     Sound::silent},
};

constexpr std::int32_t kRates[] = {11025, 22050, 44100};

// One test instance. The pointer refers into kCases, which has static storage, so it stays valid
// for the whole run.
struct Param {
    const ExtremeCase* c;
    std::int32_t rate;
};

// Crosses each case with each rate: 13 rows and 3 rates give 39 instances.
std::vector<Param> params() {
    std::vector<Param> all;
    for (const ExtremeCase& c : kCases) {
        for (std::int32_t rate : kRates)
            all.push_back({&c, rate});
    }
    return all;
}

// Reads four bytes as a little-endian number: 11 2B 00 00 (hex) gives 0x2B11 = 11025. The caller
// must make sure that at + 3 lies within the span.
std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
    // Bytes promote to int, which holds a shift by 16 but not each shift by 24 (0x80 << 24 exceeds
    // its maximum), so the top byte is widened to unsigned first.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

class ExtremesTest : public testing::TestWithParam<Param> {};

// Follows the window's order: settings and field texts first, then the press, then timer ticks
// until the timer is to stop. Only then is the captured image examined.
TEST_P(ExtremesTest, PlaySequenceEndsWithOneImageOfTheMelodysLength) {
    const ExtremeCase& c = *GetParam().c;
    const std::int32_t rate = GetParam().rate;
    sonavik::testing::StartedUp app;
    // The rate is reached through its button, from the 11025 of start-up. A rate the button does
    // not offer would keep this loop running for ever.
    while (app.state.sampleRate != rate)
        sonavik::BtSamplerateClick(app.state);
    // Start-up leaves noteCount at 1, so the first row of fields is the whole melody.
    app.fields.freq[1] = c.freq;
    app.fields.start[1] = c.start;
    app.fields.end[1] = c.end;
    for (int j = 1; j <= 3; ++j)
        app.fields.envTime[j] = c.envelope[j - 1];
    // The levels follow the three times in the array: j = 1 reads envelope[3], the sustain level,
    // and j = 2 reads envelope[4], the peak increment.
    for (int j = 1; j <= 2; ++j)
        app.fields.envLevel[j] = c.envelope[j + 2];
    app.fields.modFrequency = c.modFrequency;
    app.fields.modDepth = c.modDepth;
    // Start-up has already set fmMode 2, so only mode 1 needs a click.
    if (c.fmMode == 1)
        sonavik::RbMode1Click(app.state);
    sonavik::SbVolRegChange(app.state, c.volume);
    if (c.silentTimbre) {
        // This is the one slider that start-up leaves away from 0, so clearing it silences the
        // whole timbre. The refresh below is needed as well, since magnitudeSum changes only when
        // the sliders are recomputed.
        app.fields.sliderPositions[1][kSine] = 0;
        sonavik::OpdaterScrollbarsClick(app.state, app.fields);
        ASSERT_EQ(app.state.magnitudeSum, 0);
    }

    audio::CapturingPlayer player;
    const sonavik::PressOutcome pressed = sonavik::LydMS2Click(app.state, app.fields, ".");
    // Each text in the table is a number its field accepts, so the extremes reach the arithmetic
    // instead of ending at a conversion error.
    ASSERT_EQ(pressed.error, std::nullopt);
    ASSERT_TRUE(pressed.enableTimer);
    int ticks = 0;
    bool ended = false;
    // The limit of ten lets a sequence that never stops its timer fail at the tick count below
    // instead of hanging the test.
    while (!ended && ticks < 10) {
        const sonavik::TickOutcome outcome =
            sonavik::TimerLydMS2Timer(app.state, app.fields, ".", player);
        ASSERT_EQ(outcome.error, std::nullopt);
        EXPECT_FALSE(outcome.renderFailed);
        ended = outcome.disableTimer;
        ++ticks;
    }
    EXPECT_EQ(ticks, 3) << "the sequence ends at its third tick";
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_EQ(player.images.size(), 1u);

    const std::vector<std::uint8_t>& image = player.images.front();
    // The expected length comes from the fixed melody duration and the rate alone, so a note typed
    // to end at the int32 maximum must not lengthen the image. Each sample takes one byte.
    const std::int32_t samples = audio::wavSampleCount(sonavik::kMelodyDurationMs, rate);
    ASSERT_EQ(image.size(), audio::kWavHeaderBytes + std::size_t(samples));
    EXPECT_EQ(u32At(image, 24), static_cast<std::uint32_t>(rate));
    // The data size stands at 42, not at the 40 of the shortest WAV header: 12 bytes of RIFF
    // header, 8 + 18 of format chunk and 4 of data tag come before it.
    EXPECT_EQ(u32At(image, 42), static_cast<std::uint32_t>(samples));
    bool silent = true;
    // Starts behind the header, whose bytes are not samples; one byte other than the silence byte
    // makes the result false for good.
    for (std::size_t p = audio::kWavHeaderBytes; p < image.size(); ++p)
        silent = silent && image[p] == audio::kSilenceByte;
    if (c.sound != Sound::either) {
        EXPECT_EQ(silent, c.sound == Sound::silent);
    }
    if (c.silentTimbre) {
        EXPECT_GT(app.state.polyphony, 0);  // silent for the timbre, not for want of a note
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremesTest, testing::ValuesIn(params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique, hence the rate at the end: "frequency 0" at
                             // 11025 becomes "frequency_0_11025".
                             std::string name = info.param.c->name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values other than EOF, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name + "_" + std::to_string(info.param.rate);
                         });

}  // namespace
