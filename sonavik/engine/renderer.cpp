#include "sonavik/engine/renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/rounding.h"

namespace sonavik {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kDepthUnit = 1000;  // modDepth is in thousandths
constexpr long double kPercent = 100;     // volume is in percent

// The trigonometric functions of the extended type give 0 from this magnitude on.
constexpr long double kTrigLimit = 9223372036854775808.0L;  // 2^63

// Samples are computed in blocks small enough to stay in the cache; threads take whole blocks.
constexpr int kBlockSamples = 256;
constexpr unsigned kMaxThreads = 16;

long double sinExtended(long double x) {
    return std::fabs(x) < kTrigLimit ? std::sin(x) : 0.0L;
}
long double cosExtended(long double x) {
    return std::fabs(x) < kTrigLimit ? std::cos(x) : 0.0L;
}

// An extended value stored into a double: beyond the double range it becomes the infinity of its
// sign, as the hardware does, but without the conversion C++ leaves undefined.
double storeDouble(long double value) {
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (value > kMax)
        return std::numeric_limits<double>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(value);
}

// Round half to even. The hardware's conversion in the default rounding mode gives exactly that and
// is many times faster than the general routine, which covers every other value.
std::int64_t roundToEven(long double value) {
    constexpr long double kFastLimit = 4611686018427387904.0L;  // 2^62
    if (std::fabs(value) < kFastLimit)
        return std::llrint(value);
    return platform::roundHalfEven(value);
}

// The envelope of one note: its five sample boundaries, its two levels and the volume, with the
// sustain value worked out once.
class NoteEnvelope {
  public:
    NoteEnvelope(const SynthState& state, int note)
        : s1_(state.noteSampleTimes[note][kNoteStart]),
          s2_(state.noteSampleTimes[note][kAttackEnd]),
          s3_(state.noteSampleTimes[note][kDecayEnd]),
          s4_(state.noteSampleTimes[note][kNoteEnd]),
          s5_(state.noteSampleTimes[note][kReleaseEnd]),
          sustain_(state.envLevels[1]),
          peak_(sustain_ + state.envLevels[2]),
          gain_(state.volume / kPercent),
          sustainValue_(scaled(sustain_)) {}

    // Each test that holds overwrites the value: where phases overlap, the later one wins. Every
    // line starts one sample before its phase.
    std::int64_t level(std::int64_t p) const {
        std::int64_t v = 0;
        if (p < s1_ || p >= s5_)
            v = 0;
        if (s1_ - 1 < p && p < s2_)
            v = scaled(interpolateLevel(p, s1_ - 1, 0, s2_, peak_));
        if (s2_ - 1 < p && p < s3_)
            v = scaled(interpolateLevel(p, s2_ - 1, peak_, s3_, sustain_));
        if (s3_ - 1 < p && p < s4_)
            v = sustainValue_;
        if (s4_ - 1 < p && p < s5_)
            v = scaled(interpolateLevel(p, s4_ - 1, sustain_, s5_, 0));
        return v;
    }

    // The samples where any phase holds: attack [S1, S2), decay [S2, S3), sustain [S3, S4) and
    // release [S4, S5). With negative envelope times or an end before the start these reach
    // before S1 or past S5, and there the later tests overwrite the 0 of the first.
    std::int64_t firstSample() const { return std::min({s1_, s2_, s3_, s4_}); }
    std::int64_t endSample() const { return std::max({s2_, s3_, s4_, s5_}); }

  private:
    std::int64_t scaled(std::int64_t level) const {
        return roundToEven(static_cast<long double>(level) * gain_);
    }

