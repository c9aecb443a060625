#include "sonavik/engine/renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/rounding.h"
#include "sonavik/engine/render_kernel.h"

namespace sonavik {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kDepthUnit = 1000;  // modDepth is in thousandths
constexpr long double kPercent = 100;     // volume is in percent

// The trigonometric functions of the extended type give 0 from this magnitude on.
constexpr long double kTrigLimit = 9223372036854775808.0L;  // 2^63

// Threads take whole blocks of samples.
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

    // Whether every sample of [first, end) lies in [S3, S4), where the sustain test holds and no
    // later one does, so that the value is the sustain value throughout.
    bool sustainsThroughout(std::int64_t first, std::int64_t end) const {
        return s3_ <= first && end <= s4_;
    }
    std::int64_t sustainValue() const { return sustainValue_; }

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

// The phases and modulator arguments the kernel reduces exactly (see its sineCosine), with room
// for the rounding of the phase itself.
constexpr long double kKernelPhaseLimit = 0x1p26L * (1 - 0x1p-10L);
// The largest |sample value| of the domain; the kernel truncates in 32 bits.
constexpr long double kKernelValueLimit = 0x1p29L;
// Depths (modDepth / 1000) beyond this take the general path.
constexpr long double kKernelDepthLimit = 64;

// The timbre's terms cannot leave the double range, so that a note of level 0 adds exactly
// nothing and may be skipped. Only a state no slider can set (a tiny magnitudeSum) misses it.
bool timbreBounded(const SynthState& state) {
    constexpr long double kLargestWeight = 1e300L;
    long double largest = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        largest =
            std::max({largest, std::fabs(static_cast<long double>(state.partialAmp[k][kSine])),
                      std::fabs(static_cast<long double>(state.partialAmp[k][kCosine]))});
    }
    return largest / std::fabs(static_cast<long double>(state.magnitudeSum)) < kLargestWeight;
}

// The monomial coefficients (ascending powers) of the Chebyshev polynomials T_0 ... T_10 and
// U_0 ... U_9: cos(k x) = T_k(cos x) and sin(k x) = sin x U_(k-1)(cos x). Whole numbers, exact.
struct Chebyshev {
    long double t[kPartialCount + 1][kernel::kPolynomialTerms] = {};
    long double u[kPartialCount][kernel::kPolynomialTerms] = {};
    Chebyshev() {
        t[0][0] = 1;
        t[1][1] = 1;
        u[0][0] = 1;
        u[1][1] = 2;
        for (int k = 2; k <= kPartialCount; ++k) {
            for (int i = 0; i < kernel::kPolynomialTerms; ++i) {
                const long double shifted = i > 0 ? 2 * t[k - 1][i - 1] : 0;
                t[k][i] = shifted - t[k - 2][i];
                if (k < kPartialCount)
                    u[k][i] = (i > 0 ? 2 * u[k - 1][i - 1] : 0) - u[k - 2][i];
            }
        }
    }
};

