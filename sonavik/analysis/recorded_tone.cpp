#include "sonavik/analysis/recorded_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/number_text.h"

namespace sonavik {
namespace {

// A full-scale sample is 128 steps of the 8-bit sound (the reader's scale for 8-bit files).
constexpr double kStepsPerFullScale = 128.0;
// The largest swing of a sample from its silence before the 8-bit sound wraps around.
constexpr double kLargestSwing = 127.0;

int wholeMs(double ms) {
    return static_cast<int>(std::lround(std::clamp(ms, 0.0, 100000.0)));
}

}  // namespace

RecordedTone recordedTone(const analysis::ToneAnalysis& tone, int volumePercent) {
    RecordedTone result;
    double largest = 0, sum = 0, squares = 0;
    for (const analysis::Partial& p : tone.partials) {
        largest = std::max(largest, p.amplitude);
        sum += p.amplitude;
        squares += p.amplitude * p.amplitude;
    }
    if (largest <= 0)
        return result;
    for (int k = 0; k < analysis::kPartials; ++k) {
        const analysis::Partial& p = tone.partials[k];
        const double phase = p.phaseDegrees * std::numbers::pi / 180;
        // A sin(x + phase) = A cos(phase) sin(x) + A sin(phase) cos(x); a slider's value is the
        // negative of its position.
        const double scale = 100.0 / largest * p.amplitude;
        result.sinePositions[k] = -static_cast<int>(std::lround(scale * std::cos(phase)));
        result.cosinePositions[k] = -static_cast<int>(std::lround(scale * std::sin(phase)));
    }

    // Sonavik divides the partials by the sum of their magnitudes: a note of level L has the power
    // of a sine of amplitude L * sqrt(sum of squares) / sum, which is what the curve measured.
    const double unit = std::sqrt(squares) / sum;
    const double gain = volumePercent / 100.0;
    const auto level = [&](double amplitude) {
        return amplitude * kStepsPerFullScale / unit / gain;
    };
    double sustain = level(tone.envelope.sustainLevel);
    double peak = level(tone.envelope.peakLevel);
    // The waveform's own highest swing over one period, where the sound would wrap beyond it.
    double swing = 0;
    constexpr int kSteps = 2048;
    for (int i = 0; i < kSteps; ++i) {
        const double x = 2 * std::numbers::pi * i / kSteps;
        double v = 0;
        for (int k = 1; k <= analysis::kPartials; ++k) {
            const analysis::Partial& p = tone.partials[k - 1];
            v += p.amplitude / sum * std::sin(k * x + p.phaseDegrees * std::numbers::pi / 180);
        }
        swing = std::max(swing, std::abs(v));
    }
    const double loudest = peak * gain * swing;
    if (loudest > kLargestSwing) {
        sustain *= kLargestSwing / loudest;
        peak *= kLargestSwing / loudest;
    }
    result.sustainLevel = static_cast<int>(std::lround(sustain));
    result.peakIncrement = std::max(0, static_cast<int>(std::lround(peak)) - result.sustainLevel);
    result.attackMs = wholeMs(tone.envelope.attackMs);
    result.decayMs = result.peakIncrement > 0 ? wholeMs(tone.envelope.decayMs) : 0;
    result.releaseMs = wholeMs(tone.envelope.releaseMs);
    result.frequencyHz = std::round(tone.fundamentalHz * 100) / 100;
    return result;
}

formats::SonavikInstrument withRecordedTone(formats::SonavikInstrument instrument,
                                            const RecordedTone& tone,
                                            std::string_view decimalSeparator) {
    instrument.sinePositions = tone.sinePositions;
    instrument.cosinePositions = tone.cosinePositions;
    instrument.envTimes = {std::to_string(tone.attackMs), std::to_string(tone.decayMs),
                           std::to_string(tone.releaseMs)};
    instrument.envLevels = {std::to_string(tone.sustainLevel), std::to_string(tone.peakIncrement)};
    instrument.notes[0].frequency =
        platform::formatGeneral(static_cast<long double>(tone.frequencyHz), decimalSeparator);
    return instrument;
}

}  // namespace sonavik
