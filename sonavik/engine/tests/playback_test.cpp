#include "sonavik/engine/playback.h"

#include <gtest/gtest.h>

#include <new>
#include <span>
#include <string>
#include <vector>

#include "audio/capturing_player.h"
#include "sonavik/engine/renderer.h"
#include "startup_fixture.h"

namespace {

using sonavik::Field;
using sonavik::FieldError;
using sonavik::kAttackEnd;
using sonavik::kNoteStart;
using sonavik::SynthState;
using sonavik::testing::StartedUp;

// The window's part of the sequence: the timer, started and stopped as the outcomes ask.
struct Window : StartedUp {
    audio::CapturingPlayer player;
    bool timerRunning = false;
    int timerStarts = 0;

    // Applies the outcome as a window would. A request to enable a timer that already runs is not
    // counted, so timerStarts tells real starts from repeated requests, and a disable request is
    // handled last so that it wins.
    sonavik::PressOutcome press() {
        sonavik::PressOutcome outcome = sonavik::LydMS2Click(state, fields, ".");
        if (outcome.enableTimer && !timerRunning) {
            timerRunning = true;
            ++timerStarts;
        }
        if (outcome.disableTimer)
            timerRunning = false;
        return outcome;
    }
    sonavik::TickOutcome tick() {
        // Ticking a stopped timer is a mistake in the test itself. The expectation records it as a
        // failure but lets the tick go on.
        EXPECT_TRUE(timerRunning) << "a tick without the timer running";
        sonavik::TickOutcome outcome = sonavik::TimerLydMS2Timer(state, fields, ".", player);
        if (outcome.disableTimer)
            timerRunning = false;
        return outcome;
    }
};

TEST(PlaySequenceTest, PlaysTheMelodyAtTheThirdTickAndEnds) {
    Window window;
    const sonavik::PressOutcome pressed = window.press();
    EXPECT_EQ(pressed.error, std::nullopt);
    EXPECT_EQ(pressed.panel1Caption, "0");  // nothing was rendered before
    EXPECT_TRUE(window.timerRunning);
    EXPECT_EQ(window.state.playTick, 0);

    for (int tick = 1; tick <= 2; ++tick) {
        const sonavik::TickOutcome outcome = window.tick();
        EXPECT_FALSE(outcome.disableTimer);
        EXPECT_TRUE(window.player.images.empty()) << "tick " << tick;
    }
    EXPECT_EQ(window.tick().error, std::nullopt);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(window.state.playTick, 3);
    ASSERT_EQ(window.player.images.size(), 1u);

    // The one-note start-up melody.
    SynthState startUp = StartedUp().state;
    // Rendered from a fresh start-up state, so equality shows that the press and the ticks changed
    // nothing audible. The comparison takes both end iterators and therefore also fails on a
    // different length.
    const audio::WavImage expected = sonavik::renderMelodyImage(startUp);
    EXPECT_TRUE(std::equal(expected.bytes().begin(), expected.bytes().end(),
                           window.player.images[0].begin(), window.player.images[0].end()));
    EXPECT_EQ(window.state.polyphony, 1);
    // The caption of a press reports the polyphony of the previous rendering: "0" at the first
    // press, "1" now.
    EXPECT_EQ(window.press().panel1Caption, "1");
}

// What the tone panel and play-one-partial read ahead of a press: the state the press and its
// first tick leave, with an attack typed since the last play (the note times follow it only at
// the tick) and with a field that stops the press.
TEST(PlaySequenceTest, ReadingTheFieldsAsPlayedLeavesWhatThePressAndItsFirstTickLeave) {
    Window window;
    window.fields.envTime[1] = "120";
    window.fields.freq[1] = "330";
    // Copied before the press, so that the same fields are applied to the same starting state by
    // two routes.
    SynthState read = window.state;
    EXPECT_EQ(sonavik::readFieldsAsPlayed(read, window.fields, "."), std::nullopt);
    window.press();
    window.tick();
    // Reading the fields does not count ticks, so the counter is taken over before the states are
    // compared as a whole.
    read.playTick = window.state.playTick;
    EXPECT_TRUE(read == window.state);
    EXPECT_EQ(read.noteTimes[1][kAttackEnd], 120);

    window.fields.modDepth = "x";
    SynthState stopped = window.state;
    // The error carries the field, its index and the offending text. A field that exists only
    // once, such as modDepth, has index 0.
    EXPECT_EQ(sonavik::readFieldsAsPlayed(stopped, window.fields, "."),
              (FieldError{Field::modDepth, 0, "x"}));
    EXPECT_EQ(window.press().error, (FieldError{Field::modDepth, 0, "x"}));
}

TEST(PlaySequenceTest, APressWhileWaitingStartsOverWithoutRestartingTheTimer) {
    Window window;
    window.press();
    window.tick();
    window.tick();
    ASSERT_EQ(window.state.playTick, 2);
    // The second press sets playTick back to 0, so two ticks already waited no longer count and
    // three more are needed before anything plays.
    window.press();
    EXPECT_EQ(window.state.playTick, 0);
    EXPECT_EQ(window.timerStarts, 1);
    window.tick();
    window.tick();
    EXPECT_TRUE(window.player.images.empty());
    window.tick();
    EXPECT_EQ(window.player.images.size(), 1u);
    EXPECT_FALSE(window.timerRunning);
}

// At the press the note refresh still runs with the previous envelope times; the first tick's
// note refresh brings them up to date, so the rendering uses the field's new attack.
TEST(PlaySequenceTest, RendersWithTheEnvelopeFieldsOfTheMomentOfThePress) {
    Window window;
    window.fields.envTime[1] = "100";
    window.press();
    EXPECT_EQ(window.state.envTimes[1], 100);
    EXPECT_EQ(window.state.noteTimes[1][kAttackEnd], 0);
    window.tick();
    EXPECT_EQ(window.state.noteTimes[1][kAttackEnd], 100);
    // 100 ms at 11025 samples per second is 1102.5 samples; the expected boundary is 1102, not
    // 1103.
    EXPECT_EQ(window.state.noteSampleTimes[1][kAttackEnd], 1102);
    window.tick();
    window.tick();
    ASSERT_EQ(window.player.images.size(), 1u);
    // Sample 1 lies in the attack: level Round(30 / 1103 * 2) = 0 instead of the block's 30.
    EXPECT_EQ(window.player.images[0][audio::kWavHeaderBytes + 1], 127);
}

// The fields are read in a fixed order: modulation first, then frequency and start note by note.
// Values before the bad one stay in the state, since nothing is rolled back.
TEST(PlaySequenceTest, AMalformedStartFieldStopsThePressAfterTheEarlierFields) {
    Window window;
    window.state.noteCount = 3;
    window.fields.modFrequency = "5";
    window.fields.modDepth = "0.5";
    window.fields.freq[1] = "300";
    window.fields.start[1] = "10";
    window.fields.freq[2] = "400";
    // The text holds two capital letters O instead of zeros, so it is no number although it looks
    // like 100.
    window.fields.start[2] = "1OO";
    window.fields.freq[3] = "500";
    window.fields.envLevel[1] = "60";

    const sonavik::PressOutcome outcome = window.press();
    EXPECT_EQ(outcome.error, (FieldError{Field::noteStart, 2, "1OO"}));
    EXPECT_FALSE(outcome.enableTimer);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_EQ(window.state.modFrequency, 5);
    EXPECT_EQ(window.state.modDepth, 0.5);
    EXPECT_EQ(window.state.noteFreq[1], 300);
    EXPECT_EQ(window.state.noteTimes[1][kNoteStart], 10);
    EXPECT_EQ(window.state.noteFreq[2], 400);
    // Note 2 already has its new frequency but keeps its old start, and note 3 is untouched: the
    // stop falls between two fields of the same note.
    EXPECT_EQ(window.state.noteTimes[2][kNoteStart], 150);
    EXPECT_EQ(window.state.noteFreq[3], 330);
    EXPECT_EQ(window.state.envLevels[1], 30);  // the envelope refresh did not run
    EXPECT_TRUE(window.player.images.empty());
}

TEST(PlaySequenceTest, AFailedPressWhileWaitingEndsTheSequence) {
    Window window;
    window.press();
    window.tick();
    // The unit after the number makes the text malformed. The first press had already started the
    // timer, so the failed one must ask for it to be stopped, or the old sequence would go on and
    // play.
    window.fields.end[1] = "4000 ms";
    const sonavik::PressOutcome outcome = window.press();
    EXPECT_EQ(outcome.error, (FieldError{Field::noteEnd, 1, "4000 ms"}));
    EXPECT_TRUE(outcome.disableTimer);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_TRUE(window.player.images.empty());
}

TEST(PlaySequenceTest, IgnoresMalformedFieldsOfNotesAboveNoteCount) {
    Window window;
    // Only notes 1 and 2 are read, so the bad texts in rows 3 and 20 never reach a conversion.
    window.state.noteCount = 2;
    window.fields.freq[3] = "abc";
    window.fields.start[3] = "";
    window.fields.end[20] = "-";
    EXPECT_EQ(window.press().error, std::nullopt);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(window.tick().error, std::nullopt);
    EXPECT_EQ(window.player.images.size(), 1u);
    EXPECT_EQ(window.state.polyphony, 2);
}

// Left running, the timer would show the same conversion error every 200 ms.
TEST(PlaySequenceTest, AFailingRefreshAtTheFirstTickEndsTheSequence) {
    Window window;
    window.press();
    // Spoiled after the press has succeeded, so the error can only come from the refresh that the
    // first tick makes.
    window.fields.envLevel[2] = "x";
    const sonavik::TickOutcome outcome = window.tick();
    EXPECT_EQ(outcome.error, (FieldError{Field::envLevel, 2, "x"}));
    EXPECT_TRUE(outcome.disableTimer);
    EXPECT_FALSE(window.timerRunning);
    EXPECT_TRUE(window.player.images.empty());

    // The next press starts a sequence of its own once the field is mended.
    window.fields.envLevel[2] = "0";
    EXPECT_EQ(window.press().error, std::nullopt);
    for (int tick = 0; tick < 3; ++tick)
        window.tick();
    EXPECT_EQ(window.player.images.size(), 1u);
}

// Stands in for a rendering that runs out of memory.
class ExhaustedPlayer final : public audio::SoundPlayer {
  public:
    // The exception leaves through play(), so the caller under test has to catch it and turn it
    // into renderFailed.
    void play(std::span<const std::uint8_t>) override { throw std::bad_alloc(); }
};

TEST(PlaySequenceTest, ARenderingThatFailsStillEndsTheSequence) {
    Window window;
    window.press();
    window.tick();
    window.tick();
    ExhaustedPlayer player;
    // Called directly because Window::tick always passes its own capturing player. The timer flag
    // of the window is therefore not updated here.
    const sonavik::TickOutcome outcome =
        sonavik::TimerLydMS2Timer(window.state, window.fields, ".", player);
    EXPECT_TRUE(outcome.renderFailed);
    EXPECT_TRUE(outcome.disableTimer);
    EXPECT_EQ(window.state.playTick, 3);
}

TEST(PlaySequenceTest, ASilentMelodyStillPlaysAndEndsTheSequence) {
    Window window;
    // Set straight in the state, leaving the sliders aside. The expected result is a full image
    // with kSilenceByte in each sample, neither an error nor a skipped play.
    window.state.magnitudeSum = 0;
    window.press();
    window.tick();
    window.tick();
    EXPECT_TRUE(window.tick().disableTimer);
    ASSERT_EQ(window.player.images.size(), 1u);
    const std::vector<std::uint8_t>& image = window.player.images[0];
    EXPECT_EQ(image.size(), audio::kWavHeaderBytes + 60637);
    EXPECT_TRUE(std::all_of(image.begin() + audio::kWavHeaderBytes, image.end(),
                            [](std::uint8_t b) { return b == audio::kSilenceByte; }));
}

// The window's step of the built-in melody: what the state held when it was asked to show it.
struct MelodyWindow final : sonavik::BuiltInMelodyWindow {
    // Must point at the state under test before BTTolvinClick runs, because showBuiltInMelody
    // dereferences it.
    const SynthState* state = nullptr;
    int shows = 0;
    SynthState shown;
    void showBuiltInMelody() override {
        ++shows;
        // A copy, so that what rendering does to the state afterwards cannot alter what was seen
        // at this moment.
        shown = *state;
    }
};

TEST(BuiltInMelodyTest, LoadsShowsAndPlaysTheMelodyWithTheEnvelopeOfTheFields) {
    StartedUp app;
    app.fields.envTime[3] = "80";  // a release the pupil typed but has not played yet
    MelodyWindow window;
    window.state = &app.state;
    audio::CapturingPlayer player;
    const sonavik::BuiltInOutcome outcome =
        sonavik::BTTolvinClick(app.state, app.fields, window, player);

    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_FALSE(outcome.renderFailed);
    EXPECT_EQ(app.state.envTimes[3], 80);
    // Shown once, with the melody loaded and the table at its first note.
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.shown.noteCount, sonavik::kMaxNotes);
    EXPECT_EQ(window.shown.baseFrequency, 249.0);
    EXPECT_EQ(window.shown.noteTimes[18][kNoteStart], 3550);
    EXPECT_EQ(window.shown.firstVisibleNote, 1);