// The kernel's plan of the melody, or false where the melody lies outside the domain the error
// bound is derived for. The bound, per sample, of |fast value - literal value| before the
// division by the polyphony, with u = 2^-53:
//
//   sum over notes |level| (fast + literal + accumulation) + sum |level| D1 |x_fast - x_literal|
//
// fast: the kernel's timbre against the true f at its phase: Horner's rule of degree 10 and 9
// (2 d u times the sums of the coefficients' magnitudes, the coefficients' own rounding, the
// final multiply and add) plus the error of sin x and cos x (2^-48: 2^-50 for the kernel's own,
// twice that and the roundings where they come by angle addition) times the polynomials' largest
// slopes on [-1, 1] (the sums of i |coefficient|), and Q's size for the error of sin x.
// literal: the transcription's timbre against the true f at its phase: twenty sums each rounded
// to double (and first to extended), |partial sum| <= A1 = sum |amplitude| / magnitudeSum, plus
// the extended sine, product and quotient of each term.
// accumulation: both sides add the notes in double: per note two roundings here, one (plus one
// extended) there, of at most A1 per unit of level.
// phase: f has slope at most D1 = sum k |amplitude| / magnitudeSum. The phases differ by the
// rounding of both sides' p omega / rate (at most 9 u of |x|), and with vibrato by the
// modulator's sine (2^-48 for the kernel's, the argument's own rounding, which grows with t)
// scaled by the depth, and by the depth's and the swelling's roundings. The phase is at most
// p |2 pi f| (1 + depth) / rate, which the kernel forms from p and the note's phaseWeight.
bool planMelody(const SynthState& state, std::int32_t sampleCount, std::int32_t polyphony,
                double boundScale, kernel::Plan& plan) {
    constexpr long double u = 0x1p-53L;
    // The kernel's sine and cosine, directly or by angle addition (see its sineCosine).
    constexpr long double kSineError = 0x1p-48L;
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    if (state.sampleRate <= 0 || lastNote <= 0 || polyphony <= 0 || sampleCount <= 0)
        return false;
    const long double rate = state.sampleRate;
    const long double magnitudeSum = state.magnitudeSum;
    if (!std::isfinite(magnitudeSum) || magnitudeSum == 0)
        return false;

    static const Chebyshev chebyshev;
    long double p[kernel::kPolynomialTerms] = {};           // ascending powers of cos x
    long double q[kernel::kPolynomialTerms] = {};           // ascending powers, times sin x
    long double pMagnitude[kernel::kPolynomialTerms] = {};  // sum of |term| per power
    long double qMagnitude[kernel::kPolynomialTerms] = {};
    long double a1 = 0;
    long double d1 = 0;
    for (int k = 1; k <= kPartialCount; ++k) {
        const long double alpha = state.partialAmp[k][kSine] / magnitudeSum;
        const long double beta = state.partialAmp[k][kCosine] / magnitudeSum;
        a1 += std::fabs(alpha) + std::fabs(beta);
        d1 += k * (std::fabs(alpha) + std::fabs(beta));
        for (int i = 0; i < kernel::kPolynomialTerms; ++i) {
            p[i] += beta * chebyshev.t[k][i];
            q[i] += alpha * chebyshev.u[k - 1][i];
            pMagnitude[i] += std::fabs(beta * chebyshev.t[k][i]);
            qMagnitude[i] += std::fabs(alpha * chebyshev.u[k - 1][i]);
        }
    }
    if (!std::isfinite(a1) || !std::isfinite(d1))
        return false;
    plan.pFirst = kernel::kPolynomialTerms;
    plan.qFirst = kernel::kPolynomialTerms;
    long double sp = 0, sq = 0, dp = 0, dq = 0;
    for (int i = 0; i < kernel::kPolynomialTerms; ++i) {
        sp += pMagnitude[i];
        sq += qMagnitude[i];
        dp += i * pMagnitude[i];
        dq += i * qMagnitude[i];
        plan.p[kernel::kPolynomialTerms - 1 - i] = static_cast<double>(p[i]);
        plan.q[kernel::kPolynomialTerms - 1 - i] = static_cast<double>(q[i]);
        if (p[i] != 0)
            plan.pFirst = kernel::kPolynomialTerms - 1 - i;
        if (q[i] != 0)
            plan.qFirst = kernel::kPolynomialTerms - 1 - i;
    }

    // The vibrato. With no depth, or no modulator frequency, the frequency factor is exactly 1 in
    // the literal arithmetic too (its sine is never NaN: beyond 2^63 it is 0).
    const long double depth = state.modDepth / kDepthUnit;
    long double depthUsed = 0;
    long double largestT = 0;
    plan.vibrato = kernel::Vibrato::none;
    if (state.modDepth != 0 && state.modFrequency != 0) {
        largestT =
            sampleCount * std::fabs(static_cast<long double>(state.modFrequency)) * kTwoPi / rate;
        if (!std::isfinite(depth) || std::fabs(depth) > kKernelDepthLimit ||
            !(largestT < kKernelPhaseLimit))
            return false;
        depthUsed = std::fabs(depth);
        plan.vibrato = state.fmMode == 1 ? kernel::Vibrato::constant : kernel::Vibrato::swelling;
    }
    plan.noteCount = lastNote;
    plan.modulatorStep = storeDouble(state.modFrequency * kTwoPi / rate);
    plan.depth = static_cast<double>(depth);
    plan.inverseRate = static_cast<double>(1 / rate);
    plan.polyphony = polyphony;
    plan.boundScale = boundScale;

    const long double gain = std::fabs(state.volume / kPercent);
    const long double highestLevel =
        std::max(std::fabs(static_cast<long double>(state.envLevels[1])),
                 std::fabs(static_cast<long double>(std::int64_t{state.envLevels[1]} +
                                                    state.envLevels[2]))) *
            gain +
        1;
    long double largestValue = 0;
    for (int n = 1; n <= lastNote; ++n) {
        kernel::Note& note = plan.notes[n - 1];
        const long double twoPiFrequency = kTwoPi * state.noteFreq[n];
        const long double largestPhase =
            sampleCount * std::fabs(twoPiFrequency) * (1 + depthUsed) / rate * (1 + 0x1p-40L);
        if (!(largestPhase < kKernelPhaseLimit))
            return false;
        const double omega = storeDouble(twoPiFrequency);
        note.twoPiFrequency = omega;
        note.phaseStep = static_cast<double>(omega / rate);
        note.phaseWeight = static_cast<double>(std::fabs(twoPiFrequency) / rate * (1 + 0x1p-50L));
        const double a = state.noteSampleTimes[n][kNoteStart];
        const double b = state.noteSampleTimes[n][kReleaseEnd];
        note.swells = b > a;
        note.swellStart = a;
        note.swellEnd = b;
        note.swellQuarter = (3 * a + b) / 4;  // exact: 3 a + b < 2^34
        note.swellRising = note.swells ? 4 / (b - a) : 0;
        note.swellFalling = note.swells ? 4 / ((b - a) * 3) : 0;
        largestValue += highestLevel * a1;
    }
    if (!(largestValue * 1.01L / polyphony < kKernelValueLimit) || !(highestLevel < 0x1p30L))
        return false;

    const long double literal = 1.01L * a1 * (20.3L * u + 0x1p-61L);
    const long double fast =
        1.01L * ((23 * u + 0x1p-58L) * (sp + sq) + kSineError * (dp + dq + sq));
    const long double accumulation = 1.02L * 3.1L * u * lastNote * a1;
    const long double sineDifference = kSineError + 0x1p-62L + (2 * u + 0x1p-61L) * largestT;
    const long double phaseError =
        1.01L * (depthUsed * sineDifference + 12 * u * depthUsed + 9 * u * (1 + depthUsed));
    plan.levelBound = static_cast<double>(1.01L * (literal + fast + accumulation));
    plan.phaseBound = static_cast<double>(1.01L * d1 * phaseError);
    return std::isfinite(plan.levelBound) && std::isfinite(plan.phaseBound);
}

