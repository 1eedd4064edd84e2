#pragma once
// The one clamp of the toolkit's scroll positions, zoom steps and ranges: max(low, min(high, value)).
//
// When the bounds cross (high < low, as for a page larger than the range), the lower bound wins.
// std::clamp leaves that case undefined, and every caller here relies on landing on low.

#include <algorithm>
#include <cstdint>

namespace Window
{

template <typename T>
constexpr T Clamp(T value, T low, T high)
{
    return std::max(low, std::min(high, value));
}

// Geometry sums are kept in 64 bits and brought back into the 32-bit coordinate range, so that extreme sizes give
// far-away edges instead of wrapping round.
inline int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace Window
