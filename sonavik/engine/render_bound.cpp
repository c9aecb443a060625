/*
 * Condenses the rounding errors of both ways of computing a sample into two factors: levelBound
 * per unit of level, and phaseBound per unit of level and of unmodulated phase.
 */
#include "sonavik/engine/render_bound.h"

#include <cmath>

namespace sonavik::render {

bool setErrorBound(const BoundTerms& terms, kernel::Plan& plan) {
    constexpr long double u = 0x1p-53L;
    // The kernel's sine and cosine, directly or by angle addition (see its sineCosine).
    constexpr long double kSineError = 0x1p-48L;
    const long double a1 = terms.a1;
    const long double d1 = terms.d1;
    const long double sp = terms.sp, sq = terms.sq, dp = terms.dp, dq = terms.dq;
    const long double depthUsed = terms.depth;
    const long double largestT = terms.largestT;
    const int lastNote = terms.noteCount;
    const long double literal = 1.01L * a1 * (20.3L * u + 0x1p-61L);
    const long double fast =
        1.01L * ((23 * u + 0x1p-58L) * (sp + sq) + kSineError * (dp + dq + sq));
    const long double accumulation = 1.02L * 3.1L * u * lastNote * a1;
    const long double sineDifference = kSineError + 0x1p-62L + (2 * u + 0x1p-61L) * largestT;
    // Without vibrato the depth is 0, and only the 9 u of the plain phase remains.
    const long double phaseError =
        1.01L * (depthUsed * sineDifference + 12 * u * depthUsed + 9 * u * (1 + depthUsed));
    plan.levelBound = static_cast<double>(1.01L * (literal + fast + accumulation));
    plan.phaseBound = static_cast<double>(1.01L * d1 * phaseError);
    // An infinite or NaN term carries through to a result, so testing the two results is enough.
    // Both are written even when this returns false.
    return std::isfinite(plan.levelBound) && std::isfinite(plan.phaseBound);
}

}  // namespace sonavik::render
