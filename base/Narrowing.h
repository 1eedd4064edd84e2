#pragma once
// The two ways a 64-bit integer comes back into 32 bits. Sums and products of coordinates, widths
// and positions are taken in 64 bits so that they cannot overflow; the result then either
// saturates (a rectangle a window reports, a position held at its limit) or keeps its low 32 bits
// (arithmetic whose wrap-around is part of its definition).

#include <cstdint>

// The value limited to the int32 range: values above INT32_MAX give INT32_MAX, values below
// INT32_MIN give INT32_MIN.
constexpr int32_t SaturateToInt32(int64_t value)
{
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The low 32 bits of the value as a two's-complement int32 (2^31 gives INT32_MIN).
constexpr int32_t WrapToInt32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