    std::int64_t s1_, s2_, s3_, s4_, s5_;
    std::int64_t sustain_;
    std::int64_t peak_;  // L1 + L2, exact in 64 bits
    long double gain_;
    std::int64_t sustainValue_;
};

// The timbre as the waveform reads it at every sample. A term whose amplitude is 0 leaves the sum
// as it is, so only the partials up to the highest one with an amplitude are formed.
struct Timbre {
    int partialsUsed = 0;  // the highest partial with a non-zero amplitude
    double magnitudeSum = 0;
    double sine[kPartialCount + 1] = {};    // partialAmp[k][kSine]
    double cosine[kPartialCount + 1] = {};  // partialAmp[k][kCosine]
    // No term and no sum of terms can leave the double range, so that the sum can be stored
    // without a check. Only a state no slider can set (a tiny magnitudeSum) misses it.
    bool bounded = false;
};

Timbre timbreOf(const SynthState& state) {
    // Twenty terms of at most this much stay far inside the double range.
    constexpr long double kLargestWeight = 1e300L;
    Timbre timbre;
    timbre.magnitudeSum = state.magnitudeSum;
    long double largest = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        timbre.sine[k] = state.partialAmp[k][kSine];
        timbre.cosine[k] = state.partialAmp[k][kCosine];
        if (timbre.sine[k] != 0 || timbre.cosine[k] != 0)
            timbre.partialsUsed = k;
        largest = std::max({largest, std::fabs(static_cast<long double>(timbre.sine[k])),
                            std::fabs(static_cast<long double>(timbre.cosine[k]))});
    }
    timbre.bounded =
        largest / std::fabs(static_cast<long double>(state.magnitudeSum)) < kLargestWeight;
    return timbre;
}

// 1 / n! in extended precision.
constexpr long double inverseFactorial(int n) {
    long double factorial = 1;
    for (int i = 2; i <= n; ++i)
        factorial *= i;
    return 1 / factorial;
}

struct SineCosine {
    long double sine;
    long double cosine;
};

// Phases up to here take sineCosine and the recurrence; 10 x stays far below kTrigLimit.
constexpr double kQuickPhaseLimit = 2147483648.0;  // 2^31

// sin x and cos x in extended precision for |x| < 2^31, within two units of 2^-64 of the extended
// library functions. Those reduce every argument by a general method that costs more than all
// twenty terms of the waveform together; here r = x - n pi/2 with pi/2 in three parts, the first
// two short enough that n times them is exact, and the Taylor series on |r| <= pi/4, whose first
// omitted terms lie below 2^-70.
SineCosine sineCosine(double x) {
    constexpr long double kHalfPi1 = 0x1.921fb544p+0L;   // 32 bits
    constexpr long double kHalfPi2 = 0x1.0b4611a6p-34L;  // the next 32 bits
    constexpr long double kHalfPi3 = 0x1.3198a2e03707344ap-69L;
    constexpr long double kTwoOverPi = 0x1.45f306dc9c882a54p-1L;
    // sin r = r + r^3 (-1/3! + ... - z^8/19!), cos r = 1 - z/2 + z^2 (1/4! - ... + z^8/20!),
    // z = r^2; the coefficients from the highest power of z down.
    static constexpr std::array<long double, 9> kSineSeries = {
        -inverseFactorial(19), inverseFactorial(17),  -inverseFactorial(15),
        inverseFactorial(13),  -inverseFactorial(11), inverseFactorial(9),
        -inverseFactorial(7),  inverseFactorial(5),   -inverseFactorial(3)};
    static constexpr std::array<long double, 9> kCosineSeries = {
        inverseFactorial(20),  -inverseFactorial(18), inverseFactorial(16),
        -inverseFactorial(14), inverseFactorial(12),  -inverseFactorial(10),
        inverseFactorial(8),   -inverseFactorial(6),  inverseFactorial(4)};

    const long long n = std::llrint(x * kTwoOverPi);
    const auto quadrants = static_cast<long double>(n);
    const long double r =
        ((x - quadrants * kHalfPi1) - quadrants * kHalfPi2) - quadrants * kHalfPi3;
    const long double z = r * r;
    long double sinePart = kSineSeries[0];
    long double cosinePart = kCosineSeries[0];
    for (std::size_t j = 1; j < kSineSeries.size(); ++j) {
        sinePart = sinePart * z + kSineSeries[j];
        cosinePart = cosinePart * z + kCosineSeries[j];
    }
    const long double sine = r + r * (z * sinePart);
    const long double cosine = 1 - z / 2 + z * (z * cosinePart);
    switch (n & 3) {
        case 0:
            return {sine, cosine};
        case 1:
            return {cosine, -sine};
        case 2:
            return {-sine, -cosine};
        default:
            return {-cosine, sine};
    }
}

