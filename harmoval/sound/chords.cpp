#include "harmoval/sound/chords.h"

#include <cmath>
#include <numbers>

namespace harmoval::sound {
namespace {

// Weights of the timbre's third and fifth harmonics; the fifth-harmonic term of the whole chord is
// further divided by the renderer's own divisor.
constexpr long double kThirdHarmonicWeight = 0.11L;
constexpr long double kFifthHarmonicWeight = 0.041L;
constexpr long double kThreeVoiceFifthDivisor = 10;
constexpr long double kFourVoiceFifthDivisor = 11;

template <std::size_t Voices>
audio::WavImage renderChord(const FrequencyTable& frequencies, std::int32_t sampleRate,
                            const std::array<int, Voices>& notes, std::int32_t durationMs,
                            std::uint8_t amplitude, long double fifthDivisor) {
    const std::int32_t sampleCount = audio::wavSampleCount(durationMs, sampleRate);
    audio::WavImage image(sampleRate, sampleCount);

    std::array<double, Voices> hz{};
    for (std::size_t k = 0; k < Voices; ++k) {
        hz[k] = FrequencyTable::contains(notes[k]) ? frequencies[notes[k]] : 0.0;
    }

    // A sample count above 0 implies a positive rate, so the division below is always defined.
    for (std::int32_t i = 0; i < sampleCount; ++i) {
        const long double twoI = static_cast<long double>(2 * std::int64_t{i});
        long double s1 = 0, s3 = 0, s5 = 0;
        for (std::size_t k = 0; k < Voices; ++k) {
            // Taken afresh from the sample index, so no error builds up over a long chord, and
            // rounded to a double before its sines are taken.
            const double phase =
                static_cast<double>(twoI * std::numbers::pi_v<long double> * hz[k] / sampleRate);
            s1 += std::sin(static_cast<long double>(phase));
            s3 += std::sin(3 * static_cast<long double>(phase));
            s5 += std::sin(5 * static_cast<long double>(phase));
        }
        const double timbre = static_cast<double>(s1 - s3 * kThirdHarmonicWeight +
                                                  (s5 * kFifthHarmonicWeight) / fifthDivisor);
        image.appendSample(static_cast<long double>(timbre) * amplitude);
    }
    return image;
}

}  // namespace

audio::WavImage renderThreeVoiceChord(const FrequencyTable& frequencies, std::int32_t sampleRate,
                                      const ThreeVoices& notes, std::int32_t durationMs,
                                      std::uint8_t amplitude) {
    return renderChord(frequencies, sampleRate, notes, durationMs, amplitude,
                       kThreeVoiceFifthDivisor);
}

audio::WavImage renderFourVoiceChord(const FrequencyTable& frequencies, const FourVoices& notes,
                                     std::int32_t durationMs, std::uint8_t amplitude) {
    return renderChord(frequencies, kFourVoiceSampleRate, notes, durationMs, amplitude,
                       kFourVoiceFifthDivisor);
}

void playThreeVoiceChord(const FrequencyTable& frequencies, platform::SoundPlayer& player,
                         std::int32_t sampleRate, const ThreeVoices& notes, std::int32_t durationMs,
                         std::uint8_t amplitude) {
    renderThreeVoiceChord(frequencies, sampleRate, notes, durationMs, amplitude).play(player);
}

void playFourVoiceChord(const FrequencyTable& frequencies, platform::SoundPlayer& player,
                        const FourVoices& notes, std::int32_t durationMs, std::uint8_t amplitude) {
    renderFourVoiceChord(frequencies, notes, durationMs, amplitude).play(player);
}

}  // namespace harmoval::sound
