/*
 * Computes a held three-voice chord sample by sample, with phases and gains in long double. retune
 * and release only set targets and phase origins; fill moves the gains towards those targets and
 * advances the shared position, so changes fade in over the samples that follow and splitting a
 * fill into several calls gives the same bytes.
 */
#include "harmoval/sound/reference/held_chord_reference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/wav_image.h"
#include "harmoval/sound/chord_timbre.h"
#include "harmoval/sound/held_chord.h"

namespace harmoval::sound::reference {

LiteralHeldChord::LiteralHeldChord(std::int32_t sampleRate, const Voices& hz,
                                   std::uint8_t amplitude)
    : sampleRate_(std::max<std::int32_t>(sampleRate, 1)),
      amplitude_(amplitude),
      fadeStep_(1000.0L / (static_cast<long double>(sampleRate_) * kHeldFadeMs)) {
    // Sounding voices start at full gain, without a fade-in; a frequency that is not above 0
    // leaves its voice silent.
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        const bool sounds = hz[k] > 0;
        voices_[k].hz = sounds ? hz[k] : 0;
        voices_[k].gain = voices_[k].target = sounds ? 1 : 0;
    }
}

long double LiteralHeldChord::phaseAt(const Voice& voice, std::int64_t i) const {
    const long double twoI = static_cast<long double>(2 * (i - voice.from));
    return voice.offset + twoI * std::numbers::pi_v<long double> * voice.hz / sampleRate_;
}

void LiteralHeldChord::retune(const Voices& hz) {
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        Voice& voice = voices_[k];
        if (!(hz[k] > 0)) {
            // The old frequency is kept, so the voice fades out at its former pitch.
            voice.target = 0;
            continue;
        }
        // A voice still audible, even one fading out, continues from its current phase, which
        // avoids a jump in the waveform. The offset must be computed before from and hz change,
        // since phaseAt reads both. Dropping whole turns leaves the third and fifth harmonics
        // unchanged too.
        const bool keepsPhase = voice.gain > 0 && voice.hz > 0;
        voice.offset =
            keepsPhase ? std::fmod(phaseAt(voice, position_), 2 * std::numbers::pi_v<long double>)
                       : 0;
        voice.from = position_;
        voice.hz = hz[k];
        voice.target = 1;
    }
}

void LiteralHeldChord::release() {
    for (Voice& voice : voices_)
        voice.target = 0;
}

void LiteralHeldChord::fill(std::span<std::uint8_t> samples) {
    for (std::uint8_t& out : samples) {
        long double s1 = 0, s3 = 0, s5 = 0;
        for (Voice& voice : voices_) {
            // The gain steps before the silence test, otherwise a voice starting from 0 would
            // never begin. The min and max make it land exactly on 1 or 0, which the exact
            // comparisons need.
            if (voice.gain != voice.target) {
                voice.gain = voice.gain < voice.target ? std::min(voice.gain + fadeStep_, 1.0L)
                                                       : std::max(voice.gain - fadeStep_, 0.0L);
            }
            if (voice.gain == 0 || voice.hz <= 0)
                continue;
            const long double p = static_cast<double>(phaseAt(voice, position_));
            s1 += voice.gain * std::sin(p);
            s3 += voice.gain * std::sin(3 * p);
            s5 += voice.gain * std::sin(5 * p);
        }
        const double timbre = chordTimbre(s1, s3, s5, kThreeVoiceFifthDivisor);
        out = audio::encodeSample(static_cast<long double>(timbre) * amplitude_);
        ++position_;
    }
}

}  // namespace harmoval::sound::reference
