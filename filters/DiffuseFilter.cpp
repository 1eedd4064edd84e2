/*
 * Scatters pixels by mapping each one to a random nearby source point. PrepareTransform fills two
 * displacement tables along half a circle. MapPoint picks a table entry and a signed scale for
 * each pixel, so the tables must be built before any mapping.
 */
#include "filters/DiffuseFilter.h"

#include "base/Narrowing.h"
#include "filters/ThreadRandom.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{

cFilter* cDiffuseFilter::Clone() const { return CloneOf(*this); }

void cDiffuseFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cDiffuseFilter::SetSampleParameters() { amount = 3; }

void cDiffuseFilter::SetDefaultParameters() { amount = 3; }

cRect cDiffuseFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    // Taken in 64 bits so that a huge amount cannot overflow before saturation; amount 3 widens
    // each side by 6.
    const int64_t d = 2 * int64_t(amount);
    return cRect(SaturateToInt32(input.left - d), SaturateToInt32(input.top - d), SaturateToInt32(input.right + d),
                 SaturateToInt32(input.bottom + d));
}

void cDiffuseFilter::PrepareTransform()
{
    // Half a circle of angles (the sign of the random factor gives the other half), pi as its
    // float value.
    const float scale = static_cast<float>(amount);
    for (int i = 0; i < 256; ++i) {
        // a = i × pi ÷ 256, so i = 128 gives pi/2: xOffsets[128] = amount and yOffsets[128] is
        // about 0.
        const float a = static_cast<float>(double(float(i)) * 3.1415927410125732 * 0.00390625);
        xOffsets[i] = static_cast<float>(double(static_cast<float>(std::sin(double(a)))) * scale);
        yOffsets[i] = static_cast<float>(double(static_cast<float>(std::cos(double(a)))) * scale);
    }
}

void cDiffuseFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    // Two draws per pixel in a fixed order, first t and then the table entry; swapping them
    // changes the scatter.
    const float t = static_cast<float>(double(ThreadRandom::Next()) / 32767.0 * 2 - 1.0);
    const int32_t k = ThreadRandom::Next() % 255;
    fx = static_cast<float>(double(xOffsets[k]) * t + double(float(x)));
    fy = static_cast<float>(double(t) * yOffsets[k] + double(float(y)));
}

}  // namespace Quorvane
