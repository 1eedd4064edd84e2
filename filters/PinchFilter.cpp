/*
 * MapPoint gives, for each destination pixel, the source point to read under a pinch inside a
 * disc. PrepareTransform does nothing, so every call works from bounds and the fields alone.
 */
#include "filters/PinchFilter.h"

#include "filters/DiscMapping_p.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{

namespace
{
// Pi is rounded to float and then widened, so the double arithmetic uses the same pi a float
// would.
constexpr double kPiAsFloat = 3.1415927410125732;  // pi as its float value
}

cFilter* cPinchFilter::Clone() const { return CloneOf(*this); }

void cPinchFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cPinchFilter::SetSampleParameters()
{
    radius = 50;
    angle = 0;
    amount = 50;
}

void cPinchFilter::SetDefaultParameters() { SetSampleParameters(); }

cRect cPinchFilter::GetAffectedRect(const cRect&, int32_t width, int32_t height) const
{
    return cRect(0, 0, width, height);
}

void cPinchFilter::PrepareTransform() {}

void cPinchFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    const sDiscOffset o = DiscOffset(bounds, centerX, centerY, x, y);
    const int64_t w = int64_t(bounds.right) - bounds.left;
    const int64_t h = int64_t(bounds.bottom) - bounds.top;
    const double r = double(DiscRadius(radius, std::min(w, h)));
    const float r2 = static_cast<float>(r * r);
    fx = float(x);
    fy = float(y);
    // Outside the disc and on the centre nothing moves (this covers a radius of 0 as well).
    if (o.d2 > r2 || o.d2 == 0)
        return;
    const float t = static_cast<float>(std::sqrt(double(o.d2) / double(r2)));
    // For t = 0.5 and amount 50, sin(pi/4) = 0.707 and 0.707^-0.5 = 1.19, so the offset is scaled
    // by 1.19. At t = 1 the factor is 1, so the disc edge joins the untouched area.
    const float s = static_cast<float>(std::sin(double(static_cast<float>(double(t) * kPiAsFloat * 0.5))));
    const float p = static_cast<float>(std::pow(double(s), double(static_cast<float>(-double(amount) / 100.0))));
    const float dx = static_cast<float>(double(p) * o.dx);
    const float dy = static_cast<float>(double(p) * o.dy);
    const float u = static_cast<float>(1.0 - t);
    // The turn shrinks towards the edge: angle 90 at t = 0.5 turns the point by 90 x 0.25 = 22.5
    // degrees.
    const float phi = static_cast<float>(double(float(angle)) * u * u * kPiAsFloat / 180.0);
    const float sinPhi = static_cast<float>(std::sin(double(phi)));
    const float cosPhi = static_cast<float>(std::cos(double(phi)));
    fx = static_cast<float>(o.cx + double(cosPhi) * dx - double(sinPhi) * dy);
    fy = static_cast<float>(o.cy + double(sinPhi) * dx + double(cosPhi) * dy);
}

}  // namespace Quorvane
