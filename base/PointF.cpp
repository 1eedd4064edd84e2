/*
 * Rescales a float vector to a requested length, leaving the zero vector untouched and reporting
 * it.
 */
#include "base/PointF.h"

#include <cmath>

bool cPointF::SetLength(float length)
{
    const float sq = x * x + y * y;
    const float l = static_cast<float>(std::sqrt(static_cast<double>(sq)));
    if (l == 0.0f)
        return false;
    x = x * length / l;
    y = y * length / l;
    return true;
}
