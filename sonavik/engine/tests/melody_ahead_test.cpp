// The melody rendered ahead during the play sequence's wait: the same bytes and the same state as
// rendering at the third tick, and a fresh rendering whenever the state changed in between.
#include "sonavik/engine/melody_ahead.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "audio/capturing_player.h"
#include "platform/testing/pinned_cpus.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/renderer.h"
#include "sonavik/engine/renderer_testing.h"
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

// ---------------------------------------------------------------------- cancelling a rendering

using Clock = std::chrono::steady_clock;

// The processor time this process has used, in ms. The stop after a cancel is measured in it, not
// on the wall clock: on a machine shared with a build the pinned CPU may be given to others for
// longer than the bound, while the work a rendering still does after its cancel stays the same.
double processCpuMs() {
    timespec t = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Waits as the window does, and cancels the rendering once it has run for cancelAfter; tells how
// much processor time the rendering then took to stop.
class CancellingWait final : public sonavik::RenderWait {
  public:
    explicit CancellingWait(std::chrono::milliseconds cancelAfter) : cancelAfter_(cancelAfter) {}

    void waitFor(const std::function<bool()>& finished,
                 sonavik::RenderProgress& progress) override {
        ++waits;
        const Clock::time_point start = Clock::now();
        std::optional<double> cancelledAt;
        while (!finished()) {
            if (!cancelledAt && Clock::now() - start >= cancelAfter_) {
                fractionAtCancel = progress.fraction();
                progress.cancel();
                cancelledAt = processCpuMs();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (cancelledAt)
            stopMs = processCpuMs() - *cancelledAt;
    }

    int waits = 0;
    double fractionAtCancel = -1;
    std::optional<double> stopMs;  // processor time; none: the rendering ended before the cancel

  private:
    std::chrono::milliseconds cancelAfter_;
};

// Twenty notes at 44100 samples per second outside the fast path's domain (a frequency of 1e26,
// or a vibrato depth above 64): every sample takes the literal arithmetic. On one CPU that is
// seconds of work on any machine; the tests pin themselves to one, so that the cancel always
// meets the rendering still running.
StartedUp outOfDomainMelody(const char* frequency, const char* depth) {
    StartedUp s;
    sonavik::BtSamplerateClick(s.state);
    sonavik::BtSamplerateClick(s.state);
    s.state.noteCount = 20;
    for (int note = 1; note <= 20; ++note) {
        s.fields.freq[note] = frequency;
        s.fields.start[note] = "0";
        s.fields.end[note] = "5000";
    }
    s.fields.modFrequency = "5";
    s.fields.modDepth = depth;
    return s;
}

struct CancelCase {
    std::string name;
    const char* frequency;
    const char* depth;
    // What a handler changes after the first tick, so that the third renders afresh.
    std::function<void(SynthState&)> meanwhile;
};

class CancelTest : public ::testing::TestWithParam<CancelCase> {};

// Esc during the third tick's rendering: the rendering stops within 100 ms of processor time,
// nothing plays, and the sequence has ended with the state a finished play leaves (the polyphony
// and sample count of the melody, playTick past the third tick, the timer to be stopped).
TEST_P(CancelTest, StopsWithinATenthOfASecondAndEndsTheSequence) {
    const audio::testing::PinnedCpus oneCpu(1);
    StartedUp s = outOfDomainMelody(GetParam().frequency, GetParam().depth);
    sonavik::MelodyAhead ahead;
    audio::CapturingPlayer player;
    CancellingWait wait(std::chrono::milliseconds(50));

    ASSERT_FALSE(sonavik::LydMS2Click(s.state, s.fields, ".").error);
    sonavik::TickOutcome last;
    for (int tick = 0; tick < 3; ++tick) {
        last = sonavik::TimerLydMS2Timer(s.state, s.fields, ".", player, ahead, wait);
        if (tick == 0 && GetParam().meanwhile)
            GetParam().meanwhile(s.state);
    }
    ASSERT_EQ(wait.waits, 1);
    ASSERT_TRUE(wait.stopMs) << "the rendering ended before the cancel: not slow enough";
    EXPECT_LT(*wait.stopMs, 100.0);
    EXPECT_LT(wait.fractionAtCancel, 1.0);
    EXPECT_TRUE(player.images.empty());
    EXPECT_TRUE(last.disableTimer);
    EXPECT_TRUE(last.renderCancelled);
    EXPECT_FALSE(last.renderFailed);

    SynthState finished = s.state;
    finished.polyphony = sonavik::melodyPolyphony(finished);
    finished.melodySampleCount =
        audio::wavSampleCount(finished.melodyDurationMs, finished.sampleRate);
    finished.playTick = sonavik::kRenderTick + 1;
    EXPECT_EQ(s.state, finished);
    EXPECT_EQ(s.state.polyphony, 20);

    // The next press plays again, a melody the fast path renders at once.
    for (int note = 1; note <= 20; ++note)
        s.fields.freq[note] = "440";
    s.fields.modDepth = "0";
    CancellingWait patient(std::chrono::hours(1));
    ASSERT_FALSE(sonavik::LydMS2Click(s.state, s.fields, ".").error);
    for (int tick = 0; tick < 3; ++tick)
        last = sonavik::TimerLydMS2Timer(s.state, s.fields, ".", player, ahead, patient);
    EXPECT_FALSE(last.renderCancelled);
    ASSERT_EQ(player.images.size(), 1u);
    SynthState direct = s.state;
    const audio::WavImage expected = sonavik::renderMelodyImage(direct);
    EXPECT_TRUE(std::equal(player.images[0].begin(), player.images[0].end(),
                           expected.bytes().begin(), expected.bytes().end()));
}

INSTANTIATE_TEST_SUITE_P(OutOfDomain, CancelTest,
                         ::testing::Values(CancelCase{"a frequency of 1e26", "1e26", "0", nullptr},
                                           CancelCase{"a depth above 64", "440", "100000", nullptr},
                                           CancelCase{"rendered afresh at the third tick", "1e26",
                                                      "0", [](SynthState& s) { s.volume = 400; }}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The built-in melody after a play with a depth above 64: its rendering is cancelled the same
// way, the melody stays loaded and shown, and nothing plays.
TEST(MelodyAheadCancel, BuiltInMelodyStopsToo) {
    const audio::testing::PinnedCpus oneCpu(1);
    StartedUp s = outOfDomainMelody("440", "100000");
    ASSERT_FALSE(sonavik::udregnModulationsFrekvensClick(s.state, s.fields, "."));
    struct Shown final : sonavik::BuiltInMelodyWindow {
        int times = 0;
        void showBuiltInMelody() override { ++times; }
    } window;
    sonavik::MelodyAhead ahead;
    audio::CapturingPlayer player;
    CancellingWait wait(std::chrono::milliseconds(50));
    const sonavik::BuiltInOutcome outcome =
        sonavik::BTTolvinClick(s.state, s.fields, window, player, ahead, wait);
    ASSERT_TRUE(wait.stopMs) << "the rendering ended before the cancel: not slow enough";
    EXPECT_LT(*wait.stopMs, 100.0);
    EXPECT_TRUE(outcome.renderCancelled);
    EXPECT_TRUE(player.images.empty());
    EXPECT_EQ(window.times, 1);
    EXPECT_EQ(s.state.noteCount, 20);
    EXPECT_EQ(outcome.panel1Caption, std::to_string(sonavik::melodyPolyphony(s.state)));
}

// A cancelled rendering alone: it throws once every thread has stopped, and what the progress
// counted lies between nothing and the whole.
TEST(MelodyAheadCancel, RenderingThrowsOnceCancelled) {
    StartedUp s = outOfDomainMelody("1e26", "0");
    ASSERT_FALSE(sonavik::opdaterToneClick(s.state, s.fields, "."));
    sonavik::RenderProgress progress;
    std::thread canceller([&progress] {
        while (progress.fraction() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        progress.cancel();
    });
    SynthState copy = s.state;
    EXPECT_THROW(sonavik::renderMelodyImage(copy, progress), sonavik::RenderCancelled);
    canceller.join();
    EXPECT_GT(progress.fraction(), 0.0);
    EXPECT_LT(progress.fraction(), 1.0);
    EXPECT_EQ(copy.polyphony, 20);
}

}  // namespace
