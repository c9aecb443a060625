#include "harmoval/sound/held_chord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/wav_image.h"
#include "harmoval/sound/chord_timbre.h"

namespace harmoval::sound {
namespace {

constexpr long double kTwoPi = 2 * std::numbers::pi_v<long double>;
constexpr double kUnitRoundoff = 0x1p-53;

constexpr std::size_t kVoiceCount = 3;

// The chord's timbre per voice, sin x - 0.11 sin 3x + 0.041 sin 5x / 10, for the vector kernel.
audio::VoiceTimbre chordVoiceTimbre() {
    std::array<long double, audio::kVoiceHarmonics> sines{};
    sines[0] = 1;
    sines[2] = -kThirdHarmonicWeight;
    sines[4] = kFifthHarmonicWeight / kThreeVoiceFifthDivisor;
    return audio::harmonicTimbre(sines, {});
}

}  // namespace

HeldChord::HeldChord(std::int32_t sampleRate, const Voices& hz, std::uint8_t amplitude)
    : HeldChord(sampleRate, hz, builtInTimbre(), amplitude) {}

HeldChord::HeldChord(std::int32_t sampleRate, const Voices& hz, const Timbre& timbre,
                     std::uint8_t amplitude)
    : sampleRate_(std::max<std::int32_t>(sampleRate, 1)),
      amplitude_(amplitude),
      chosen_(timbre),
      timbre_(timbre.builtIn ? chordVoiceTimbre()
                             : audio::harmonicTimbre(timbre.sines, timbre.cosines)),
      fadeStep_(1000.0L / (static_cast<long double>(sampleRate_) * kHeldFadeMs)),
      target_(hz) {
    // All phases are 0 at the first sample, so a chord of sines starts from silence without a
    // jump; cosines start at their peak and fade in.
    const bool jumps = std::any_of(timbre.cosines.begin(), timbre.cosines.end(),
                                   [](long double c) { return c != 0; });
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        const bool sounds = hz[k] > 0;
        voices_[k].hz = sounds ? hz[k] : 0;
        voices_[k].target = sounds ? 1 : 0;
        voices_[k].gain = jumps ? 0 : voices_[k].target;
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

long double HeldChord::chosenAt(const BlockGains& gains, std::size_t i) const {
    long double sum = 0;
    for (std::size_t k = 0; k < kVoiceCount; ++k) {
        const Voice& voice = voices_[k];
        const long double gain = gains[k][i];
        if (gain == 0 || voice.hz <= 0)
            continue;
        const long double p = phaseAt(voice, position_ + static_cast<std::int64_t>(i));
        for (int h = 1; h <= kTimbrePartials; ++h) {
            sum += gain * (chosen_.sines[h - 1] * std::sin(h * p) +
                           chosen_.cosines[h - 1] * std::cos(h * p));
        }
    }
    return sum;
}

void HeldChord::fill(std::span<std::uint8_t> samples) {
    while (!samples.empty()) {
        const std::size_t count = std::min(kBlockFrames, samples.size());
        fillBlock(samples.first(count));
        samples = samples.subspan(count);
    }
}

// Each voice's gains over the block as the extended arithmetic steps them, its phases in double,
// then the vector kernel's sum with its bound; the samples the bound leaves open, and all of a
// block whose phases have grown past the kernel's range (after hours), by the extended
// arithmetic of the lessons' chords: sample i's voices at sample i's gains and phases,
// sin p, sin 3p, sin 5p in extended precision, summed in the voices' order.
void HeldChord::fillBlock(std::span<std::uint8_t> samples) {
    const std::size_t count = samples.size();
    BlockGains gains;
    std::array<std::array<double, kBlockFrames>, kVoiceCount> fastGains;
    std::array<std::array<double, kBlockFrames>, kVoiceCount> phases;
    std::array<audio::VoiceFrames, kVoiceCount> frames;
    std::size_t sounding = 0;
    bool inRange = true;
    for (std::size_t k = 0; k < kVoiceCount; ++k) {
        Voice& voice = voices_[k];
        bool sounds = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (voice.gain != voice.target) {
                voice.gain = voice.gain < voice.target ? std::min(voice.gain + fadeStep_, 1.0L)
                                                       : std::max(voice.gain - fadeStep_, 0.0L);
            }
            gains[k][i] = voice.gain;
            const bool now = voice.gain != 0 && voice.hz > 0;
            fastGains[k][i] = now ? static_cast<double>(voice.gain) : 0.0;
            sounds = sounds || now;
        }
        if (!sounds)
            continue;
        // The phase 2 i pi f / R from the voice's offset, in double: within 6 u of
        // (|phase| + 2 |offset|) of the extended phase rounded to double, which the lessons'
        // chords take their sines of.
        const long double step = std::numbers::pi_v<long double> * voice.hz / sampleRate_;
        const auto fastStep = static_cast<double>(step);
        const auto offset = static_cast<double>(voice.offset);
        const std::int64_t from = position_ - voice.from;
        double largest = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const auto twoI = static_cast<double>(2 * (from + static_cast<std::int64_t>(i)));
            phases[k][i] = offset + twoI * fastStep;
            largest = std::max(largest, std::fabs(phases[k][i]));
        }
        inRange = inRange && largest < audio::kVoicePhaseLimit / 2;
        frames[sounding++] = {phases[k].data(), fastGains[k].data(),
                              6 * kUnitRoundoff * (largest + 2 * std::fabs(offset)) + 0x1p-60};
    }

