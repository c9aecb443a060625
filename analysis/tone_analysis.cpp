#include "analysis/tone_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

#include "analysis/spectrum.h"

namespace analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// The coarse curve that finds the stable part before the pitch is known averages over this.
constexpr double kCoarseWindowMs = 20.0;
// A partial is looked for within this share of k times the fundamental: wide enough for a
// piano string's inharmonicity (its tenth partial lies some 30 cents sharp) and a vibrato.
constexpr double kPartialTolerance = 0.03;
// The longest stretch of the stable part that is measured (longer ones add nothing to a cent).
constexpr double kLongestStableSeconds = 3.0;

// ---- The amplitude curve and the envelope fitted to it ----

// One point a millisecond: sqrt(2 * mean square) over windowSamples samples centred there.
std::vector<float> amplitudeCurve(std::span<const double> squaresPrefix, int sampleRate,
                                  std::size_t windowSamples) {
    const std::size_t n = squaresPrefix.size() - 1;
    const auto points = static_cast<std::size_t>(static_cast<double>(n) * 1000.0 / sampleRate);
    std::vector<float> curve(points);
    const std::size_t half = windowSamples / 2;
    for (std::size_t j = 0; j < points; ++j) {
        const auto centre = static_cast<std::size_t>(static_cast<double>(j) * sampleRate / 1000.0);
        const std::size_t from = centre > half ? centre - half : 0;
        const std::size_t to = std::min(n, from + std::max<std::size_t>(windowSamples, 1));
        const double power =
            (squaresPrefix[to] - squaresPrefix[from]) / static_cast<double>(to - from);
        curve[j] = static_cast<float>(std::sqrt(2.0 * std::max(power, 0.0)));
    }
    return curve;
}

// Where the curve first reaches at least level at or after from, with the crossing interpolated
// between points; nothing when it never does.
std::optional<double> firstAtLeast(std::span<const float> e, double level, std::size_t from = 0) {
    for (std::size_t j = from; j < e.size(); ++j) {
        if (e[j] >= level) {
            if (j == from || e[j] == e[j - 1])
                return static_cast<double>(j);
            return static_cast<double>(j - 1) + (level - e[j - 1]) / (e[j] - e[j - 1]);
        }
    }
    return std::nullopt;
}

// Where the curve first falls to at most level at or after from.
std::optional<double> firstAtMost(std::span<const float> e, double level, std::size_t from) {
    for (std::size_t j = from; j < e.size(); ++j) {
        if (e[j] <= level) {
            if (j == from || e[j] == e[j - 1])
                return static_cast<double>(j);
            return static_cast<double>(j - 1) + (e[j - 1] - level) / (e[j - 1] - e[j]);
        }
    }
    return std::nullopt;
}

// Where the curve falls below level for the last time: after the last point at least level.
std::optional<double> lastAtLeast(std::span<const float> e, double level) {
    for (std::size_t j = e.size(); j-- > 0;) {
        if (e[j] >= level) {
            if (j + 1 == e.size() || e[j] == e[j + 1])
                return static_cast<double>(j);
            return static_cast<double>(j) + (e[j] - level) / (e[j] - e[j + 1]);
        }
    }
    return std::nullopt;
}

double medianOf(std::span<const float> e, double from, double to) {
    const auto a = static_cast<std::size_t>(std::max(0.0, std::ceil(from)));
    const auto b = std::min(e.size(), static_cast<std::size_t>(std::max(0.0, std::floor(to))) + 1);
    if (a >= b)
        return -1.0;
    std::vector<float> part(e.begin() + static_cast<std::ptrdiff_t>(a),
                            e.begin() + static_cast<std::ptrdiff_t>(b));
    auto middle = part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2);
    std::nth_element(part.begin(), middle, part.end());
    return *middle;
}

// A ramp of duration d seen through a window of w spreads to about sqrt(d^2 + w^2): the ramp's
// own duration, kept centred where the fit put it.
void unblur(double& from, double& to, double windowMs) {
    const double middle = (from + to) / 2;
    const double d = to - from;
    const double own = std::sqrt(std::max(0.0, d * d - windowMs * windowMs));
    from = middle - own / 2;
    to = middle + own / 2;
}

