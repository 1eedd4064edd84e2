#pragma once
// The per-tap quotient of the Gaussian blur in float lanes.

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
#endif

}  // namespace Quorvane