    // The bytes of the melody as the renderer gives them for the loaded state.
    ASSERT_EQ(player.images.size(), 1u);
    SynthState expected = window.shown;
    // The copy was taken when the melody was shown, before its note boundaries were derived. They
    // have to be brought up to date for each note before the expected image is rendered.
    for (int i = 1; i <= sonavik::kMaxNotes; ++i)
        sonavik::deriveNoteBoundaries(expected, i);
    const audio::WavImage image = sonavik::renderMelodyImage(expected);
    EXPECT_EQ(player.images[0],
              std::vector<std::uint8_t>(image.bytes().begin(), image.bytes().end()));
    EXPECT_GT(app.state.polyphony, 0);
    // Unlike a press of the play button, this call renders before it returns, so the caption
    // already gives the polyphony of the melody just played.
    EXPECT_EQ(outcome.panel1Caption, std::to_string(app.state.polyphony));
}

TEST(BuiltInMelodyTest, AMalformedEnvelopeFieldStopsBeforeTheMelodyIsLoaded) {
    StartedUp app;
    const SynthState before = app.state;
    app.fields.envLevel[1] = "lav";
    MelodyWindow window;
    window.state = &app.state;
    audio::CapturingPlayer player;
    const sonavik::BuiltInOutcome outcome =
        sonavik::BTTolvinClick(app.state, app.fields, window, player);

    EXPECT_EQ(outcome.error, (FieldError{Field::envLevel, 1, "lav"}));
    EXPECT_EQ(window.shows, 0);
    EXPECT_TRUE(player.images.empty());
    EXPECT_TRUE(outcome.panel1Caption.empty());
    // The base frequency and note count already have the melody's values, while note 2 keeps its
    // old start: the envelope fields are read between these two steps.
    EXPECT_EQ(app.state.baseFrequency, 249.0);
    EXPECT_EQ(app.state.noteCount, sonavik::kMaxNotes);
    EXPECT_EQ(app.state.noteTimes[2][kNoteStart], before.noteTimes[2][kNoteStart]);
}