// The waveform at phase x, term by term as partialWaveform adds them: each sin(k x) amp /
// magnitudeSum + s formed in extended precision in that order, and s stored as a double after
// each term, so that a sum that lands on a whole number there lands on it here too. sin(k x) and
// cos(k x) come from the extended sin x and cos x by the angle-addition recurrence in extended
// precision, whose error stays within a few units of 2^-64: far below what the double s
// resolves. Other phases, and a timbre whose terms could leave the double range, take
// partialWaveform itself.
double waveform(const SynthState& state, const Timbre& timbre, double x) {
    if (!timbre.bounded || !(std::fabs(x) < kQuickPhaseLimit))
        return partialWaveform(state, x);
    const auto [sine, cosine] = sineCosine(x);
    const long double magnitudeSum = timbre.magnitudeSum;
    long double sineK = sine;
    long double cosineK = cosine;
    double s = 0;
    for (int k = 1; k <= timbre.partialsUsed; ++k) {
        if (k > 1) {
            const long double next = sineK * cosine + cosineK * sine;
            cosineK = cosineK * cosine - sineK * sine;
            sineK = next;
        }
        if (timbre.sine[k] != 0)
            s = static_cast<double>(sineK * timbre.sine[k] / magnitudeSum + s);
        if (timbre.cosine[k] != 0)
            s = static_cast<double>(cosineK * timbre.cosine[k] / magnitudeSum + s);
    }
    return s;
}

// What the whole rendering shares between threads; nothing in it changes once the samples are
// being computed.
struct Job {
    const SynthState& state;
    Timbre timbre;
    int lastNote = 0;
    bool modulated = false;
    long double twoPiFrequency[kMaxNotes + 1] = {};  // 2 pi noteFreq[q], extended
    std::int32_t sampleCount = 0;
    std::vector<double>& mix;  // acc of every sample
    std::atomic<std::int32_t> nextBlock{0};
};

void renderBlock(Job& job, std::int32_t first, std::int32_t end) {
    const SynthState& state = job.state;
    const long double rate = state.sampleRate;

    // The modulator's sine, shared by all notes: t = p modFrequency 2 pi / sampleRate.
    long double modulator[kBlockSamples];
    if (job.modulated) {
        for (std::int32_t p = first; p < end; ++p) {
            const long double t = static_cast<long double>(p) * state.modFrequency * 2 * kPi / rate;
            modulator[p - first] = sinExtended(t);
        }
    }

    double acc[kBlockSamples] = {};
    for (int q = 1; q <= job.lastNote; ++q) {
        const auto& bounds = state.noteSampleTimes[q];
        const NoteEnvelope envelope(state, q);
        // Outside its phases the envelope is 0 and the note adds nothing.
        const std::int64_t from = std::max<std::int64_t>(first, envelope.firstSample());
        const std::int64_t to = std::min<std::int64_t>(end, envelope.endSample());
        for (std::int64_t p64 = from; p64 < to; ++p64) {
            const auto p = static_cast<std::int32_t>(p64);
            const std::int64_t level = envelope.level(p);
            if (level == 0)
                continue;

            long double factor = 1;
            if (job.modulated) {
                const long double sineT = modulator[p - first];
                if (state.fmMode == 1) {
                    factor = sineT * (state.modDepth / kDepthUnit) + 1;
                } else {
                    const long double swell =
                        vibratoSwell(p, bounds[kNoteStart], bounds[kReleaseEnd]);
                    const long double depth = swell * state.modDepth / kDepthUnit;
                    factor = depth * sineT + 1;
                }
            }
            const double omega = storeDouble(factor * job.twoPiFrequency[q]);
            const double x = storeDouble(static_cast<long double>(p) * omega / rate);
            double& sum = acc[p - first];
            sum =
                storeDouble(static_cast<long double>(level) * waveform(state, job.timbre, x) + sum);
        }
    }
    std::copy(acc, acc + (end - first), job.mix.begin() + first);
}

void renderBlocks(Job& job) {
    for (;;) {
        const std::int32_t block = job.nextBlock.fetch_add(1);
        const std::int64_t first = std::int64_t{block} * kBlockSamples;
        if (first >= job.sampleCount)
            return;
        const std::int64_t end = std::min<std::int64_t>(first + kBlockSamples, job.sampleCount);
        renderBlock(job, static_cast<std::int32_t>(first), static_cast<std::int32_t>(end));
    }
}

unsigned threadsFor(unsigned requested) {
    unsigned threads = requested != 0 ? requested : std::thread::hardware_concurrency();
    return std::clamp(threads, 1u, kMaxThreads);
}

