/*
 * Float helpers: intersection of two lines by the determinant formula, ceil, floor and sqrt
 * computed through double, and a float-to-int32 conversion that saturates instead of overflowing.
 */
#include "base/Geometry.h"

#include <cmath>

bool IntersectLines(cPointF& out, const cPointF& p1, const cPointF& p2, const cPointF& p3, const cPointF& p4)
{
    const float d12x = p1.x - p2.x, d12y = p1.y - p2.y;
    const float d34x = p3.x - p4.x, d34y = p3.y - p4.y;
    const float den = d12x * d34y - d12y * d34x;
    if (den == 0.0f)
        return false;
    // a and b are each line's cross product of its two points; e.g. the line through (0,0) and
    // (1,1) and the line through (0,2) and (2,0) give den -4, a 0, b -4, so the result is (1,1).
    const float a = p1.x * p2.y - p1.y * p2.x;
    const float b = p3.x * p4.y - p3.y * p4.x;
    out.x = (a * d34x - b * d12x) / den;
    out.y = (a * d34y - b * d12y) / den;
    return true;
}

float CeilF(float v) { return static_cast<float>(std::ceil(static_cast<double>(v))); }
float FloorF(float v) { return static_cast<float>(std::floor(static_cast<double>(v))); }
float SqrtF(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }

int32_t TruncToInt32(float v)
{
    // NaN is the only value that is unequal to itself.
    if (!(v == v))
        return 0;
    // 2147483648 is exactly representable as a float; every float below it truncates into range.
    if (v >= 2147483648.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}
