#include "harmoval/sound/held_chord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/wav_image.h"
#include "harmoval/sound/chord_timbre.h"

namespace harmoval::sound {
namespace {

constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;

}  // namespace

HeldChord::HeldChord(std::int32_t sampleRate, const Voices& hz, std::uint8_t amplitude)
    : sampleRate_(std::max<std::int32_t>(sampleRate, 1)),
      amplitude_(amplitude),
      fadeStep_(1000.0L / (static_cast<long double>(sampleRate_) * kHeldFadeMs)),
      target_(hz) {
    // All phases are 0 at the first sample, so the chord starts from silence without a jump.
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        const bool sounds = hz[k] > 0;
        voices_[k].hz = sounds ? hz[k] : 0;
        voices_[k].gain = voices_[k].target = sounds ? 1 : 0;
    }
}

long double HeldChord::phaseAt(const Voice& voice, std::int64_t i) const {
    // As the lessons' renderer forms it when offset and from are 0: (2 i) pi f / R.
    const long double twoI = static_cast<long double>(2 * (i - voice.from));
    return voice.offset + twoI * std::numbers::pi_v<long double> * voice.hz / sampleRate_;
}

void HeldChord::retune(const Voices& hz) {
    target_ = hz;
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        Voice& voice = voices_[k];
        const bool sounds = hz[k] > 0;
        if (!sounds) {
            voice.target = 0;  // fades out at the frequency it has
            continue;
        }
        if (voice.gain > 0 && voice.hz > 0) {
            // Keeps its phase: the new frequency starts where the old one stands.
            voice.offset = std::fmod(phaseAt(voice, position_), kTwoPi);
        } else {
            voice.offset = 0;
        }
        voice.from = position_;
        voice.hz = hz[k];
        voice.target = 1;
    }
}

void HeldChord::release() {
    for (Voice& voice : voices_)
        voice.target = 0;
}

bool HeldChord::silent() const {
    return std::all_of(voices_.begin(), voices_.end(),
                       [](const Voice& v) { return v.gain == 0 && v.target == 0; });
}

void HeldChord::fill(std::span<std::uint8_t> samples) {
    for (std::uint8_t& out : samples) {
        long double s1 = 0, s3 = 0, s5 = 0;
        for (Voice& voice : voices_) {
            if (voice.gain != voice.target) {
                voice.gain = voice.gain < voice.target ? std::min(voice.gain + fadeStep_, 1.0L)
                                                       : std::max(voice.gain - fadeStep_, 0.0L);
            }
            if (voice.gain == 0 || voice.hz <= 0)
                continue;
            // Rounded to a double before its sines are taken, as in the lessons' chords.
            const double phase = static_cast<double>(phaseAt(voice, position_));
            const long double p = phase;
            s1 += voice.gain * std::sin(p);
            s3 += voice.gain * std::sin(3 * p);
            s5 += voice.gain * std::sin(5 * p);
        }
        // The timbre of the lessons' three-voice chords.
        const double timbre = chordTimbre(s1, s3, s5, kThreeVoiceFifthDivisor);
        out = audio::encodeSample(static_cast<long double>(timbre) * amplitude_);
        ++position_;
    }
}

}  // namespace harmoval::sound
