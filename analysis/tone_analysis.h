#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <variant>
#include <vector>

// What a recorded note is made of: its pitch, its first ten harmonic partials and its envelope.
// No Qt; amplitudes are in full scale (a sine from -1 to 1 has amplitude 1), times in
// milliseconds from the recording's first sample, frequencies in hertz.
namespace analysis {

inline constexpr int kPartials = 10;
// The range of fundamentals looked for: the lowest A of a piano up to four octaves above the
// treble staff.
inline constexpr double kLowestFundamentalHz = 27.5;
inline constexpr double kHighestFundamentalHz = 4200.0;
// The quietest recording analysed: a peak below this (-50 dB full scale) is too weak to measure.
inline constexpr double kQuietestPeak = 0.00316;
// The stable part must hold at least this many periods of the fundamental: fewer give neither
// the pitch to a cent nor partials apart from each other.
inline constexpr double kFewestPeriods = 8.0;

struct Partial {
    bool found = false;            // a peak stood out near k times the fundamental
    double frequencyHz = 0;        // where the peak is (k times the fundamental where not found)
    double amplitude = 0;          // full scale
    double phaseDegrees = 0;       // -180 ... 180, of a sine, relative to the fundamental (below)
    double centsFromHarmonic = 0;  // 1200 log2(frequency / (k fundamental)): the inharmonicity
};

// The envelope as an attack to the peak, a decay to the sustain level, the sustain, and a
// release to silence: the shape a synthesizer's envelope gives a note, fitted to the amplitude
// curve by straight lines through its 20 % and 80 % points.
struct EnvelopeFit {
    double startMs = 0;  // the note begins (the attack's line leaves zero)
    double attackMs = 0;
    double decayMs = 0;
    double releaseStartMs = 0;  // the sustain ends, the release begins
    double releaseMs = 0;
    double peakLevel = 0;     // the attack's end, full scale
    double sustainLevel = 0;  // the median of the sustain, full scale
};

struct ToneAnalysis {
    double fundamentalHz = 0;
    // Partial k at index k - 1. Phases: partial k's phase minus k times the fundamental's, both
    // taken at the middle of the stable part, so that the values stay when the recording starts
    // earlier or later; a sine-only tone of harmonic partials reads 0 everywhere. Where the
    // fundamental was not found, its phase is taken as one k-th of the lowest partial's.
    std::array<Partial, kPartials> partials{};
    EnvelopeFit envelope;
    // The stable part of the note, where the partials were measured: samples [begin, end).
    std::size_t stableBegin = 0;
    std::size_t stableEnd = 0;
    // The amplitude curve the envelope was fitted to: one point a millisecond, each the
    // amplitude of a sine of the same power over one period of the fundamental around it.
    std::vector<float> amplitudeCurve;
    // The stable part's spectrum for a picture: levels in dB full scale (a sine of amplitude 1
    // reads 0 dB) from 0 Hz up in steps of spectrumHzPerPoint, each the highest of its step.
    std::vector<float> spectrumDb;
    double spectrumHzPerPoint = 0;
    // The share of the stable part's power that lies in the ten partials.
    double harmonicShare = 0;
};

enum class AnalysisFailure {
    kTooShort,  // too short for any note, or its stable part for the pitch found
    kSilent,    // silent or too weak (peak below kQuietestPeak)
    kClipped,   // the recording was too loud: its peaks are cut off flat
    kNoPitch,   // no tone: a noise, a click or a chord without one fundamental
};

using AnalysisOutcome = std::variant<ToneAnalysis, AnalysisFailure>;

// The analysis of one note recorded at sampleRate (samples per second, at least 1000).
AnalysisOutcome analyseTone(std::span<const float> samples, int sampleRate);

// Whether the samples' peaks are cut off flat: runs of at least three equal samples at the
// recording's extreme, itself near full scale, in at least 0.2 % of the samples.
bool isClipped(std::span<const float> samples);

}  // namespace analysis
