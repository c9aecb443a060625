/*
 * Carries out the presses and timer ticks that lead from the typed fields to a sounding melody. A
 * press reads the fields and resets playTick; the ticks then count it up, and what each one does
 * depends on that number alone. The public variants share two helpers, tick and builtIn, and
 * differ in the pointers they pass: no player means the melody is left for the window, and a
 * MelodyAhead moves the rendering to another thread. Errors and other results go back in outcome
 * structs, which the caller applies to its timer and captions.
 */
#include "sonavik/engine/playback.h"

#include <new>

#include "sonavik/engine/built_in_melody.h"
#include "sonavik/engine/renderer.h"

namespace sonavik {
namespace {

constexpr std::int32_t kHighestRateBeforeWrap = 22050;  // from 22051 on the next rate is 11025

// The note refresh, then the envelope refresh, stopping at the first field that does not convert.
RefreshResult refreshNotesThenEnvelope(SynthState& state, const FieldTexts& fields,
                                       std::string_view decimalSeparator) {
    // The note refresh works with the envelope times already in the state, so after this pair the
    // notes may still rest on the old envelope.
    RefreshResult error = opdaterToneClick(state, fields, decimalSeparator);
    if (!error)
        error = OpdaterTAClick(state, fields);
    return error;
}

}  // namespace

RefreshResult readFieldsAsPlayed(SynthState& state, const FieldTexts& fields,
                                 std::string_view decimalSeparator) {
    RefreshResult error = udregnModulationsFrekvensClick(state, fields, decimalSeparator);
    if (!error)
        error = refreshNotesThenEnvelope(state, fields, decimalSeparator);
    // The second pass is not redundant: the first derived the note times from the previous
    // envelope, and this one derives them from the envelope just read.
    if (!error)
        error = refreshNotesThenEnvelope(state, fields, decimalSeparator);
    return error;
}

PressOutcome LydMS2Click(SynthState& state, const FieldTexts& fields,
                         std::string_view decimalSeparator) {
    PressOutcome outcome;
    outcome.error = udregnModulationsFrekvensClick(state, fields, decimalSeparator);
    if (!outcome.error)
        outcome.error = refreshNotesThenEnvelope(state, fields, decimalSeparator);
    if (outcome.error) {
        // An earlier press's sequence would otherwise still play, with half-read fields.
        outcome.disableTimer = true;
        return outcome;
    }

    // Reached only when every field converted, so a failed press leaves playTick as it was.
    state.playTick = 0;
    outcome.enableTimer = true;
    outcome.panel1Caption = std::to_string(state.polyphony);
    return outcome;
}

namespace {

// A null player requires ahead, which then keeps the melody; wait matters only when both player
// and ahead are given.
TickOutcome tick(SynthState& state, const FieldTexts& fields, std::string_view decimalSeparator,
                 audio::SoundPlayer* player, MelodyAhead* ahead, RenderWait* wait) {
    TickOutcome outcome;
    if (state.playTick == 0) {
        outcome.error = refreshNotesThenEnvelope(state, fields, decimalSeparator);
        if (outcome.error) {
            // Left running, the timer would repeat the failing refresh every 200 ms.
            outcome.disableTimer = true;
            return outcome;
        }
        // Started after the refreshes, so the copy holds the values the third tick is expected to
        // need. A later change to the volume, say, makes it stale.
        if (ahead)
            ahead->start(state);
    }
    // Counting from 0, this is the third tick; the second, at playTick 1, only counts.
    if (state.playTick == kRenderTick) {
        outcome.disableTimer = true;
        try {
            std::optional<audio::WavImage> image;
            if (!player) {
                ahead->ensure(state);
                outcome.melodyPending = true;
            } else if (ahead && wait) {
                // No image can only mean cancelled here, since lack of memory arrives as an
                // exception.
                image = ahead->render(state, *wait);
                outcome.renderCancelled = !image;
            } else if (ahead) {
                // No image here means that nothing usable was rendered ahead, so the melody is
                // rendered afresh below.
                image = ahead->take(state);
            }
            if (image)
                std::move(*image).play(*player);
            else if (!outcome.renderCancelled && !outcome.melodyPending)
                renderMelody(state, *player);
        } catch (const std::bad_alloc&) {
            // The tick still counts, so playTick goes on to 3 and the failed rendering is not
            // tried again until a new press.
            outcome.renderFailed = true;
        }
    }
    // A melody left for the window counts as the third tick's until it has been heard.
    if (!outcome.melodyPending)
        ++state.playTick;
    return outcome;
}

}  // namespace

TickOutcome TimerLydMS2Timer(SynthState& state, const FieldTexts& fields,
                             std::string_view decimalSeparator, audio::SoundPlayer& player) {
    return tick(state, fields, decimalSeparator, &player, nullptr, nullptr);
}

TickOutcome TimerLydMS2Timer(SynthState& state, const FieldTexts& fields,
                             std::string_view decimalSeparator, audio::SoundPlayer& player,
                             MelodyAhead& ahead) {
    return tick(state, fields, decimalSeparator, &player, &ahead, nullptr);
}

TickOutcome TimerLydMS2Timer(SynthState& state, const FieldTexts& fields,
                             std::string_view decimalSeparator, audio::SoundPlayer& player,
                             MelodyAhead& ahead, RenderWait& wait) {
    return tick(state, fields, decimalSeparator, &player, &ahead, &wait);
}

TickOutcome TimerLydMS2TimerLeavingTheMelody(SynthState& state, const FieldTexts& fields,
                                             std::string_view decimalSeparator,
                                             MelodyAhead& ahead) {
    return tick(state, fields, decimalSeparator, nullptr, &ahead, nullptr);
}

void TimerLydMS2MelodyHeard(SynthState& state) {
    // Makes up for the step that tick held back, taking playTick from 2 to 3, where further ticks
    // neither refresh nor render.
    ++state.playTick;
}

namespace {

// Follows the same pointer rules as tick, but renders at once and leaves playTick alone.
BuiltInOutcome builtIn(SynthState& state, const FieldTexts& fields, BuiltInMelodyWindow& window,
                       audio::SoundPlayer* player, MelodyAhead* ahead, RenderWait* wait) {
    BuiltInOutcome outcome;
    state.baseFrequency = kBuiltInBaseFrequencyHz;
    state.noteCount = kMaxNotes;
    // Must come before the boundaries are derived, because they depend on the envelope. On an
    // error the function returns with the old notes still in the state.
    outcome.error = OpdaterTAClick(state, fields);
    if (outcome.error)
        return outcome;
    writeBuiltInMelody(state);
    state.firstVisibleNote = 1;
    window.showBuiltInMelody();
    // All twenty notes need their boundaries before rendering, since loading the melody sets only
    // times in ms and frequencies.
    for (int i = 1; i <= kMaxNotes; ++i)
        deriveNoteBoundaries(state, i);
    try {
        if (!player) {
            // A rendering started ahead for the play sequence is of another melody: it goes.
            ahead->ensure(state);
            outcome.melodyPending = true;
            // The caption stays empty, as the polyphony is not known until the rendering has
            // finished.
            return outcome;
        }
        if (ahead && wait) {
            std::optional<audio::WavImage> image = ahead->render(state, *wait);
            if (image)
                std::move(*image).play(*player);
            outcome.renderCancelled = !image;
        } else {
            renderMelody(state, *player);
        }
    } catch (const std::bad_alloc&) {
        outcome.renderFailed = true;
    }
    // Also reached after a cancelled or failed rendering; the caption then shows whatever
    // polyphony the state holds.
    outcome.panel1Caption = std::to_string(state.polyphony);
    return outcome;
}

}  // namespace

BuiltInOutcome BTTolvinClick(SynthState& state, const FieldTexts& fields,
                             BuiltInMelodyWindow& window, audio::SoundPlayer& player) {
    return builtIn(state, fields, window, &player, nullptr, nullptr);
}

BuiltInOutcome BTTolvinClick(SynthState& state, const FieldTexts& fields,
                             BuiltInMelodyWindow& window, audio::SoundPlayer& player,
                             MelodyAhead& ahead, RenderWait& wait) {
    return builtIn(state, fields, window, &player, &ahead, &wait);
}

BuiltInOutcome BTTolvinClickLeavingTheMelody(SynthState& state, const FieldTexts& fields,
                                             BuiltInMelodyWindow& window, MelodyAhead& ahead) {
    return builtIn(state, fields, window, nullptr, &ahead, nullptr);
}

std::string BtSamplerateClick(SynthState& state) {
    // 22050 itself is not above the limit and doubles to 44100, the highest rate doubling can
    // reach; 44100 then wraps to 11025.
    if (state.sampleRate > kHighestRateBeforeWrap) {
        state.sampleRate = kLowestSampleRate;
    } else {
        state.sampleRate = 2 * state.sampleRate;
    }
    return samplerateCaption(state.sampleRate);
}

std::string samplerateCaption(std::int32_t sampleRate) {
    return "Samplerate=" + std::to_string(sampleRate);
}

void SbVolRegChange(SynthState& state, int position) {
    // Stored as given, without clamping to the slider's range. Since the state now differs, a
    // rendering started ahead at another volume is no longer used.
    state.volume = position;
}

void RbMode1Click(SynthState& state) {
    state.fmMode = 1;
}
void RbMode2Click(SynthState& state) {
    state.fmMode = 2;
}

std::optional<FmCaptions> btFSClick(std::string_view buttonCaption) {
    // The button names the view it leads to, so this caption means that the overtone view is
    // showing. After the press the box is titled for vibrato and the button offers the way back.
    if (buttonCaption == kToVibratoCaption) {
        return FmCaptions{std::string(kToOvertonesCaption), std::string(kVibratoBoxCaption)};
    }
    if (buttonCaption == kToOvertonesCaption) {
        return FmCaptions{std::string(kToVibratoCaption), std::string(kOvertonesBoxCaption)};
    }
    return std::nullopt;
}

}  // namespace sonavik
