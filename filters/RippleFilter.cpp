#include "filters/RippleFilter.h"

#include <cmath>

namespace Quorvane
{

cFilter* cRippleFilter::Clone() const { return CloneOf(*this); }

void cRippleFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cRippleFilter::PrepareTransform() {}

void cRippleFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    // The sines in double and each result rounded once, so every C library gives the same points.
    constexpr double kTwoPi = 6.283185307179586;
    fx = static_cast<float>(double(x) + 5.0 * std::sin(kTwoPi * double(y) / 32.0));
    fy = static_cast<float>(double(y) + 5.0 * std::sin(kTwoPi * double(x) / 32.0));
}

}  // namespace Quorvane