// The envelope of a curve with one point a millisecond; windowMs is how long the curve averages.
EnvelopeFit fitEnvelope(std::span<const float> e, double windowMs) {
    EnvelopeFit fit;
    const auto peakAt = static_cast<std::size_t>(std::max_element(e.begin(), e.end()) - e.begin());
    const double peak = e[peakAt];
    // The attack: the line through its 20 % and 80 % points, from zero up to the peak.
    const double a20 = firstAtLeast(e, 0.2 * peak).value_or(0);
    const double a80 = std::max(a20, firstAtLeast(e, 0.8 * peak).value_or(a20));
    double start = a20 - (a80 - a20) / 3.0;
    double attackEnd = start + (a80 - a20) / 0.6;
    unblur(start, attackEnd, windowMs);
    start = std::max(start, 0.0);
    attackEnd = std::max(attackEnd, start);

    // The sustain as first seen: the median from the attack's end to where the note has died
    // away; the sustain is the longest of the phases that follow the attack.
    const double end5 = lastAtLeast(e, 0.05 * peak).value_or(static_cast<double>(e.size() - 1));
    double sustain = medianOf(e, attackEnd, end5);
    if (sustain <= 0)
        sustain = peak;

    // The release: the line through its 80 % and 20 % points of the sustain, down to zero.
    const double r80 = lastAtLeast(e, 0.8 * sustain).value_or(end5);
    const double r20 = std::max(r80, lastAtLeast(e, 0.2 * sustain).value_or(r80));
    double releaseStart = r80 - (r20 - r80) / 3.0;
    double releaseEnd = releaseStart + (r20 - r80) / 0.6;
    unblur(releaseStart, releaseEnd, windowMs);
    releaseStart = std::max(releaseStart, attackEnd);
    releaseEnd = std::max(releaseEnd, releaseStart);

    // The decay, where the peak stands clearly above the sustain: the line from the peak down
    // to the sustain level through its 80 % and 20 % points.
    double decayEnd = attackEnd;
    if (peak - sustain > 0.05 * peak) {
        const auto from = static_cast<std::size_t>(std::floor(attackEnd));
        const auto d80 = firstAtMost(e, sustain + 0.8 * (peak - sustain), std::max(from, peakAt));
        const auto d20 = firstAtMost(e, sustain + 0.2 * (peak - sustain), std::max(from, peakAt));
        if (d80 && d20 && *d20 > *d80)
            decayEnd = *d80 + (*d20 - *d80) * (0.8 / 0.6);
        decayEnd = std::clamp(decayEnd, attackEnd, releaseStart);
        // The sustain again, now that the decay is known.
        const double settled = medianOf(e, decayEnd + windowMs, releaseStart - windowMs);
        if (settled > 0)
            sustain = settled;
    } else {
        sustain = std::max(sustain, 0.0);
    }
    fit.startMs = start;
    fit.attackMs = attackEnd - start;
    fit.decayMs = decayEnd - attackEnd;
    fit.releaseStartMs = releaseStart;
    fit.releaseMs = releaseEnd - releaseStart;
    fit.peakLevel = peak - sustain > 0.05 * peak ? peak : sustain;
    fit.sustainLevel = sustain;
    return fit;
}

// ---- Peaks of a spectrum and the fundamental they belong to ----

struct Peak {
    double frequencyHz;
    double magnitude;  // |X| interpolated
};

// Quadratic interpolation of the log magnitude around a local maximum at bin i.
Peak interpolatePeak(std::span<const double> mag, std::size_t i, double hzPerBin) {
    if (i == 0 || i + 1 >= mag.size() || mag[i - 1] <= 0 || mag[i + 1] <= 0)
        return {static_cast<double>(i) * hzPerBin, mag[i]};
    const double a = std::log(mag[i - 1]), b = std::log(mag[i]), c = std::log(mag[i + 1]);
    const double denominator = a - 2 * b + c;
    const double delta = denominator < 0 ? std::clamp(0.5 * (a - c) / denominator, -0.5, 0.5) : 0.0;
    return {(static_cast<double>(i) + delta) * hzPerBin, std::exp(b - 0.25 * (a - c) * delta)};
}

