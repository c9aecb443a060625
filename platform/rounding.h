#pragma once

#include <cstdint>

// Rounding of extended-precision reals to whole numbers, as the programs' arithmetic needs it.
//
// Both functions are defined for every input, so no caller can reach the undefined behaviour of
// converting an out-of-range or non-finite floating-point value to an integer:
//   - NaN gives 0;
//   - values (infinities included) beyond the int64 range saturate at INT64_MIN / INT64_MAX.
namespace platform {

// Round to nearest, ties to even ("Round"), on the long double value itself.
std::int64_t roundHalfEven(long double value);

// Round toward zero ("Trunc").
std::int64_t truncTowardZero(long double value);

// Whether truncTowardZero(value) is exact, i.e. value is finite and its truncation fits int64.
bool truncFitsInt64(long double value);

}  // namespace platform
