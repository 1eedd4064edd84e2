#pragma once
// The quotients of the Gaussian blur in float lanes.

#include "filters/RowLoops.h"

namespace Quorvane
{

#if KW_FILTER_SSE2
// trunc(x / 255) of whole numbers 0 <= x <= 255 × 65536 held in float lanes, exact: a quotient
// m - d / 255 (d >= 1) lies at least 1/255 below m, more than half a float step (at most 1/512
// below 65536), so the rounded division never reaches m, and an exact multiple divides exactly.
inline __m128 Divide255(__m128 x)
{
    return _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_div_ps(x, _mm_set1_ps(255.0f))));
}

// trunc(sum / divisor) of whole numbers sum < 2^24 and 1 <= divisor <= 65536 whose quotient lies
// below 256, exact: a quotient n - d / divisor (d >= 1) lies at least 2^-16 below n, more than
// half a float step there (at most 2^-17 below 256).
inline __m128i DivideSums(__m128 sums, __m128 divisors) { return _mm_cvttps_epi32(_mm_div_ps(sums, divisors)); }
#endif

}  // namespace Quorvane