kernel::BlockFunction kernelFor(CpuVariant variant) {
    switch (variant) {
        case CpuVariant::x86_64_v4:
            return kernel::renderBlockV4;
        case CpuVariant::x86_64_v3:
            return kernel::renderBlockV3;
        default:
            return kernel::renderBlockBaseline;
    }
}

CpuVariant variantToRun(CpuVariant requested) {
    if (requested == CpuVariant::automatic) {
        for (CpuVariant widest : {CpuVariant::x86_64_v4, CpuVariant::x86_64_v3}) {
            if (cpuHasVariant(widest))
                return widest;
        }
        return CpuVariant::baseline;
    }
    return cpuHasVariant(requested) ? requested : CpuVariant::baseline;
}

// What the whole rendering shares between threads; nothing in it changes once the samples are
// being computed, except the block counter and the fallback count.
struct Job {
    explicit Job(const SynthState& melody) : state(melody) {}

    const SynthState& state;
    std::int32_t polyphony = 0;
    std::int32_t sampleCount = 0;
    int lastNote = 0;
    bool skipSilentNotes = false;
    bool fastPath = false;
    kernel::Plan plan{};
    // Per note, sin and cos of i phaseStep over a block (kernel::Note::offsetSine).
    std::vector<double> offsets;
    kernel::BlockFunction renderBlock = nullptr;
    std::uint8_t* bytes = nullptr;        // every sample's byte
    SampleEstimate* estimates = nullptr;  // where asked for: every sample's value and bound
    std::atomic<std::int32_t> nextBlock{0};
    std::atomic<std::int64_t> fallbackSamples{0};
};

