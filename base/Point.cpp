#include "base/Point.h"

#include <cmath>

int32_t cPoint::GetLength() const
{
    const double dx = x, dy = y;
    // At most sqrt(2) * 2^31: the truncation stays inside int64.
    return static_cast<int32_t>(static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)));
}

int32_t cPoint::GetAngle() const
{
    // x^2 + y^2 in 64 bits (unsigned: (-2^31)^2 * 2 does not fit int64), the length in
    // single precision.
    const uint64_t sq = uint64_t(int64_t(x) * x) + uint64_t(int64_t(y) * y);
    const float len = static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(sq))));
    if (len == 0.0f)
        return 0;
    // Rounding can push the cosine of a nearly horizontal long vector just past 1 (or -1),
    // where acos has no value; it is pulled back so such vectors get 0 (or 180) degrees.
    float cosine = static_cast<float>(x) / len;
    if (cosine > 1.0f)
        cosine = 1.0f;
    else if (cosine < -1.0f)
        cosine = -1.0f;
    // The arc cosine is taken in double and rounded to float: the correctly rounded
    // single-precision value, independent of the C library's acosf.
    float a = static_cast<float>(std::acos(static_cast<double>(cosine)));
    if (y < 0)
        a = 6.2831855f - a;
    return static_cast<int32_t>(std::floor(static_cast<double>(a) * 180.0 / 3.141592653589793 + 0.5));
}
