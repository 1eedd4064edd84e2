#pragma once
// a * b / c in 64 bits, taken to the nearest integer with halves rounded away from zero.
//
// The platform's MulDiv of the same name reports an overflow of 32 bits as -1; this one works
// in 64 bits throughout and has no such failure value. The product a * b must fit in 64 bits
// (callers keep |a|, |b| below 2^31 or know their range); c = 0 gives 0.

#include <cstdint>

namespace Painter
{

inline int64_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return 0;
    const int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t n = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
    const uint64_t d = c < 0 ? uint64_t(0) - uint64_t(c) : uint64_t(c);
    uint64_t q = n / d;
    // Round half away from zero: compare the remainder with the other part of the divisor,
    // so that 2 * r never overflows.
    if (n % d >= d - n % d)
        ++q;
    return negative ? -int64_t(q) : int64_t(q);
}

}  // namespace Painter
