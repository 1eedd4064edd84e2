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

}  // namespace Window
