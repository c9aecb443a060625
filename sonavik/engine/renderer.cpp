#include "sonavik/engine/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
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

// The factors of the waveform that do not change during a rendering.
struct Timbre {
    int partialsUsed = 0;                         // the highest partial with a non-zero amplitude
    double sineWeight[kPartialCount + 1] = {};    // partialAmp[k][kSine] / magnitudeSum
    double cosineWeight[kPartialCount + 1] = {};  // partialAmp[k][kCosine] / magnitudeSum
};

Timbre timbreOf(const SynthState& state) {
    Timbre timbre;
    for (int k = 1; k <= kPartialCount; ++k) {
        const double sine = state.partialAmp[k][kSine];
        const double cosine = state.partialAmp[k][kCosine];
        timbre.sineWeight[k] = storeDouble(static_cast<long double>(sine) / state.magnitudeSum);
        timbre.cosineWeight[k] = storeDouble(static_cast<long double>(cosine) / state.magnitudeSum);
        if (sine != 0 || cosine != 0)
            timbre.partialsUsed = k;
    }
    return timbre;
}

// Phase and amplitude of one note at the samples of a block where its envelope is not 0.
struct NoteSamples {
    int count = 0;
    int offset[kBlockSamples];  // sample index within the block
    std::int64_t level[kBlockSamples];
    double phase[kBlockSamples];
    double value[kBlockSamples];
};

// The waveform at every phase of the block. sin(k x) and cos(k x) come from sin x and cos x by
// the angle-addition recurrence, which is exact in exact arithmetic and keeps its rounding error
// within a few units of the last place of a double; the base values come from the accurately
// reduced double functions of the C library. The rare phase from which a partial's argument reaches
// the extended functions' limit takes the direct route.
void computeWaveform(const SynthState& state, const Timbre& timbre, NoteSamples& notes) {
    constexpr double kRecurrenceLimit = static_cast<double>(kTrigLimit / kPartialCount);
    double sine[kBlockSamples], cosine[kBlockSamples];
    double sineK[kBlockSamples], cosineK[kBlockSamples];
    double sum[kBlockSamples];
    const int n = notes.count;
    for (int i = 0; i < n; ++i) {
        const double x = notes.phase[i];
        const bool inRange = std::fabs(x) < kRecurrenceLimit;
        sine[i] = inRange ? std::sin(x) : 0.0;
        cosine[i] = inRange ? std::cos(x) : 1.0;
        sineK[i] = sine[i];
        cosineK[i] = cosine[i];
        sum[i] = 0;
    }
    for (int k = 1; k <= timbre.partialsUsed; ++k) {
        if (k > 1) {
            for (int i = 0; i < n; ++i) {
                const double s = sineK[i] * cosine[i] + cosineK[i] * sine[i];
                const double c = cosineK[i] * cosine[i] - sineK[i] * sine[i];
                sineK[i] = s;
                cosineK[i] = c;
            }
        }
        const double sineWeight = timbre.sineWeight[k];
        const double cosineWeight = timbre.cosineWeight[k];
        if (sineWeight != 0) {
            for (int i = 0; i < n; ++i)
                sum[i] += sineK[i] * sineWeight;
        }
        if (cosineWeight != 0) {
            for (int i = 0; i < n; ++i)
                sum[i] += cosineK[i] * cosineWeight;
        }
    }
    for (int i = 0; i < n; ++i) {
        notes.value[i] = std::fabs(notes.phase[i]) < kRecurrenceLimit
                             ? sum[i]
                             : partialWaveform(state, notes.phase[i]);
    }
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
    NoteSamples notes;
    for (int q = 1; q <= job.lastNote; ++q) {
        const auto& bounds = state.noteSampleTimes[q];
        const NoteEnvelope envelope(state, q);
        // Outside its phases the envelope is 0 and the note adds nothing.
        const std::int64_t from = std::max<std::int64_t>(first, envelope.firstSample());
        const std::int64_t to = std::min<std::int64_t>(end, envelope.endSample());
        notes.count = 0;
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
            const int i = notes.count++;
            notes.offset[i] = p - first;
            notes.level[i] = level;
            notes.phase[i] = storeDouble(static_cast<long double>(p) * omega / rate);
        }
        computeWaveform(state, job.timbre, notes);
        for (int i = 0; i < notes.count; ++i) {
            double& sum = acc[notes.offset[i]];
            sum = storeDouble(static_cast<long double>(notes.level[i]) * notes.value[i] + sum);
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

    std::vector<std::thread> helpers;
    const unsigned threads = threadsFor(threadCount);
    const std::int64_t blocks = (std::int64_t{sampleCount} + kBlockSamples - 1) / kBlockSamples;
    for (unsigned t = 1; t < threads && t < blocks; ++t) {
        try {
            helpers.emplace_back(renderBlocks, std::ref(job));
        } catch (const std::system_error&) {
            break;  // fewer helpers; this thread takes the remaining blocks
        }
    }
    renderBlocks(job);
    for (std::thread& helper : helpers)
        helper.join();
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
