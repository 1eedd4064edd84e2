#pragma once
// Conversions shared by the document objects: float coordinates and 64-bit sums brought back
// into int32 without undefined behaviour for values that do not fit.

#include "base/Narrowing.h"

#include <cmath>
#include <cstdint>

namespace Quorvane
{

// An already rounded float value limited to the int32 range; NaN gives 0.
inline int32_t FloatToInt32(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Truncation toward zero, as a float-to-int conversion does.
inline int32_t TruncToInt32(float value)
{
    return FloatToInt32(std::trunc(static_cast<double>(value)));
}

// a * b / c in 64 bits, truncated toward zero; c must not be 0.
inline int32_t ScaleInt32(int32_t a, int32_t b, int32_t c)
{
    return SaturateToInt32(static_cast<int64_t>(a) * b / c);
}

}  // namespace Quorvane
