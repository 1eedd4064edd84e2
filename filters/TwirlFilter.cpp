/*
 * Computes the source point of each pixel for a twirl. Pixels inside the radius sample a point at
 * the same distance from the centre, turned by an angle that falls linearly from angle degrees at
 * the centre to 0 at the edge. PrepareTransform has nothing to build and MapPoint reads only
 * bounds and the parameters, so the base may run the rows in parallel.
 */
#include "filters/TwirlFilter.h"

#include "filters/DiscMapping_p.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{

namespace
{
constexpr double kPi = 3.1415927410125732;  // pi as its float value
}

cFilter* cTwirlFilter::Clone() const { return CloneOf(*this); }

void cTwirlFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cTwirlFilter::SetSampleParameters()
{
    radius = 50;
    angle = 50;
    centerX = 50;
    centerY = 50;
}

void cTwirlFilter::SetDefaultParameters()
{
    radius = 50;
    angle = 10;
    centerX = 50;
    centerY = 50;
}

cRect cTwirlFilter::GetAffectedRect(const cRect&, int32_t width, int32_t height) const
{
    return cRect(0, 0, width, height);
}

void cTwirlFilter::PrepareTransform() {}

void cTwirlFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    const sDiscOffset o = DiscOffset(bounds, centerX, centerY, x, y);
    const int64_t w = int64_t(bounds.right) - bounds.left;
    const int64_t h = int64_t(bounds.bottom) - bounds.top;
    const int64_t r = DiscRadius(radius, std::max(w, h));
    // The square is formed in double so a large radius cannot overflow an integer product.
    const float r2 = static_cast<float>(double(r) * double(r));
    fx = float(x);
    fy = float(y);
    // Outside the disc nothing moves; a radius of 0 pixels moves nothing either (the turn at the
    // centre would be 0 / 0 there).
    if (o.d2 > r2 || r == 0)
        return;
    const float rf = static_cast<float>(r);
    const float dist = static_cast<float>(std::sqrt(double(o.d2)));
    const float a = static_cast<float>(std::atan2(double(o.dy), double(o.dx)));
    // Example: angle 10 at half the radius turns by 10 × π / 180 × 0.5, about 0.087 radians (5
    // degrees).
    const float theta =
        static_cast<float>(double(a) + double(float(angle)) * kPi / 180.0 * (double(rf) - dist) / double(rf));
    // The point keeps its distance dist from (o.cx, o.cy); only its angle changes.
    fx = static_cast<float>(double(static_cast<float>(std::cos(double(theta)))) * dist + o.cx);
    fy = static_cast<float>(double(static_cast<float>(std::sin(double(theta)))) * dist + o.cy);
}

}  // namespace Quorvane
