/*
 * Synthesises live notes on the audio thread, one buffer per fill(). A call first takes over a
 * newly set tone, then drains the window's and the MIDI input's events into the voices, and last
 * renders the voices in short blocks. A voice counts its own samples from its start, and its level
 * and phase are computed from that count. Tones cross from the setting thread through three slots
 * whose numbers are swapped atomically, so neither side waits; the rest of the voice state belongs
 * to the thread that calls fill().
 */
#include "live/live_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/wav_image.h"

namespace live {
namespace {

// The most frames fillBlock() can take, since its arrays on the stack have this size.
constexpr std::size_t kBlockFrames = 64;
// Flag beside the slot number in middle_, set while the tone there has not been taken. Slot
// numbers must stay below 16: slot 2 with a new tone is 18, and 18 & 15 gives 2 again.
constexpr int kNewTone = 16;
constexpr double kTwoPi = 2 * std::numbers::pi;
// The mix follows the number of voices over this long, so a chord neither clips nor clicks.
constexpr double kMixSeconds = 0.010;

// The rounded value at x of the line through (x0, y0) and (x1, y1), as the melody's envelope has
// it.
std::int64_t lineLevel(std::int64_t x, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                       std::int64_t y1) {
    // x0 and x1 must differ. The callers see to that by testing p against the ends of the phase
    // first.
    const long double slope = static_cast<long double>(y1 - y0) / static_cast<long double>(x1 - x0);
    return std::llrint(slope * static_cast<long double>(x - x0) + static_cast<long double>(y0));
}

}  // namespace

Engine::Engine(const Tone& tone) {
    tones_.fill(tone);
    tone_ = tone;
    timbre_ = audio::harmonicTimbre(tone.sines, tone.cosines);
}

// Fills the slot only the writer owns, then swaps it into the middle and gets another back to
// write next time. If two tones are set before the audio thread looks, the second replaces the
// first, which is never heard. Only one thread at a time may call this.
void Engine::setTone(const Tone& tone) {
    tones_[static_cast<std::size_t>(writeSlot_)] = tone;
    const int old = middle_.exchange(writeSlot_ | kNewTone, std::memory_order_acq_rel);
    writeSlot_ = old & (kNewTone - 1);
}

void Engine::takeTone() {
    if ((middle_.load(std::memory_order_acquire) & kNewTone) == 0)
        return;
    // Reached only when the flag is set; swapping without a new tone would bring back an older
    // one. The slot handed over carries no flag, which marks the middle as taken.
    const int old = middle_.exchange(readSlot_, std::memory_order_acq_rel);
    readSlot_ = old & (kNewTone - 1);
    tone_ = tones_[static_cast<std::size_t>(readSlot_)];
    timbre_ = audio::harmonicTimbre(tone_.sines, tone_.cosines);
}

std::int64_t Engine::scaled(std::int64_t level) const {
    return std::llrint(static_cast<long double>(level) * tone_.gain);
}

// Each test that holds overwrites the value, as in the melody's envelope: where the attack or the
// decay reaches past the note's end, the later phase wins.
std::int64_t Engine::rawLevel(const Voice& voice, std::int64_t p) const {
    const std::int64_t s2 = tone_.attackEnd;
    const std::int64_t s3 = tone_.decayEnd;
    std::int64_t v = 0;
    if (-1 < p && p < s2)
        v = lineLevel(p, -1, 0, s2, tone_.peak);
    if (s2 - 1 < p && p < s3)
        v = lineLevel(p, s2 - 1, tone_.peak, s3, tone_.sustain);
    if (s3 - 1 < p)
        v = tone_.sustain;
    // The line starts one sample before the release and reaches 0 at releaseAt + release. With
    // releaseFrom 1000, releaseAt 500 and release 99 it falls by 10 a sample: 990 at 500, 10 at
    // 598, 0 at 599.
    if (voice.releaseAt >= 0 && p > voice.releaseAt - 1)
        v = lineLevel(p, voice.releaseAt - 1, voice.releaseFrom, voice.releaseAt + tone_.release,
                      0);
    return v;
}

long double Engine::phase(const Voice& voice, std::int64_t p) const {
    double w = kTwoPi * voice.hz;
    if (tone_.vibratoMode != 0) {
        const double t = static_cast<double>(p) * tone_.vibratoHz * kTwoPi / tone_.sampleRate;
        double depth = tone_.vibratoDepth / 1000;
        if (tone_.vibratoMode == 2) {
            // The melody's swell of a note from 0 to swellLength.
            const double b = static_cast<double>(tone_.swellLength);
            const double quarter = b / 4;
            const double n = static_cast<double>(p);
            double swell = 0;
            // Rises to 1 over the first quarter and falls to 0 over the rest. With b = 4000 the
            // swell is 0.5 at 500, 1 at 1000, 0.5 at 2500 and 0 at 4000; after that the note has
            // no vibrato.
            if (b > 0 && n > 0 && n <= b) {
                if (n < quarter + 1)
                    swell = n * 4 / b;
                if (quarter < n && n < b + 1)
                    swell = -(n - b) * 4 / (b * 3);
            }
            depth *= swell;
        }
        w *= std::sin(t) * depth + 1;
    }
    return voice.offset + static_cast<long double>(p - voice.from) * w /
                              static_cast<long double>(tone_.sampleRate);
}

void Engine::setHz(Voice& voice, double hz) {
    if (voice.hz == hz)
        return;
    // The phase reached so far must be taken before from and hz change. From here phase() counts
    // on from this offset, so the wave has no jump and no click.
    voice.offset = std::fmod(phase(voice, voice.p), static_cast<long double>(kTwoPi));
    voice.from = voice.p;
    voice.hz = hz;
}

void Engine::release(Voice& voice) {
    voice.held = false;
    voice.sustained = false;
    // A voice already fading keeps its first release; starting again would stretch the fade.
    if (voice.releaseAt >= 0)
        return;
    voice.releaseFrom = voice.p >= tone_.decayEnd ? tone_.sustain : rawLevel(voice, voice.p - 1);
    voice.releaseAt = voice.p;
    // Numbered anew, so that among released voices the lowest order is the one released first,
    // which noteOn() relies on when it takes one over.
    voice.order = counter_++;
}

void Engine::noteOn(const Event& event) {
    // The same key struck again lets its earlier voice fade out beside the new one, so at most one
    // voice per note is unreleased.
    for (Voice& voice : voices_) {
        if (voice.active && voice.note == event.note && voice.releaseAt < 0)
            release(voice);
    }
    // A free voice, else the one released longest ago, else the one held longest.
    Voice* chosen = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.active) {
            chosen = &voice;
            break;
        }
    }
    // The first pass looks only at released voices; the second runs only if there were none. A
    // voice taken over is cut off at once.
    for (int pass = 0; pass < 2 && chosen == nullptr; ++pass) {
        for (Voice& voice : voices_) {
            if (pass == 0 && voice.releaseAt < 0)
                continue;
            if (chosen == nullptr || voice.order < chosen->order)
                chosen = &voice;
        }
    }
    Voice& voice = *chosen;
    voice = Voice{};
    voice.active = true;
    voice.held = true;
    voice.note = event.note;
    voice.baseHz = event.hz;
    voice.hz = event.hz * bend_;
    voice.velocity = std::clamp(event.velocity, 0.0, 1.0);
    voice.order = counter_++;
    noteOnPending_ = true;
}

