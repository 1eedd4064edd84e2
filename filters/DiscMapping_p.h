#pragma once
// The part of the pinch and twirl mappings they share: the centre in pixels and the offset of a
// pixel from it.

#include "base/Rect.h"

#include <cstdint>

namespace Quorvane
{

struct sDiscOffset
{
    // The centre at double precision (for the final point) and rounded to float (for the offset).
    double cx = 0, cy = 0;
    float dx = 0, dy = 0;
    // float(dx² + dy²).
    float d2 = 0;
};

// centerX and centerY are percentages of the bounds' width and height; the products are taken in
// 64 bits so that hostile percentages do not overflow.
inline sDiscOffset DiscOffset(const cRect& bounds, int32_t centerX, int32_t centerY, int32_t x, int32_t y)
{
    const int64_t w = int64_t(bounds.right) - bounds.left;
    const int64_t h = int64_t(bounds.bottom) - bounds.top;
    sDiscOffset o;
    o.cx = double(static_cast<float>(centerX * w)) / 100.0;
    o.cy = double(static_cast<float>(centerY * h)) / 100.0;
    o.dx = static_cast<float>(double(float(x)) - double(static_cast<float>(o.cx)));
    o.dy = static_cast<float>(double(float(y)) - double(static_cast<float>(o.cy)));
    o.d2 = static_cast<float>(double(o.dx) * o.dx + double(o.dy) * o.dy);
    return o;
}

// (percent × side) ÷ 100 in 64 bits.
inline int64_t DiscRadius(int32_t percent, int64_t side) { return (int64_t(percent) * side) / 100; }

}  // namespace Quorvane
