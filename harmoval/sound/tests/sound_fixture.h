#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "audio/wav_image.h"
#include "harmoval/model/frequency_table.h"
#include "platform/rounding.h"

// Small tools shared by the sound tests: frequency tables made from known cents, and reading the
// partials of a rendered image back.
namespace harmoval::sound::testing {

using Cents = std::array<double, 12>;  // cents of C ... H above C

inline constexpr Cents kEqualCents{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
inline constexpr Cents kPythagoreanCents{0,     113.6, 204,   294.2, 407.8, 498,
                                         611.8, 702,   815.6, 905.8, 996,   1109.8};

// The frequency table the window fills before every lesson: the middle octave as 261 Hz x
// 2^(cents / 1200) rounded to whole Hz, the other octaves copied from it, and (when fillLowestH)
// the H two octaves below index -12 in element -24 as well.
inline FrequencyTable frequenciesFromCents(const Cents& cents, bool fillLowestH = true) {
    FrequencyTable table;
    for (int k = 1; k <= 12; ++k) {
        const long double c = cents[static_cast<std::size_t>(k - 1)];
        table[k] = static_cast<double>(
            platform::roundHalfEven(std::pow(10.0L, std::log10(2.0L) * (c / 1200)) * 261));
    }
    for (int k = 1; k <= 12; ++k) {
        const double f = table[k];
        table[k + 12] = 2 * f;
        table[k - 12] = f / 2;
        table[k + 24] = 4 * f;
        table[k - 24] = f / 4;
    }
    if (fillLowestH)
        table[-24] = table[12] / 8;
    return table;
}

// The sample values of an image, silence (127) taken as 0.
inline std::vector<int> sampleValues(std::span<const std::uint8_t> image) {
    std::vector<int> values;
    for (std::size_t i = audio::kWavHeaderBytes; i < image.size(); ++i) {
        values.push_back(int{image[i]} - audio::kSilenceByte);
    }
    return values;
}

// The coefficients of sin and cos at hz in the samples (the sampled signal a sin + b cos has
// a and b), measured over the whole sound through a Hann window, so that a strong partial a few
// hertz away leaks next to nothing into the measurement.
struct Partial {
    double sine = 0;
    double cosine = 0;
    double amplitude() const { return std::hypot(sine, cosine); }
};

inline Partial partialAt(const std::vector<int>& values, double hz, std::int32_t sampleRate) {
    Partial p;
    const double step = 2 * std::numbers::pi * hz / sampleRate;
    const double windowStep = 2 * std::numbers::pi / static_cast<double>(values.size());
    double windowSum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double t = static_cast<double>(i);
        const double w = 0.5 - 0.5 * std::cos(windowStep * t);
        windowSum += w;
        p.sine += w * values[i] * std::sin(step * t);
        p.cosine += w * values[i] * std::cos(step * t);
    }
    p.sine *= 2 / windowSum;
    p.cosine *= 2 / windowSum;
    return p;
}

// The frequency of the strongest peak of the samples' Hann-windowed spectrum within 2 Hz of
// nearHz, in Hz: the spectrum searched in steps of a quarter hertz (well inside the main lobe of a
// sound of a second or more), then the peak narrowed down to a thousandth of a hertz. A tone
// that lies further from nearHz than 2 Hz is not found, and the search ends at an edge.
inline double peakHz(const std::vector<int>& values, double nearHz, std::int32_t sampleRate) {
    const auto level = [&](double hz) { return partialAt(values, hz, sampleRate).amplitude(); };
    double best = nearHz - 2;
    double bestLevel = level(best);
    for (int step = 1; step <= 16; ++step) {
        const double hz = nearHz - 2 + 0.25 * step;
        const double here = level(hz);
        if (here > bestLevel) {
            best = hz;
            bestLevel = here;
        }
    }
    double low = best - 0.25;
    double high = best + 0.25;
    constexpr double kGolden = 0.6180339887498949;
    while (high - low > 0.001) {
        const double a = high - kGolden * (high - low);
        const double b = low + kGolden * (high - low);
        if (level(a) < level(b))
            low = a;
        else
            high = b;
    }
    return (low + high) / 2;
}

inline double meanSquare(const std::vector<int>& values) {
    double sum = 0;
    for (int v : values)
        sum += double(v) * v;
    return sum / static_cast<double>(values.size());
}

}  // namespace harmoval::sound::testing