void Engine::handle(const Event& event) {
    switch (event.kind) {
        case Event::Kind::noteOn:
            if (std::isfinite(event.hz) && event.hz >= 0)
                noteOn(event);
            break;
        case Event::Kind::noteOff:
            for (Voice& voice : voices_) {
                if (!voice.active || !voice.held || voice.note != event.note)
                    continue;
                // With the pedal down the voice only changes from held to sustained and sounds on
                // at its level until the pedal is lifted.
                if (pedal_) {
                    voice.held = false;
                    voice.sustained = true;
                } else {
                    release(voice);
                }
            }
            break;
        case Event::Kind::retune:
            if (!std::isfinite(event.hz) || event.hz < 0)
                break;
            for (Voice& voice : voices_) {
                if (voice.active && voice.note == event.note) {
                    voice.baseHz = event.hz;
                    setHz(voice, event.hz * bend_);
                }
            }
            break;
        case Event::Kind::allOff:
            pedal_ = false;
            for (Voice& voice : voices_) {
                if (voice.active)
                    release(voice);
            }
            break;
        case Event::Kind::sustain:
            pedal_ = event.value != 0;
            if (!pedal_) {
                for (Voice& voice : voices_) {
                    if (voice.active && voice.sustained)
                        release(voice);
                }
            }
            break;
        case Event::Kind::bend:
            if (!std::isfinite(event.value) || event.value <= 0)
                break;
            bend_ = event.value;
            // Computed from the unbent frequency, so bends replace each other: 440 Hz bent by 1.05
            // twice is 462 Hz both times. Fading voices follow too.
            for (Voice& voice : voices_) {
                if (voice.active)
                    setHz(voice, voice.baseHz * bend_);
            }
            break;
    }
}

