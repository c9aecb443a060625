#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "audio/sound_player.h"
#include "sonavik/engine/melody_ahead.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/synth_state.h"

// The play sequence behind "SPIL!" and the controls for sample rate, volume and vibrato mode.
//
// The window drives the sequence with its 200 ms timer TimerLydMS2, whose running state is the
// sequence's "enabled" flag: a press refreshes the fields and sets playTick to 0; the first tick
// refreshes notes and envelope again, and the third renders and plays the melody and ends the
// sequence. A press while the sequence waits starts it over from tick 0 without restarting the
// timer, so the melody plays once, at the third tick after the last press.
namespace sonavik {

// The tick of the sequence (playTick) at which the melody is rendered and played.
inline constexpr std::int32_t kRenderTick = 2;

struct PressOutcome {
    // The field at which the press stopped; the fields read before this one keep their new
    // values. Nothing plays after a failed press: a sequence that was still waiting ends too.
    std::optional<FieldError> error;
    // The timer must run: start it unless it is running already (then keep its rhythm).
    bool enableTimer = false;
    // The press failed: stop the timer if it is running.
    bool disableTimer = false;
    // The hidden Panel1's caption: the polyphony of the previous rendering ("0" before the first).
    std::string panel1Caption;
};

// LydMS2Click: modulation refresh, note refresh, envelope refresh (in this order; at the press the
// note refresh still uses the envelope times of the previous play), then playTick := 0.
PressOutcome LydMS2Click(SynthState& state, const FieldTexts& fields,
                         std::string_view decimalSeparator);

// What a press and the sequence's first tick read from the fields, in their order: the
// modulation, the notes and the envelope at the press, the notes and the envelope again at the
// first tick (which brings the note times up to the envelope just read). The state is then the
// one the third tick renders, unless the fields change meanwhile; an error names the field at
// which the reading stopped.
RefreshResult readFieldsAsPlayed(SynthState& state, const FieldTexts& fields,
                                 std::string_view decimalSeparator);

struct TickOutcome {
    // The refresh of the first tick stopped at this field; the sequence has ended, so the error is
    // shown once and not at every following tick.
    std::optional<FieldError> error;
    // The sequence has ended: stop the timer.
    bool disableTimer = false;
    // The melody could not be rendered (out of memory); the sequence has ended all the same.
    bool renderFailed = false;
    // The rendering was cancelled before the sound began: nothing played, and the sequence has
    // ended as after the melody's end.
    bool renderCancelled = false;
    // The melody is left for the window to play (the forms that wait for nothing): it renders in
    // the MelodyAhead, or has been rendered there.
    bool melodyPending = false;
};

// TimerLydMS2Timer, one tick: at playTick 0 the note and envelope refreshes, at playTick 2 the
// melody is rendered and played (the call returns when the sound has ended) and the sequence
// ends; then playTick := playTick + 1.
TickOutcome TimerLydMS2Timer(SynthState& state, const FieldTexts& fields,
                             std::string_view decimalSeparator, audio::SoundPlayer& player);

// The same tick, with the melody rendered ahead: the first tick, once its refreshes have read the
// fields, starts rendering a copy of the state, and the third plays that image if the state is
// still the same, so the sound starts at the third tick instead of after the rendering. The
// bytes and the state afterwards are those of the tick above.
TickOutcome TimerLydMS2Timer(SynthState& state, const FieldTexts& fields,
                             std::string_view decimalSeparator, audio::SoundPlayer& player,
                             MelodyAhead& ahead);

// The same tick, the third's rendering finished on its thread while wait looks after the window:
// a rendering that is cancelled meanwhile plays nothing and ends the sequence as the melody's end
// would (timer stopped, playTick past the third tick, polyphony and melodySampleCount written).
TickOutcome TimerLydMS2Timer(SynthState& state, const FieldTexts& fields,
                             std::string_view decimalSeparator, audio::SoundPlayer& player,
                             MelodyAhead& ahead, RenderWait& wait);

// The same tick for a window that waits for nothing: at the third tick the melody is not played
// but left rendering in ahead (outcome.melodyPending); the window plays it once ahead.ready(),
// from ahead.finish(state), and calls TimerLydMS2MelodyHeard when it has been heard (or the
// rendering was cancelled or failed), which ends the tick. The bytes and the state then are
// those of the ticks above.
TickOutcome TimerLydMS2TimerLeavingTheMelody(SynthState& state, const FieldTexts& fields,
                                             std::string_view decimalSeparator, MelodyAhead& ahead);
void TimerLydMS2MelodyHeard(SynthState& state);

// The window's step of BTTolvinClick once the built-in melody is in the state: the notes written
// into the melody fields, and the melody rows placed and shown from state.firstVisibleNote (1).
class BuiltInMelodyWindow {
  public:
    virtual ~BuiltInMelodyWindow() = default;
    virtual void showBuiltInMelody() = 0;
};

struct BuiltInOutcome {
    // The envelope refresh stopped at this field; the melody has not been loaded or played (the
    // base frequency and the note count are already the melody's).
    std::optional<FieldError> error;
    // The melody could not be rendered (out of memory); it is loaded and shown all the same.
    bool renderFailed = false;
    // The rendering was cancelled: the melody is loaded and shown, and nothing played.
    bool renderCancelled = false;
    // The hidden Panel1's caption after a load: the polyphony of the melody's rendering.
    std::string panel1Caption;
    // The melody is left rendering in the MelodyAhead for the window to play (the form that
    // waits for nothing); the caption is then the polyphony once the rendering has finished.
    bool melodyPending = false;
};

// BTTolvinClick, the built-in melody: baseFrequency := 249 and noteCount := 20, the envelope
// refresh, the melody loaded into the state (writeBuiltInMelody) and shown from note 1, every
// note's boundaries derived, and the melody rendered and played (the call returns when the sound
// has ended).
BuiltInOutcome BTTolvinClick(SynthState& state, const FieldTexts& fields,
                             BuiltInMelodyWindow& window, audio::SoundPlayer& player);

// The same, the melody rendered on a thread of its own while wait looks after the window (a
// rendering ahead for the play sequence is cancelled first).
BuiltInOutcome BTTolvinClick(SynthState& state, const FieldTexts& fields,
                             BuiltInMelodyWindow& window, audio::SoundPlayer& player,
                             MelodyAhead& ahead, RenderWait& wait);

// The same, the melody left rendering in ahead for the window to play once ready
// (outcome.melodyPending), as the tick above leaves it.
BuiltInOutcome BTTolvinClickLeavingTheMelody(SynthState& state, const FieldTexts& fields,
                                             BuiltInMelodyWindow& window, MelodyAhead& ahead);

// BtSamplerateClick: 11025 -> 22050 -> 44100 -> 11025 (any rate of 22051 or more goes back to
// 11025). Returns the button's new caption, "Samplerate=" and the rate. The note sample times are
// not recomputed; the next play's note refresh does that.
std::string BtSamplerateClick(SynthState& state);

// The caption of BtSamplerate for a rate: "Samplerate=11025" at start-up.
std::string samplerateCaption(std::int32_t sampleRate);

// The volume slider SbVolReg's range and its position at start-up, percent.
inline constexpr int kLowestVolume = 50;
inline constexpr int kHighestVolume = 800;
inline constexpr int kStartVolume = 100;

// SbVolRegChange: the volume slider's position, kLowestVolume ... kHighestVolume percent.
void SbVolRegChange(SynthState& state, int position);

// RbMode1Click, RbMode2Click: vibrato mode 1 (constant depth) or 2 (swelling depth).
void RbMode1Click(SynthState& state);
void RbMode2Click(SynthState& state);

// Captions of the frequency-modulation box: its switch button btFS and the box FrekvensGB.
struct FmCaptions {
    std::string button;
    std::string groupBox;
    bool operator==(const FmCaptions&) const = default;
};

inline constexpr std::string_view kToVibratoCaption = "Skift til VIBRATO-Frekvensmodulation";
inline constexpr std::string_view kToOvertonesCaption = "Skift til OVERTONER-Frekvensmodulation";
inline constexpr std::string_view kVibratoBoxCaption = "VIBRATO-Frekvensmodulation";
inline constexpr std::string_view kOvertonesBoxCaption = "OVERTONER-Frekvensmodulation";

// btFSClick: switches between the vibrato view and the overtone view, by the exact caption of
// btFS. Any other caption changes nothing (no value). Only these two captions change: the mode,
// the modulation settings and the sound stay as they are.
std::optional<FmCaptions> btFSClick(std::string_view buttonCaption);

}  // namespace sonavik
