#include "harmoval/sound/chords.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "harmoval/sound/chord_timbre.h"
#include "platform/cpu_count.h"

namespace harmoval::sound {
namespace {

// Samples a helper thread is worth starting for; a short chord is computed on the calling thread.
constexpr std::int32_t kSamplesPerWorker = 2048;
constexpr unsigned kMostWorkers = 8;

}  // namespace

std::int32_t chordThreadCount(std::int32_t sampleCount) {
    const unsigned cores = platform::usableCpuCount();
    const std::int32_t wanted = std::max(sampleCount, 0) / kSamplesPerWorker + 1;
    return std::min<std::int32_t>(wanted, static_cast<std::int32_t>(std::min(cores, kMostWorkers)));
}

namespace {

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

    // Each sample is taken afresh from its index, so the samples can be computed in any order:
    // on several cores at once, in ranges, so that a chord of a chorale follows the one before it
    // after as little computing as possible. A sample count above 0 implies a positive rate, so
    // the division below is always defined.
    const auto value = [&](std::int32_t i) {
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
        return static_cast<long double>(chordTimbre(s1, s3, s5, fifthDivisor)) * amplitude;
    };
    std::vector<long double> values(static_cast<std::size_t>(std::max(sampleCount, 0)));
    const std::int32_t workers = chordThreadCount(sampleCount);
    {
        // Joined on every way out of this block, before the values are read.
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(workers - 1));
        const auto range = [&](std::int32_t w) {
            const std::int64_t begin = std::int64_t{sampleCount} * w / workers;
            const std::int64_t end = std::int64_t{sampleCount} * (w + 1) / workers;
            for (std::int64_t i = begin; i < end; ++i)
                values[static_cast<std::size_t>(i)] = value(static_cast<std::int32_t>(i));
        };
        for (std::int32_t w = 1; w < workers; ++w)
            helpers.emplace_back(range, w);
        range(0);
    }
    for (const long double v : values)
        image.appendSample(v);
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

void playThreeVoiceChord(const FrequencyTable& frequencies, audio::SoundPlayer& player,
                         std::int32_t sampleRate, const ThreeVoices& notes, std::int32_t durationMs,
                         std::uint8_t amplitude) {
    renderThreeVoiceChord(frequencies, sampleRate, notes, durationMs, amplitude).play(player);
}

void playFourVoiceChord(const FrequencyTable& frequencies, audio::SoundPlayer& player,
                        const FourVoices& notes, std::int32_t durationMs, std::uint8_t amplitude) {
    renderFourVoiceChord(frequencies, notes, durationMs, amplitude).play(player);
}

}  // namespace harmoval::sound
