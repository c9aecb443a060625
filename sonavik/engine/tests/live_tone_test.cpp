/*
 * Plays one note through the live engine and through the melody renderer, and compares the two
 * outputs byte by byte. Each case sets timbre and vibrato; stateFor turns it into one state that
 * feeds both sides, so a difference comes from the synthesis and not from the settings.
 */
#include "sonavik/engine/live_tone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sonavik/engine/renderer.h"
#include "startup_fixture.h"

namespace {

using sonavik::kNoteEnd;
using sonavik::testing::Melody;
using sonavik::testing::stateFor;

struct LiveCase {
    const char* name;
    int fmMode;
    const char* modFrequency;
    const char* modDepth;
    sonavik::testing::Spectrum sines;
    sonavik::testing::Spectrum cosines;
};

// A spectrum, unlike the column index sonavik::kSine; the names are imported one by one, so the
// two do not clash.
constexpr sonavik::testing::Spectrum kSine = {100};
constexpr sonavik::testing::Spectrum kNone = {};

const LiveCase kCases[] = {
    {"sine", 1, "0", "0", kSine, kNone},
    {"cosine", 1, "0", "0", kNone, sonavik::testing::kSomeCosines},
    {"sawtooth", 1, "0", "0", sonavik::testing::kSawtooth, kNone},
    {"constantVibrato", 1, "6", "30", sonavik::testing::kMixedSines,
     sonavik::testing::kMixedCosines},
    {"swellingVibrato", 2, "5", "40", sonavik::testing::kSawtooth, sonavik::testing::kSomeCosines},
};

// A key pressed at the first sample and let go at the note's end gives the melody's bytes of that
// note alone, within one step of the 8-bit output, at every rate.
TEST(LiveToneTest, HeldKeySoundsAsTheMelodysNote) {
    for (const LiveCase& c : kCases) {
        // No press leaves the start-up rate of 11025, two reach 44100.
        for (int clicks = 0; clicks < 3; ++clicks) {
            SCOPED_TRACE(testing::Message() << c.name << " rate presses " << clicks);
            // The note ends at 4000 ms of 5500, so the comparison also covers the 1500 ms after
            // the key is let go.
            Melody melody{c.name,     clicks,
                          c.fmMode,   c.modFrequency,
                          c.modDepth, {"40", "120", "300", "30", "25"},
                          150,        {{"293.7", "0", "4000"}},
                          c.sines,    c.cosines,
                          5500};
            sonavik::SynthState state = stateFor(melody);
            const audio::WavImage image = sonavik::renderMelodyImage(state);
            // A view into image without the WAV header, so index i is sample i on both sides.
            const auto bytes = image.bytes().subspan(audio::kWavHeaderBytes);

            live::Engine engine(sonavik::liveTone(state));
            ASSERT_TRUE(engine.post({live::Event::Kind::noteOn, 60, state.noteFreq[1], 1, 0}));
            std::vector<std::uint8_t> played(bytes.size());
            const auto end = static_cast<std::size_t>(state.noteSampleTimes[1][kNoteEnd]);
            // Filling exactly the samples 0 ... end - 1 before posting the note-off makes the
            // release begin at sample end, as in the melody.
            engine.fill(std::span(played).first(end));
            ASSERT_TRUE(engine.post({live::Event::Kind::noteOff, 60, 0, 1, 0}));
            engine.fill(std::span(played).subspan(end));

            int worst = 0;
            std::size_t where = 0;
            for (std::size_t i = 0; i < played.size(); ++i) {
                // Subtracted as int, so that 127 against 128 differs by 1 and does not wrap.
                const int d = std::abs(int{played[i]} - int{bytes[i]});
                // Strictly greater, so where keeps the first sample with the largest difference.
                if (d > worst) {
                    worst = d;
                    where = i;
                }
            }
            EXPECT_LE(worst, 1) << "at sample " << where;
            // The sound is there at all: the note is not silence on both sides.
            EXPECT_NE(played[end / 2], audio::kSilenceByte + 0u);
        }
    }
}

}  // namespace
