// The melody rendered ahead during the play sequence's wait: the same bytes and the same state as
// rendering at the third tick, and a fresh rendering whenever the state changed in between.
#include "sonavik/engine/melody_ahead.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/capturing_player.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/renderer.h"
#include "startup_fixture.h"

namespace {

using sonavik::SynthState;
using sonavik::testing::StartedUp;

struct Case {
    std::string name;
    // What a handler changes between the first and the third tick (nothing for most).
    std::function<void(SynthState&)> meanwhile;
};

class MelodyAheadTest : public ::testing::TestWithParam<Case> {};

// Press and three ticks, once rendering at the third tick and once with the melody rendered
// ahead; the state changes alike after the first tick in both runs.
TEST_P(MelodyAheadTest, PlaysWhatTheThirdTickWouldRender) {
    StartedUp plain;
    plain.state.noteCount = 20;
    plain.setEnvelope("20", "40", "300", "25", "10");
    StartedUp ahead = plain;
    sonavik::MelodyAhead melodyAhead;
    audio::CapturingPlayer plainPlayer, aheadPlayer;

    ASSERT_FALSE(sonavik::LydMS2Click(plain.state, plain.fields, ".").error);
    ASSERT_FALSE(sonavik::LydMS2Click(ahead.state, ahead.fields, ".").error);
    for (int tick = 0; tick < 3; ++tick) {
        sonavik::TimerLydMS2Timer(plain.state, plain.fields, ".", plainPlayer);
        sonavik::TimerLydMS2Timer(ahead.state, ahead.fields, ".", aheadPlayer, melodyAhead);
        if (tick == 0 && GetParam().meanwhile) {
            GetParam().meanwhile(plain.state);
            GetParam().meanwhile(ahead.state);
        }
    }
    ASSERT_EQ(plainPlayer.images.size(), 1u);
    ASSERT_EQ(aheadPlayer.images.size(), 1u);
    EXPECT_EQ(aheadPlayer.images[0], plainPlayer.images[0]);
    EXPECT_EQ(ahead.state, plain.state);
    EXPECT_EQ(ahead.state.polyphony, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MelodyAheadTest,
    ::testing::Values(Case{"nothing", nullptr},
                      Case{"the volume", [](SynthState& s) { s.volume = 400; }},
                      Case{"a partial slider",
                           [](SynthState& s) {
                               s.partialAmp[3][sonavik::kCosine] = 0.5;
                               s.partialAmp[3][sonavik::kMagnitude] = 0.5;
                               s.magnitudeSum += 0.5;
                           }},
                      Case{"the sample rate", [](SynthState& s) { s.sampleRate = 22050; }}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            c = c == ' ' ? '_' : c;
        return name;
    });

TEST(MelodyAhead, GivesNothingUnstartedAndOnlyOnce) {
    StartedUp s;
    sonavik::MelodyAhead ahead;
    EXPECT_FALSE(ahead.take(s.state));
    ahead.start(s.state);
    const auto image = ahead.take(s.state);
    ASSERT_TRUE(image);
    SynthState direct = s.state;
    const audio::WavImage expected = sonavik::renderMelodyImage(direct);
    EXPECT_TRUE(std::equal(image->bytes().begin(), image->bytes().end(), expected.bytes().begin(),
                           expected.bytes().end()));
    EXPECT_FALSE(ahead.take(s.state));
}

}  // namespace
