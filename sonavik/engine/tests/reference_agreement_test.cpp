// The renderer against the literal transcription that the benchmark measures it by, on short
// melodies with what the benchmark's four melodies leave out: attack, decay and release lines,
// volumes other than 100, overlapping notes, cosine partials and both vibrato modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/reference/reference_renderer.h"
#include "sonavik/engine/renderer.h"
#include "startup_fixture.h"

namespace {

using sonavik::kCosine;
using sonavik::kSine;
using sonavik::SynthState;
using sonavik::testing::kMixedCosines;
using sonavik::testing::kMixedSines;
using sonavik::testing::kSawtooth;
using sonavik::testing::kSomeCosines;
using sonavik::testing::Melody;
using sonavik::testing::Note;
using sonavik::testing::StartedUp;
using sonavik::testing::stateFor;

// The renderer recomputes by the literal arithmetic every sample whose error bound leaves its
// truncation open, so not a single byte may differ.
constexpr int kMostDiffering = 0;

const std::vector<Note> kThreeOverlapping = {
    {"330", "0", "300"}, {"412.5", "100", "450"}, {"495", "250", "500"}};

// clang-format off
const Melody kCases[] = {
    {"envelope lines at volume 150, vibrato mode 2",
     0, 2, "6", "4", {"40", "60", "150", "25", "15"}, 150,
     kThreeOverlapping, kMixedSines, kMixedCosines, 700},
    {"envelope lines at volume 150, vibrato mode 1",
     0, 1, "6", "4", {"40", "60", "150", "25", "15"}, 150,
     kThreeOverlapping, kMixedSines, kMixedCosines, 700},
    {"ties at volume 50, cosines only",
     0, 2, "0", "0", {"30", "20", "80", "29", "7"}, 50,
     kThreeOverlapping, {}, {100, 0, 60, 0, 30}, 600},
    {"wrapping at volume 800 and 22050",
     1, 1, "3.5", "12", {"10", "20", "50", "60", "40"}, 800,
     {{"261", "0", "200"}, {"329.6", "50", "300"}}, kSawtooth, kSomeCosines, 400},
    {"an end inside the attack, a negative decay",
     0, 2, "5", "6", {"100", "-30", "120", "40", "60"}, 137,
     {{"220", "0", "50"}, {"440", "80", "350"}, {"293.3", "200", "260"}},
     kMixedSines, kMixedCosines, 600},
    // Phases that come back onto the same few points of the cycle, where cosine sums land on
    // whole numbers: -15 exactly at sample 15 of the first.
    {"cosines on phases of the sample grid at 11025",
     0, 2, "0", "0", {"0", "0", "0", "30", "0"}, 100,
     {{"245", "0", "400"}}, {}, {100, 50}, 500},
    {"cosines on phases of the sample grid at 44100",
     2, 2, "0", "0", {"0", "0", "0", "30", "0"}, 100,
     {{"441", "0", "100"}, {"450", "150", "250"}}, {}, {100, 60, 30}, 300},
};
// clang-format on

TEST(ReferenceAgreementTest, RendersTheBytesOfTheLiteralTranscription) {
    for (const Melody& c : kCases) {
        SCOPED_TRACE(c.name);
        SynthState state = stateFor(c);
        const SynthState original = state;
        const audio::WavImage image = sonavik::renderMelodyImage(state);
        const std::vector<std::uint8_t> header = reference::imageHeader(original);
        const std::vector<std::uint8_t> samples = reference::renderSampleBytes(original);
        ASSERT_EQ(image.bytes().size(), header.size() + samples.size());
        ASSERT_TRUE(std::equal(header.begin(), header.end(), image.bytes().begin()));
        EXPECT_EQ(state.polyphony, reference::polyphony(original));

        int differing = 0;
        int sounding = 0;
        std::string farOff;  // the first byte that differs by more than one
        for (std::size_t p = 0; p < samples.size(); ++p) {
            const std::uint8_t rendered = image.bytes()[header.size() + p];
            sounding += samples[p] != audio::kSilenceByte;
            if (rendered == samples[p])
                continue;
            ++differing;
            const int d = std::abs(rendered - samples[p]);
            if (std::min(d, 256 - d) > 1 && farOff.empty()) {
                farOff = "sample " + std::to_string(p) + " is " + std::to_string(rendered) +
                         ", the transcription gives " + std::to_string(samples[p]);
            }
        }
        EXPECT_LE(differing, kMostDiffering);
        EXPECT_EQ(farOff, "");
        // Silence against silence would prove nothing.
        EXPECT_GT(sounding, static_cast<int>(samples.size()) / 4);
    }
}

}  // namespace