// acc of sample p by the literal arithmetic: every note as the transcription forms it, the
// modulator's phase and sine too. A note whose envelope is 0 there adds exactly nothing and is
// skipped where the timbre is bounded.
double literalMix(const SynthState& state, const NoteEnvelope* envelopes, int lastNote,
                  bool skipSilentNotes, std::int32_t p) {
    double acc = 0;
    for (int q = 1; q <= lastNote; ++q) {
        const std::int64_t level = envelopes[q - 1].level(p);
        if (level == 0 && skipSilentNotes)
            continue;
        const long double t =
            static_cast<long double>(p) * state.modFrequency * 2 * kPi / state.sampleRate;
        long double omega;
        if (state.fmMode == 1) {
            omega =
                (sinExtended(t) * (state.modDepth / kDepthUnit) + 1) * (kTwoPi * state.noteFreq[q]);
        } else {
            const long double e =
                static_cast<long double>(vibratoSwell(p, state.noteSampleTimes[q][kNoteStart],
                                                      state.noteSampleTimes[q][kReleaseEnd])) *
                state.modDepth / 1000;
            omega = (e * sinExtended(t) + 1) * (kTwoPi * state.noteFreq[q]);
        }
        const double w = storeDouble(omega);
        const double x = storeDouble(static_cast<long double>(p) * w / state.sampleRate);
        acc = storeDouble(static_cast<long double>(level) * partialWaveform(state, x) + acc);
    }
    return acc;
}

// Per thread: the envelopes and the level buffers the kernel reads.
struct BlockWorkspace {
    std::vector<NoteEnvelope> envelopes;
    alignas(64) double levels[kernel::kMaxNotes][kernel::kBlockSamples];
    // The constant a buffer holds throughout, or NaN where it holds anything else.
    double filledWith[kernel::kMaxNotes];
    std::int32_t uncertain[kernel::kBlockSamples];
    double values[kernel::kBlockSamples];
    double bounds[kernel::kBlockSamples];
};

void renderBlock(Job& job, BlockWorkspace& work, std::int32_t first, std::int32_t end) {
    const std::int32_t count = end - first;
    if (!job.fastPath) {
        for (std::int32_t p = first; p < end; ++p) {
            const double acc =
                literalMix(job.state, work.envelopes.data(), job.lastNote, job.skipSilentNotes, p);
            job.bytes[p] = audio::encodeSample(static_cast<long double>(acc) / job.polyphony);
        }
        return;
    }

    kernel::Block block{};
    block.first = first;
    block.count = count;
    for (int q = 0; q < job.lastNote; ++q) {
        const NoteEnvelope& envelope = work.envelopes[q];
        double* levels = work.levels[q];
        block.levels[q] = nullptr;
        const std::int64_t from = std::max<std::int64_t>(first, envelope.firstSample());
        const std::int64_t to = std::min<std::int64_t>(end, envelope.endSample());
        if (from >= to)
            continue;
        if (envelope.sustainsThroughout(first, end) && count == kernel::kBlockSamples) {
            const auto sustain = static_cast<double>(envelope.sustainValue());
            if (sustain == 0)
                continue;
            if (!(work.filledWith[q] == sustain)) {
                std::fill(levels, levels + kernel::kBlockSamples, sustain);
                work.filledWith[q] = sustain;
            }
            block.levels[q] = levels;
            continue;
        }
        bool sounds = false;
        for (std::int32_t i = 0; i < kernel::kBlockSamples; ++i) {
            const std::int64_t p = std::int64_t{first} + i;
            const double level = p >= from && p < to ? static_cast<double>(envelope.level(p)) : 0.0;
            levels[i] = level;
            sounds = sounds || level != 0;
        }
        work.filledWith[q] = std::numeric_limits<double>::quiet_NaN();
        if (sounds)
            block.levels[q] = levels;
    }
    block.bytes = job.bytes + first;
    block.uncertain = work.uncertain;
    if (job.estimates != nullptr) {
        block.values = work.values;
        block.bounds = work.bounds;
    }
    job.renderBlock(job.plan, block);

    for (std::int32_t i = 0; i < block.uncertainCount; ++i) {
        const std::int32_t p = first + block.uncertain[i];
        const double acc =
            literalMix(job.state, work.envelopes.data(), job.lastNote, job.skipSilentNotes, p);
        job.bytes[p] = audio::encodeSample(static_cast<long double>(acc) / job.polyphony);
    }
    job.fallbackSamples += block.uncertainCount;
    if (job.estimates != nullptr) {
        for (std::int32_t i = 0; i < count; ++i)
            job.estimates[first + i] = {work.values[i], work.bounds[i]};
    }
}