TEST(BuiltInMelodyTest, ARenderingThatFailsLeavesTheMelodyLoadedAndShown) {
    StartedUp app;
    MelodyWindow window;
    window.state = &app.state;
    ExhaustedPlayer player;
    const sonavik::BuiltInOutcome outcome =
        sonavik::BTTolvinClick(app.state, app.fields, window, player);

    EXPECT_EQ(outcome.error, std::nullopt);
    // The failure is reported apart from error, which is kept for malformed fields. Loading and
    // showing come before playing and are not undone.
    EXPECT_TRUE(outcome.renderFailed);
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(app.state.noteCount, sonavik::kMaxNotes);
    EXPECT_EQ(outcome.panel1Caption, std::to_string(app.state.polyphony));
}

TEST(SampleRateTest, CyclesThroughTheThreeRatesWithItsCaption) {
    StartedUp app;
    EXPECT_EQ(sonavik::samplerateCaption(app.state.sampleRate), "Samplerate=11025");
    const struct {
        std::int32_t rate;
        const char* caption;
    } presses[] = {{22050, "Samplerate=22050"},
                   {44100, "Samplerate=44100"},
                   {11025, "Samplerate=11025"},
                   {22050, "Samplerate=22050"}};
    // The fourth press goes past the wrap from 44100 back to 11025 and shows that the cycle starts
    // again.
    for (const auto& press : presses) {
        EXPECT_EQ(sonavik::BtSamplerateClick(app.state), press.caption);
        EXPECT_EQ(app.state.sampleRate, press.rate);
    }
    // The note boundaries wait for the next note refresh.
    EXPECT_EQ(app.state.noteSampleTimes[1][sonavik::kNoteEnd], 44100);
}