void Engine::fillBlock(std::uint8_t* out, std::size_t frames) {
    std::array<std::array<double, kBlockFrames>, kVoiceCount> phases;
    std::array<std::array<double, kBlockFrames>, kVoiceCount> gains;
    std::array<audio::VoiceFrames, kVoiceCount> sounding;
    std::size_t count = 0;
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        Voice& voice = voices_[v];
        if (!voice.active)
            continue;
        bool ended = false;
        for (std::size_t i = 0; i < frames; ++i) {
            const std::int64_t p = voice.p + static_cast<std::int64_t>(i);
            std::int64_t level = 0;
            // Past its end the release line would go on below zero, so the level is held at 0. The
            // voice still counts in this block's mix and is freed after it.
            if (voice.releaseAt >= 0 && p >= voice.releaseAt + tone_.release) {
                ended = true;
            } else {
                level = scaled(rawLevel(voice, p));
            }
            gains[v][i] = static_cast<double>(level) * voice.velocity;
            long double x = phase(voice, p);
            if (std::fabs(x) >= audio::kVoicePhaseLimit) {
                // After hours: the phase goes on from its remainder, within the kernel's range.
                voice.offset = std::fmod(x, static_cast<long double>(kTwoPi));
                voice.from = p;
                x = voice.offset;
            }
            phases[v][i] = static_cast<double>(x);
        }
        sounding[count++] = {phases[v].data(), gains[v].data(), 0};
        voice.p += static_cast<std::int64_t>(frames);
        if (ended)
            voice.active = false;
    }

    std::array<double, kBlockFrames> sum{};
    std::array<double, kBlockFrames> bound{};
    if (count > 0)
        audio::sumVoices(timbre_, std::span(sounding).first(count), frames, sum.data(),
                         bound.data());
    // One over the number of voices, or 1 in silence. At 44100 Hz a step is 1/441, so going from
    // one voice to two, 1 to 0.5, takes about 220 samples.
    const double target = 1.0 / static_cast<double>(std::max<std::size_t>(count, 1));
    const double step = 1.0 / (kMixSeconds * tone_.sampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        if (mix_ < target)
            mix_ = std::min(target, mix_ + step);
        else if (mix_ > target)
            mix_ = std::max(target, mix_ - step);
        out[i] = audio::encodeSample(static_cast<long double>(sum[i]) * mix_);
    }
}

void Engine::fill(std::span<std::uint8_t> samples) {
    takeTone();
    Event event;
    // Events take effect at the buffer's first sample, the window's before the MIDI input's,
    // whichever came first.
    while (windowEvents_.pop(event))
        handle(event);
    while (midiEvents_.pop(event))
        handle(event);
    const std::int64_t start = position_.load(std::memory_order_relaxed);
    if (noteOnPending_) {
        // The stream position of the buffer in which the latest note starts; several notes in one
        // buffer share it.
        lastNoteOn_.store(start, std::memory_order_relaxed);
        noteOnPending_ = false;
    }
    // A buffer of 100 samples is rendered as blocks of 64 and 36.
    for (std::size_t done = 0; done < samples.size(); done += kBlockFrames)
        fillBlock(samples.data() + done, std::min(kBlockFrames, samples.size() - done));
    position_.store(start + static_cast<std::int64_t>(samples.size()), std::memory_order_relaxed);
}

}  // namespace live