void renderBlocks(Job& job) {
    auto work = std::make_unique<BlockWorkspace>();
    for (int q = 1; q <= job.lastNote; ++q)
        work->envelopes.emplace_back(job.state, q);
    std::fill(std::begin(work->filledWith), std::end(work->filledWith),
              std::numeric_limits<double>::quiet_NaN());
    for (;;) {
        const std::int32_t block = job.nextBlock.fetch_add(1);
        const std::int64_t first = std::int64_t{block} * kernel::kBlockSamples;
        if (first >= job.sampleCount)
            return;
        const std::int64_t end =
            std::min<std::int64_t>(first + kernel::kBlockSamples, job.sampleCount);
        renderBlock(job, *work, static_cast<std::int32_t>(first), static_cast<std::int32_t>(end));
    }
}

// With the machine's cores, a helper thread is started only per this many note samples of the
// fast path (one to three milliseconds of work), against which a thread's start-up and a busy
// machine's scheduling cost little; the literal arithmetic is far slower and takes all cores.
constexpr std::int64_t kNoteSamplesPerThread = 1000000;

unsigned threadsFor(unsigned requested, const Job& job) {
    if (requested != 0)
        return std::clamp(requested, 1u, kMaxThreads);
    std::int64_t threads = std::thread::hardware_concurrency();
    if (job.fastPath) {
        const std::int64_t work = std::int64_t{job.sampleCount} * job.lastNote;
        threads = std::min(threads, work / kNoteSamplesPerThread + 1);
    }
    return static_cast<unsigned>(std::clamp<std::int64_t>(threads, 1, kMaxThreads));
}

// Runs renderBlocks on the calling thread and up to threadCount - 1 helpers.
void runJob(Job& job, unsigned threadCount) {
    const std::int64_t blocks =
        (std::int64_t{job.sampleCount} + kernel::kBlockSamples - 1) / kernel::kBlockSamples;
    const std::int64_t threads = std::min<std::int64_t>(threadsFor(threadCount, job), blocks);
    const auto helperCount = static_cast<std::size_t>(std::max<std::int64_t>(threads - 1, 0));
    // A jthread joins when it is destroyed, so a helper that has started is joined on every way
    // out of here, an exception's too, before the job goes. The room is reserved before any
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
    helpers.clear();  // joins them: every block is done
}

