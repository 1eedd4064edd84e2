#pragma once
// Unsigned 128-bit products and sums for exact comparisons of large squared distances
// (ellipse tests), portable to targets without a 128-bit integer type.

#include <cstdint>

namespace Painter
{

struct cWide
{
    uint64_t hi = 0;
    uint64_t lo = 0;
};

inline cWide MulWide(uint64_t a, uint64_t b)
{
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    cWide r;
    r.lo = (p00 & 0xFFFFFFFFu) | (mid << 32);
    r.hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
    return r;
}

inline cWide AddWide(cWide x, cWide y)
{
    cWide r;
    r.lo = x.lo + y.lo;
    r.hi = x.hi + y.hi + (r.lo < x.lo ? 1 : 0);
    return r;
}

inline bool GreaterWide(cWide x, cWide y)
{
    return x.hi > y.hi || (x.hi == y.hi && x.lo > y.lo);
}

}  // namespace Painter
