/*
 * Translates a melody's state into the record the fast kernel reads and decides whether the kernel
 * may render it at all. The timbre is expanded into two polynomials first, then the vibrato and
 * the notes are converted, and along the way the largest phase, modulator argument and value the
 * melody can reach are checked against the kernel's limits. The magnitudes gathered on that path
 * go to setErrorBound last. On false the plan may be partly written, so its contents must not be
 * used.
 */
#include "sonavik/engine/render_plan.h"

#include <algorithm>
#include <cmath>

#include "audio/voice_block.h"
#include "sonavik/engine/render_bound.h"
#include "sonavik/engine/render_literal.h"

namespace sonavik::render {
namespace {

// The phases and modulator arguments the kernel reduces exactly (see its sineCosine), with room
// for the rounding of the phase itself.
constexpr long double kKernelPhaseLimit = 0x1p26L * (1 - 0x1p-10L);
// The largest |sample value| of the domain; the kernel truncates in 32 bits.
constexpr long double kKernelValueLimit = 0x1p29L;
// Depths (modDepth / 1000) beyond this take the general path.
constexpr long double kKernelDepthLimit = 64;

}  // namespace

bool planMelody(const SynthState& state, std::int32_t sampleCount, std::int32_t polyphony,
                double boundScale, kernel::Plan& plan) {
    // Notes past the table size are dropped here, so a larger noteCount cannot run over
    // plan.notes.
    const int lastNote = std::min(state.noteCount, kMaxNotes);
    if (state.sampleRate <= 0 || lastNote <= 0 || polyphony <= 0 || sampleCount <= 0)
        return false;
    const long double rate = state.sampleRate;
    const long double magnitudeSum = state.magnitudeSum;
    if (!std::isfinite(magnitudeSum) || magnitudeSum == 0)
        return false;

    // cos(k x) = T_k(cos x) and sin(k x) = sin x U_(k-1)(cos x), whole numbers, exact.
    const audio::HarmonicPolynomials& chebyshev = audio::harmonicPolynomials();
    long double p[kernel::kPolynomialTerms] = {};           // ascending powers of cos x
    long double q[kernel::kPolynomialTerms] = {};           // ascending powers, times sin x
    long double pMagnitude[kernel::kPolynomialTerms] = {};  // sum of |term| per power
    long double qMagnitude[kernel::kPolynomialTerms] = {};
    // a1 bounds |f| and d1 bounds |f'|, since each sine and cosine is at most 1 and
    // differentiating brings out k. Sine amplitudes 0.5 at k = 1 and 0.25 at k = 2 give a1 = 0.75
    // and d1 = 1.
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
    // As |cos x| <= 1, sp and sq bound |P| and |Q|, and dp and dq their derivatives. They add
    // magnitudes taken before terms of opposite sign cancel, so they are never below what the
    // coefficients themselves would give.
    long double sp = 0, sq = 0, dp = 0, dq = 0;
    for (int i = 0; i < kernel::kPolynomialTerms; ++i) {
        sp += pMagnitude[i];
        sq += qMagnitude[i];
        dp += i * pMagnitude[i];
        dq += i * qMagnitude[i];
        plan.p[kernel::kPolynomialTerms - 1 - i] = static_cast<double>(p[i]);
        plan.q[kernel::kPolynomialTerms - 1 - i] = static_cast<double>(q[i]);
        // Powers ascend here but descend in the plan, so the last non-zero power seen leaves the
        // smallest index. A lone cos x gives pFirst = 9 and leaves qFirst at 11, meaning no terms.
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
        // The comparison is negated so that a NaN is turned down as well; the checks on phase and
        // value below do the same.
        if (!std::isfinite(depth) || std::fabs(depth) > kKernelDepthLimit ||
            !(largestT < kKernelPhaseLimit))
            return false;
        depthUsed = std::fabs(depth);
        plan.vibrato = state.fmMode == 1 ? kernel::Vibrato::constant : kernel::Vibrato::swelling;
    }
    plan.noteCount = lastNote;
    // Without vibrato the modulator frequency has passed no range check, hence storeDouble instead
    // of a plain cast.
    plan.modulatorStep = storeDouble(state.modFrequency * kTwoPi / rate);
    plan.depth = static_cast<double>(depth);
    plan.inverseRate = static_cast<double>(1 / rate);
    plan.polyphony = polyphony;
    plan.boundScale = boundScale;

    const long double gain = std::fabs(state.volume / kPercent);
    // An envelope runs between 0, L1 and L1 + L2, so its peak is at one of these; the 1 added
    // covers rounding to a whole level. Levels 100 and 50 at volume 80 give 150 * 0.8 + 1 = 121.
    // The sum is formed in 64 bits so that it cannot overflow.
    const long double highestLevel =
        std::max(std::fabs(static_cast<long double>(state.envLevels[1])),
                 std::fabs(static_cast<long double>(std::int64_t{state.envLevels[1]} +
                                                    state.envLevels[2]))) *
            gain +
        1;
    long double largestValue = 0;
    for (int n = 1; n <= lastNote; ++n) {
        // The state numbers notes from 1, the plan from 0.
        kernel::Note& note = plan.notes[n - 1];
        const long double twoPiFrequency = kTwoPi * state.noteFreq[n];
        const long double largestPhase =
            sampleCount * std::fabs(twoPiFrequency) * (1 + depthUsed) / rate * (1 + 0x1p-40L);
        if (!(largestPhase < kKernelPhaseLimit))
            return false;
        const double omega = storeDouble(twoPiFrequency);
        note.twoPiFrequency = omega;
        note.phaseStep = static_cast<double>(omega / rate);
        // Nudged up by more than the conversion to double can take away, so the weight never
        // understates the phase's growth.
        note.phaseWeight = static_cast<double>(std::fabs(twoPiFrequency) / rate * (1 + 0x1p-50L));
        const double a = state.noteSampleTimes[n][kNoteStart];
        const double b = state.noteSampleTimes[n][kReleaseEnd];
        note.swells = b > a;
        note.swellStart = a;
        note.swellEnd = b;
        note.swellQuarter = (3 * a + b) / 4;  // exact: 3 a + b < 2^34
        // For a = 0 and b = 4000 the quarter point is 1000, the rising factor 1/1000 and the
        // falling one 1/3000, the inverse lengths of the two slopes.
        note.swellRising = note.swells ? 4 / (b - a) : 0;
        note.swellFalling = note.swells ? 4 / ((b - a) * 3) : 0;
        largestValue += highestLevel * a1;
    }
    if (!(largestValue * 1.01L / polyphony < kKernelValueLimit) || !(highestLevel < 0x1p30L))
        return false;

    BoundTerms terms;
    terms.a1 = a1;
    terms.d1 = d1;
    terms.sp = sp;
    terms.sq = sq;
    terms.dp = dp;
    terms.dq = dq;
    terms.depth = depthUsed;
    terms.largestT = largestT;
    terms.noteCount = lastNote;
    return setErrorBound(terms, plan);
}

}  // namespace sonavik::render