// Sets up the job for a melody of sampleCount samples whose divisors are not 0.
void prepareJob(Job& job, std::int32_t polyphony, std::int32_t sampleCount, CpuVariant variant,
                double boundScale) {
    job.polyphony = polyphony;
    job.sampleCount = sampleCount;
    job.lastNote = std::min(job.state.noteCount, kMaxNotes);
    job.skipSilentNotes = timbreBounded(job.state);
    job.fastPath =
        job.skipSilentNotes && planMelody(job.state, sampleCount, polyphony, boundScale, job.plan);
    job.renderBlock = kernelFor(variant);
    if (!job.fastPath)
        return;
    // A note with the constant vibrato is modulated in every block and needs no table.
    if (job.plan.vibrato == kernel::Vibrato::constant)
        return;
    job.offsets.resize(std::size_t{2} * kernel::kBlockSamples * job.lastNote);
    // Every 16th offset from the extended functions, those between by rotating in extended
    // precision: within 2^-55 of sin and cos of i phaseStep, far inside the 2^-48 the bound
    // allows, for a ninth of the library calls.
    constexpr int kExactEvery = 16;
    for (int q = 0; q < job.lastNote; ++q) {
        kernel::Note& note = job.plan.notes[q];
        double* sine = job.offsets.data() + std::size_t{2} * kernel::kBlockSamples * q;
        double* cosine = sine + kernel::kBlockSamples;
        const long double stepSine = sinExtended(note.phaseStep);
        const long double stepCosine = cosExtended(note.phaseStep);
        long double s = 0;
        long double c = 1;
        for (int i = 0; i < kernel::kBlockSamples; ++i) {
            if (i % kExactEvery == 0) {
                // Exact: a 7-bit i times a double.
                const long double phase = static_cast<long double>(i) * note.phaseStep;
                s = sinExtended(phase);
                c = cosExtended(phase);
            } else {
                const long double next = s * stepCosine + c * stepSine;
                c = c * stepCosine - s * stepSine;
                s = next;
            }
            sine[i] = static_cast<double>(s);
            cosine[i] = static_cast<double>(c);
        }
        note.offsetSine = sine;
        note.offsetCosine = cosine;
    }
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

bool cpuHasVariant(CpuVariant variant) {
#if defined(__clang__)
    // clang 14 (the fuzz build) knows no level names here, nor F16C, LZCNT or MOVBE, which every
    // CPU with AVX2, FMA and BMI2 has anyway: the levels by the features it can name.
    const bool v3 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                    __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    const bool v4 = v3 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                    __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
                    __builtin_cpu_supports("avx512vl");
#else
    const bool v3 = __builtin_cpu_supports("x86-64-v3");
    const bool v4 = __builtin_cpu_supports("x86-64-v4");
#endif
    switch (variant) {
        case CpuVariant::x86_64_v3:
            return v3;
        case CpuVariant::x86_64_v4:
            return v4;
        default:
            return true;
    }
}

const char* cpuVariantName(CpuVariant variant) {
    switch (variant) {
        case CpuVariant::baseline:
            return "baseline";
        case CpuVariant::x86_64_v3:
            return "x86-64-v3";
        case CpuVariant::x86_64_v4:
            return "x86-64-v4";
        default:
            return "automatic";
    }
}

audio::WavImage renderMelodyImage(SynthState& state, unsigned threadCount) {
    RenderOptions options;
    options.threadCount = threadCount;
    return renderMelodyImage(state, options);
}

audio::WavImage renderMelodyImage(SynthState& state, const RenderOptions& options,
                                  RenderReport* report) {
    state.polyphony = melodyPolyphony(state);
    state.melodySampleCount = audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
    audio::WavImage image(state.sampleRate, state.melodySampleCount);
    const std::int32_t sampleCount = image.sampleCount();
    const CpuVariant variant = variantToRun(options.variant);
    if (report != nullptr)
        *report = {variant, false, 0, sampleCount, 0};

    // Either divisor 0 would make every sample a division by zero: the melody is silent instead.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(sampleCount), audio::kSilenceByte);
    if (state.magnitudeSum != 0 && state.polyphony != 0 && sampleCount > 0) {
        const auto start = std::chrono::steady_clock::now();
        Job job(state);
        prepareJob(job, state.polyphony, sampleCount, variant, options.boundScale);
        job.bytes = bytes.data();
        runJob(job, options.threadCount);
        if (report != nullptr) {
            report->fastPath = job.fastPath;
            report->fallbackSamples = job.fallbackSamples;
            report->bytesSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    image.appendEncoded(bytes);
    return image;
}

long double literalSampleValue(const SynthState& state, std::int32_t polyphony, std::int32_t p) {
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    std::vector<NoteEnvelope> envelopes;
    for (int q = 1; q <= lastNote; ++q)
        envelopes.emplace_back(state, q);
    const double acc = literalMix(state, envelopes.data(), lastNote, false, p);
    return static_cast<long double>(acc) / polyphony;
}

std::vector<SampleEstimate> estimateSamples(const SynthState& state, CpuVariant variant) {
    const std::int32_t polyphony = melodyPolyphony(state);
    const std::int32_t sampleCount =
        audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
    if (state.magnitudeSum == 0 || polyphony == 0 || sampleCount <= 0)
        return {};
    Job job(state);
    prepareJob(job, polyphony, sampleCount, variantToRun(variant), 1);
    if (!job.fastPath)
        return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(sampleCount));
    std::vector<SampleEstimate> estimates(static_cast<std::size_t>(sampleCount));
    job.bytes = bytes.data();
    job.estimates = estimates.data();
    runJob(job, 0);
    return estimates;
}

void renderMelody(SynthState& state, audio::SoundPlayer& player) {
    std::move(renderMelodyImage(state)).play(player);
}

}  // namespace sonavik