    std::array<double, kBlockFrames> sum{};
    std::array<double, kBlockFrames> bound{};
    if (inRange)
        audio::sumVoices(timbre_, std::span(frames).first(sounding), count, sum.data(),
                         bound.data());
    const auto amplitude = static_cast<double>(amplitude_);
    for (std::size_t i = 0; i < count; ++i) {
        if (inRange) {
            // Beyond the kernel's bound: the gains' rounding to double, the extended arithmetic's
            // own (far below 2^-58 of the timbre's size), the timbre's rounding to double, then
            // the product with the amplitude.
            double gainSum = 0;
            for (std::size_t k = 0; k < kVoiceCount; ++k)
                gainSum += fastGains[k][i];
            const double value = sum[i] * amplitude;
            const double margin =
                (amplitude * (bound[i] + gainSum * timbre_.magnitude * (kUnitRoundoff + 0x1p-58) +
                              kUnitRoundoff * (std::fabs(sum[i]) + bound[i])) +
                 2 * kUnitRoundoff * std::fabs(value)) *
                (1 + 0x1p-20);
            const double low = std::trunc(value - margin);
            if (low == std::trunc(value + margin)) {
                samples[i] = audio::encodeSample(low);
                continue;
            }
        }
        if (!chosen_.builtIn) {
            samples[i] = audio::encodeSample(static_cast<double>(chosenAt(gains, i)) * amplitude);
            continue;
        }
        long double s1 = 0, s3 = 0, s5 = 0;
        for (std::size_t k = 0; k < kVoiceCount; ++k) {
            const Voice& voice = voices_[k];
            const long double gain = gains[k][i];
            if (gain == 0 || voice.hz <= 0)
                continue;
            // Rounded to a double before its sines are taken, as in the lessons' chords.
            const auto at = position_ + static_cast<std::int64_t>(i);
            const long double p = static_cast<double>(phaseAt(voice, at));
            s1 += gain * std::sin(p);
            s3 += gain * std::sin(3 * p);
            s5 += gain * std::sin(5 * p);
        }
        // The timbre of the lessons' three-voice chords.
        const double timbre = chordTimbre(s1, s3, s5, kThreeVoiceFifthDivisor);
        samples[i] = audio::encodeSample(static_cast<long double>(timbre) * amplitude_);
    }
    position_ += static_cast<std::int64_t>(count);
}

}  // namespace harmoval::sound
