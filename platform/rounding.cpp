#include "platform/rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// 2^63 is exactly representable in long double; every finite value strictly inside
// (-2^63 - 1, 2^63) truncates into int64.
constexpr long double kTwoPow63 = 9223372036854775808.0L;

std::int64_t saturate(long double value) {
    return value < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

bool truncFitsInt64(long double value) {
    return std::isfinite(value) && value > -kTwoPow63 - 1.0L && value < kTwoPow63;
}

std::int64_t truncTowardZero(long double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (!truncFitsInt64(value)) {
        return saturate(value);
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t roundHalfEven(long double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // nearbyintl honours the current rounding mode, which the programs never change from
    // round-to-nearest-even; the result is a whole long double, checked before conversion.
    const long double whole = std::nearbyintl(value);
    if (!(whole >= -kTwoPow63 && whole < kTwoPow63)) {
        return saturate(value);
    }
    return static_cast<std::int64_t>(whole);
}

}  // namespace platform
