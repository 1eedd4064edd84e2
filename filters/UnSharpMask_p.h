#pragma once
// The unsharp mask's rule for one colour channel, shared by the filter's table and its tests.

#include "filters/RowLoops.h"

#include <cstdint>
#include <cstdlib>

namespace Quorvane
{

// s the source value, t the blurred one, d = s - t: where |d| >= threshold, trunc(amount / 100 × d
// + s) computed in double and clamped to 0..255 (clamped before the conversion, so a huge amount
// cannot overflow it); elsewhere s.
inline uint8_t SharpenedValue(int32_t s, int32_t t, int32_t amount, int32_t threshold)
{
    const int32_t d = s - t;
    if (std::abs(d) < threshold)
        return static_cast<uint8_t>(s);
    return static_cast<uint8_t>(TruncateClamped(static_cast<double>(amount) / 100.0 * d + s, 0, 255));
}

}  // namespace Quorvane