// The strongest bin within [from, to] (clamped to the spectrum), as a peak.
std::optional<Peak> strongestIn(std::span<const double> mag, double fromHz, double toHz,
                                double hzPerBin) {
    const auto a = static_cast<std::size_t>(std::max(1.0, std::ceil(fromHz / hzPerBin)));
    const auto b = std::min(mag.size() - 2, static_cast<std::size_t>(std::floor(toHz / hzPerBin)));
    if (a > b)
        return std::nullopt;
    std::size_t best = a;
    for (std::size_t i = a; i <= b; ++i)
        if (mag[i] > mag[best])
            best = i;
    return interpolatePeak(mag, best, hzPerBin);
}

struct Candidate {
    double frequencyHz = 0;
    double score = 0;
};

// How well the peaks fit the harmonics of f: the sum of the magnitudes of the peaks that lie
// within kPartialTolerance of its first ten harmonics (each peak counted once, at the nearest).
double harmonicScore(std::span<const Peak> peaks, double f, double highestHz) {
    double score = 0;
    for (int k = 1; k <= kPartials && k * f <= highestHz; ++k) {
        const double target = k * f;
        const double tolerance = std::min(kPartialTolerance * target, 0.5 * f);
        double best = 0;
        for (const Peak& p : peaks)
            if (std::abs(p.frequencyHz - target) <= tolerance)
                best = std::max(best, p.magnitude);
        score += best;
    }
    return score;
}

// The fundamental of the peaks: of the candidates (each strong peak divided by 1 ... 10) that
// explain nearly as much of the spectrum as the best one, the highest. A fundamental's octave
// below explains no more than it does (its odd harmonics find no peaks), so it never wins; a
// tone whose first partial is weak or missing is still explained best by its true fundamental.
std::optional<double> findFundamental(std::span<const Peak> peaks, double highestHz) {
    std::vector<Peak> strongest(peaks.begin(), peaks.end());
    std::sort(strongest.begin(), strongest.end(),
              [](const Peak& a, const Peak& b) { return a.magnitude > b.magnitude; });
    if (strongest.size() > 12)
        strongest.resize(12);
    std::vector<Candidate> candidates;
    for (const Peak& p : strongest) {
        for (int n = 1; n <= kPartials; ++n) {
            const double f = p.frequencyHz / n;
            if (f >= kLowestFundamentalHz * 0.97 && f <= kHighestFundamentalHz)
                candidates.push_back({f, harmonicScore(peaks, f, highestHz)});
        }
    }
    if (candidates.empty())
        return std::nullopt;
    double best = 0;
    for (const Candidate& c : candidates)
        best = std::max(best, c.score);
    double chosen = 0;
    for (const Candidate& c : candidates)
        if (c.score >= 0.9 * best)
            chosen = std::max(chosen, c.frequencyHz);
    return chosen;
}

// ---- One partial measured precisely ----

// The windowed sum of the samples against a complex exponential of f Hz, as a phase at the
// window's middle: returns the complex amplitude whose magnitude is the sine's amplitude and
// whose argument is its phase (of a sine) at the middle.
std::complex<double> sineAt(std::span<const float> x, std::span<const double> w, double windowSum,
                            double f, int sampleRate) {
    const double omega = 2 * kPi * f / sampleRate;
    const std::complex<double> step = std::polar(1.0, -omega);
    std::complex<double> rotor = 1.0;
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        sum += rotor * (static_cast<double>(x[n]) * w[n]);
        rotor *= step;
        // Keeps the rotor on the unit circle exactly enough however long the stretch.
        if ((n & 1023u) == 1023u)
            rotor = std::polar(1.0, -omega * static_cast<double>(n + 1));
    }
    const double middle = static_cast<double>(x.size() - 1) / 2;
    const double amplitude = 2.0 * std::abs(sum) / windowSum;
    const double phase = std::arg(sum) + kPi / 2 + omega * middle;
    return std::polar(amplitude, phase);
}