// acc of every sample of the melody, the notes added in order 1 ... noteCount.
std::vector<double> mixMelody(const SynthState& state, std::int32_t sampleCount,
                              unsigned threadCount) {
    std::vector<double> mix(static_cast<std::size_t>(sampleCount));
    Job job{state, timbreOf(state), std::min(state.noteCount, kMaxNotes), false, {}, sampleCount,
            mix};
    // With no depth (or no modulator) every frequency factor is exactly 1.
    job.modulated = state.modDepth != 0 && state.modFrequency != 0;
    for (int q = 1; q <= job.lastNote; ++q)
        job.twoPiFrequency[q] = kTwoPi * state.noteFreq[q];

    const std::int64_t blocks = (std::int64_t{sampleCount} + kBlockSamples - 1) / kBlockSamples;
    const std::int64_t threads = std::min<std::int64_t>(threadsFor(threadCount), blocks);
    const auto helperCount = static_cast<std::size_t>(std::max<std::int64_t>(threads - 1, 0));
    // A jthread joins when it is destroyed, so a helper that has started is joined on every way
    // out of here, an exception's too, before job and mix go. The room is reserved before any
    // helper starts, so that adding one never reallocates.
    std::vector<std::jthread> helpers;
    helpers.reserve(helperCount);
    for (std::size_t t = 0; t < helperCount; ++t) {
        try {
            helpers.emplace_back(renderBlocks, std::ref(job));
        } catch (const std::system_error&) {
            break;  // fewer helpers; this thread takes the remaining blocks
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    renderBlocks(job);
    helpers.clear();  // joins them: every block is in mix
    return mix;
}

}  // namespace

std::int32_t melodyPolyphony(const SynthState& state) {
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    std::int32_t polyphony = 0;
    for (int p = 1; p <= lastNote; ++p) {
        const std::int32_t start = state.noteSampleTimes[p][kNoteStart];
        const std::int32_t end = state.noteSampleTimes[p][kNoteEnd];
        std::int32_t starting = 0;
        for (int q = 1; q <= lastNote; ++q) {
            const std::int32_t other = state.noteSampleTimes[q][kNoteStart];
            if (start <= other && other <= end)
                ++starting;
        }
        polyphony = std::max(polyphony, starting);
    }
    return polyphony;
}

double partialWaveform(const SynthState& state, double x) {
    double s = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        const long double kx = static_cast<long double>(k) * x;
        s = storeDouble(sinExtended(kx) * state.partialAmp[k][kSine] / state.magnitudeSum + s);
        s = storeDouble(cosExtended(kx) * state.partialAmp[k][kCosine] / state.magnitudeSum + s);
    }
    return s;
}

std::int64_t interpolateLevel(std::int64_t x, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                              std::int64_t y1) {
    const long double slope = static_cast<long double>(y1 - y0) / static_cast<long double>(x1 - x0);
    return roundToEven(slope * static_cast<long double>(x - x0) + static_cast<long double>(y0));
}

std::int64_t envelopeLevel(const SynthState& state, std::int32_t p, int note) {
    return NoteEnvelope(state, note).level(p);
}

double vibratoSwell(std::int32_t n, double A, double B) {
    const long double a = A;
    const long double b = B;
    const long double quarter = (3 * a + b) / 4;
    if (b <= a || n < a || n > b || n == a)
        return 0;
    double swell = 0;
    if (a < n && n < quarter + 1)
        swell = static_cast<double>((n - a) * 4 / (b - a));
    if (quarter < n && n < b + 1)
        swell = static_cast<double>(-(n - b) * 4 / ((b - a) * 3));
    return swell;
}

audio::WavImage renderMelodyImage(SynthState& state, unsigned threadCount) {
    state.polyphony = melodyPolyphony(state);
    state.melodySampleCount = audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
    audio::WavImage image(state.sampleRate, state.melodySampleCount);
    const std::int32_t sampleCount = image.sampleCount();

    // Either divisor 0 would make every sample a division by zero: the melody is silent instead.
    if (state.magnitudeSum == 0 || state.polyphony == 0) {
        for (std::int32_t p = 0; p < sampleCount; ++p)
            image.appendSample(0);
        return image;
    }
    const std::vector<double> mix = mixMelody(state, sampleCount, threadCount);
    for (const double acc : mix)
        image.appendSample(static_cast<long double>(acc) / state.polyphony);
    return image;
}

void renderMelody(SynthState& state, platform::SoundPlayer& player) {
    std::move(renderMelodyImage(state)).play(player);
}

}  // namespace sonavik