TEST(ControlsTest, SetVolumeAndVibratoMode) {
    StartedUp app;
    sonavik::SbVolRegChange(app.state, 800);
    EXPECT_EQ(app.state.volume, 800);
    sonavik::RbMode1Click(app.state);
    EXPECT_EQ(app.state.fmMode, 1);
    sonavik::RbMode2Click(app.state);
    EXPECT_EQ(app.state.fmMode, 2);
}

TEST(ModulationCaptionsTest, SwitchBetweenTheTwoViewsByTheExactCaption) {
    using sonavik::FmCaptions;
    // The button's caption is the only input and so serves as the record of the current view.
    // Feeding the returned caption back in, as below, leads to the other view.
    const std::optional<FmCaptions> overtones =
        sonavik::btFSClick("Skift til OVERTONER-Frekvensmodulation");
    ASSERT_TRUE(overtones.has_value());
    EXPECT_EQ(*overtones,
              (FmCaptions{"Skift til VIBRATO-Frekvensmodulation", "OVERTONER-Frekvensmodulation"}));
    EXPECT_EQ(sonavik::btFSClick(overtones->button),
              (FmCaptions{"Skift til OVERTONER-Frekvensmodulation", "VIBRATO-Frekvensmodulation"}));
    // The match is case-sensitive, and an unknown caption yields no captions at all instead of
    // falling back to one of the views.
    EXPECT_EQ(sonavik::btFSClick("Skift til overtoner-Frekvensmodulation"), std::nullopt);
    EXPECT_EQ(sonavik::btFSClick(""), std::nullopt);
}

}  // namespace