double wrapRadians(double a) {
    a = std::remainder(a, 2 * kPi);
    return a;
}

}  // namespace

bool isClipped(std::span<const float> samples) {
    float extreme = 0;
    for (float v : samples)
        extreme = std::max(extreme, std::abs(v));
    if (extreme < 0.98f)
        return false;
    const float near = extreme * 0.995f;
    std::size_t inFlatRuns = 0;
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t j = i + 1;
        while (j < samples.size() && samples[j] == samples[i])
            ++j;
        if (j - i >= 3 && std::abs(samples[i]) >= near)
            inFlatRuns += j - i;
        i = j;
    }
    return static_cast<double>(inFlatRuns) >= 0.002 * static_cast<double>(samples.size());
}

AnalysisOutcome analyseTone(std::span<const float> raw, int sampleRate) {
    if (sampleRate < 1000 || raw.size() < static_cast<std::size_t>(sampleRate / 20))
        return AnalysisFailure::kTooShort;
    if (isClipped(raw))
        return AnalysisFailure::kClipped;

    // Without its offset (8-bit silence is seldom exactly at the middle).
    double mean = 0;
    for (float v : raw)
        mean += v;
    mean /= static_cast<double>(raw.size());
    std::vector<float> x(raw.size());
    std::vector<double> squares(raw.size() + 1, 0.0);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        x[i] = static_cast<float>(raw[i] - mean);
        squares[i + 1] = squares[i] + static_cast<double>(x[i]) * x[i];
    }

    // The stable part from a coarse curve.
    const auto coarseWindow = static_cast<std::size_t>(kCoarseWindowMs * sampleRate / 1000);
    std::vector<float> coarse = amplitudeCurve(squares, sampleRate, coarseWindow);
    if (coarse.empty())
        return AnalysisFailure::kTooShort;
    if (*std::max_element(coarse.begin(), coarse.end()) < kQuietestPeak)
        return AnalysisFailure::kSilent;
    const EnvelopeFit rough = fitEnvelope(coarse, kCoarseWindowMs);
    const auto stable = [&](const EnvelopeFit& fit, double marginMs) {
        double from = fit.startMs + fit.attackMs + fit.decayMs + marginMs;
        double to = fit.releaseStartMs - marginMs;
        if (to - from < 50.0) {
            from = fit.startMs + fit.attackMs;
            to = fit.releaseStartMs;
        }
        const double longest = kLongestStableSeconds * 1000;
        if (to - from > longest) {
            const double middle = (from + to) / 2;
            from = middle - longest / 2;
            to = middle + longest / 2;
        }
        const auto toSample = [&](double ms) {
            return std::min(raw.size(),
                            static_cast<std::size_t>(std::max(0.0, ms) * sampleRate / 1000));
        };
        return std::pair{toSample(from), toSample(to)};
    };
    auto [begin, end] = stable(rough, kCoarseWindowMs);
    if (end <= begin || end - begin < static_cast<std::size_t>(sampleRate / 25))
        return AnalysisFailure::kTooShort;

    // Its spectrum.
    const std::span<const float> part(x.data() + begin, end - begin);
    const std::vector<double> window = blackmanHarris(part.size());
    double windowSum = 0, windowSquares = 0;
    for (double w : window) {
        windowSum += w;
        windowSquares += w * w;
    }
    const std::size_t fftSize = std::min<std::size_t>(powerOfTwoAtLeast(part.size()) * 4, 1u << 21);
    const std::vector<std::complex<double>> bins = windowedSpectrum(part, window, fftSize);
    const double hzPerBin = static_cast<double>(sampleRate) / static_cast<double>(fftSize);
    std::vector<double> mag(bins.size());
    for (std::size_t i = 0; i < bins.size(); ++i)
        mag[i] = std::abs(bins[i]);
    const double nyquist = sampleRate / 2.0;
    const double highestHz = std::min(nyquist * 0.98, 20000.0);
    const auto lowBin = static_cast<std::size_t>(kLowestFundamentalHz * 0.9 / hzPerBin);
    const auto highBin = std::min(mag.size() - 2, static_cast<std::size_t>(highestHz / hzPerBin));
    if (lowBin + 2 >= highBin)
        return AnalysisFailure::kNoPitch;

    double strongest = 0;
    for (std::size_t i = lowBin; i <= highBin; ++i)
        strongest = std::max(strongest, mag[i]);
    std::vector<double> range(mag.begin() + static_cast<std::ptrdiff_t>(lowBin),
                              mag.begin() + static_cast<std::ptrdiff_t>(highBin) + 1);
    auto middle = range.begin() + static_cast<std::ptrdiff_t>(range.size() / 2);
    std::nth_element(range.begin(), middle, range.end());
    const double medianMagnitude = *middle;
    const double floor = std::max(strongest * 1e-4, 4.0 * medianMagnitude);
    std::vector<Peak> peaks;
    for (std::size_t i = std::max<std::size_t>(lowBin, 1); i <= highBin; ++i)
        if (mag[i] > floor && mag[i] > mag[i - 1] && mag[i] >= mag[i + 1])
            peaks.push_back(interpolatePeak(mag, i, hzPerBin));
    if (peaks.size() > 200) {
        std::nth_element(peaks.begin(), peaks.begin() + 200, peaks.end(),
                         [](const Peak& a, const Peak& b) { return a.magnitude > b.magnitude; });
        peaks.resize(200);
    }
    // A tone stands far out of its noise; a noise's highest peaks do not.
    if (peaks.empty() || strongest < 30.0 * medianMagnitude)
        return AnalysisFailure::kNoPitch;
    const std::optional<double> candidate = findFundamental(peaks, highestHz);
    if (!candidate)
        return AnalysisFailure::kNoPitch;

    // The fundamental to a cent: partial 1's own peak where it is there, else the line through
    // the partials found.
    const auto near = [&](double target, double f) {
        const double tolerance = std::max(std::min(kPartialTolerance * target, 0.5 * f),
                                          6.0 * sampleRate / static_cast<double>(part.size()));
        return strongestIn(mag, target - tolerance, target + tolerance, hzPerBin);
    };
    double f0 = *candidate;
    {
        double largest = 0;
        std::array<std::optional<Peak>, kPartials> found;
        for (int k = 1; k <= kPartials && k * f0 <= highestHz; ++k) {
            found[k - 1] = near(k * f0, f0);
            if (found[k - 1] && found[k - 1]->magnitude > floor)
                largest = std::max(largest, found[k - 1]->magnitude);
            else
                found[k - 1].reset();
        }
        if (found[0] && found[0]->magnitude >= 0.01 * largest) {
            f0 = found[0]->frequencyHz;
        } else {
            double num = 0, den = 0;
            for (int k = 1; k <= kPartials; ++k) {
                if (!found[k - 1])
                    continue;
                const double w = found[k - 1]->magnitude;
                num += w * k * found[k - 1]->frequencyHz;
                den += w * k * k;
            }
            if (den > 0)
                f0 = num / den;
        }
    }
    if (static_cast<double>(part.size()) < kFewestPeriods * sampleRate / f0)
        return AnalysisFailure::kTooShort;

    ToneAnalysis tone;
    tone.fundamentalHz = f0;
    tone.stableBegin = begin;
    tone.stableEnd = end;
    double partialEnergy = 0;
    double totalEnergy = 0;
    const double noisePerBin = medianMagnitude * medianMagnitude / std::numbers::ln2;
    const double lobeHz = 6.0 * sampleRate / static_cast<double>(part.size());
    for (std::size_t i = lowBin; i <= highBin && i * hzPerBin <= (kPartials + 0.5) * f0; ++i)
        totalEnergy += mag[i] * mag[i];
    for (int k = 1; k <= kPartials; ++k) {
        Partial& p = tone.partials[k - 1];
        const double target = k * f0;
        p.frequencyHz = target;
        if (target > highestHz)
            continue;
        const std::optional<Peak> peak = near(target, f0);
        p.found = peak && peak->magnitude > floor;
        if (p.found) {
            p.frequencyHz = peak->frequencyHz;
            p.centsFromHarmonic = 1200.0 * std::log2(p.frequencyHz / target);
        }
        // The power of the whole peak (a vibrato spreads it over side bands), less the noise's
        // share of the same bins.
        const double half = std::max(lobeHz, std::min(kPartialTolerance * target, 0.45 * f0));
        const auto a =
            static_cast<std::size_t>(std::max(1.0, std::ceil((p.frequencyHz - half) / hzPerBin)));
        const auto b =
            std::min(mag.size() - 1, static_cast<std::size_t>((p.frequencyHz + half) / hzPerBin));
        double energy = 0;
        for (std::size_t i = a; i <= b; ++i)
            energy += mag[i] * mag[i];
        // A vibrato's side bands lie evenly about the partial's own frequency, and a high
        // partial's may be stronger than the partial itself: its frequency is where the power of
        // its peak is centred (the bins within 30 dB of its highest and well above the noise),
        // not its highest bin.
        if (p.found) {
            const double top = peak->magnitude * peak->magnitude;
            const double least = std::max(top * 1e-3, 10.0 * noisePerBin);
            double weight = 0, moment = 0;
            for (std::size_t i = a; i <= b; ++i) {
                const double power = mag[i] * mag[i];
                if (power >= least) {
                    weight += power;
                    moment += power * static_cast<double>(i);
                }
            }
            if (weight > 0) {
                p.frequencyHz = moment / weight * hzPerBin;
                p.centsFromHarmonic = 1200.0 * std::log2(p.frequencyHz / target);
            }
        }
        partialEnergy += energy;
        energy =
            std::max(0.0, energy - noisePerBin * static_cast<double>(b + 1 - std::min(a, b + 1)));
        p.amplitude = 2.0 * std::sqrt(energy / (static_cast<double>(fftSize) * windowSquares));
        if (!p.found)
            continue;
        const std::complex<double> sine =
            sineAt(part, window, windowSum, p.frequencyHz, sampleRate);
        p.phaseDegrees = std::arg(sine);  // radians until made relative below
    }
    tone.harmonicShare = totalEnergy > 0 ? std::min(1.0, partialEnergy / totalEnergy) : 0;
    if (tone.harmonicShare < 0.5)
        return AnalysisFailure::kNoPitch;

    // Phases relative to the fundamental's (or, without it, to the lowest partial's k-th part).
    double reference = 0;
    for (int k = 1; k <= kPartials; ++k) {
        const Partial& p = tone.partials[k - 1];
        if (p.found) {
            reference = p.phaseDegrees / k;
            break;
        }
    }
    for (int k = 1; k <= kPartials; ++k) {
        Partial& p = tone.partials[k - 1];
        p.phaseDegrees = p.found ? wrapRadians(p.phaseDegrees - k * reference) * 180.0 / kPi : 0.0;
    }

    // The envelope from a curve over one period, which a steady tone leaves without ripple.
    const double periodMs = std::clamp(1000.0 / f0, 1.0, 25.0);
    const auto periodSamples = static_cast<std::size_t>(std::lround(periodMs * sampleRate / 1000));
    tone.amplitudeCurve = amplitudeCurve(squares, sampleRate, periodSamples);
    tone.envelope = fitEnvelope(tone.amplitudeCurve, periodMs);

    // The spectrum for its picture, up to a half partial above the tenth.
    const double shownHz = std::min(nyquist, (kPartials + 1) * f0);
    const std::size_t shownBins =
        std::min(mag.size(), static_cast<std::size_t>(shownHz / hzPerBin) + 1);
    constexpr std::size_t kPoints = 2000;
    const std::size_t perPoint = std::max<std::size_t>(1, shownBins / kPoints);
    tone.spectrumHzPerPoint = hzPerBin * static_cast<double>(perPoint);
    for (std::size_t i = 0; i + perPoint <= shownBins; i += perPoint) {
        double m = 0;
        for (std::size_t j = i; j < i + perPoint; ++j)
            m = std::max(m, mag[j]);
        const double amplitude = 2.0 * m / windowSum;
        tone.spectrumDb.push_back(static_cast<float>(20.0 * std::log10(std::max(amplitude, 1e-7))));
    }
    return tone;
}

}  // namespace analysis
