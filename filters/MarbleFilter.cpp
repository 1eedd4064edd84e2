/*
 * Builds two sine tables once per run and shifts each point by the entry of its 256-pixel block,
 * the x table moving columns and the y table moving rows.
 */
#include "filters/MarbleFilter.h"

#include <cmath>

namespace Quorvane
{

cFilter* cMarbleFilter::Clone() const { return CloneOf(*this); }

void cMarbleFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMarbleFilter::SetSampleParameters() { amount = 3; }

void cMarbleFilter::SetDefaultParameters() { amount = 3; }

void cMarbleFilter::PrepareTransform()
{
    // 2 pi as its float value.
    const float periods = static_cast<float>(turbulence);
    const float size = static_cast<float>(amount);
    for (int i = 0; i < 256; ++i) {
        // a = i × 2π / 256 × turbulence; with turbulence 1 and amount 3, i = 64 gives a = π/2, so
        // xOffsets[64] = 3 and yOffsets[64] is about 0.
        const float a = static_cast<float>(double(float(i)) * 6.2831854820251465 * 0.00390625 * periods);
        xOffsets[i] = static_cast<float>(double(static_cast<float>(std::sin(double(a)))) * size);
        yOffsets[i] = static_cast<float>(double(static_cast<float>(std::cos(double(a)))) * size);
    }
}

void cMarbleFilter::MapPoint(int32_t x, int32_t y, float& fx, float& fy)
{
    // A picture side is at most 32767 pixels, so x / 256 and y / 256 stay below 128.
    fx = static_cast<float>(double(xOffsets[x / 256]) + double(float(x)));
    fy = static_cast<float>(double(yOffsets[y / 256]) + double(float(y)));
}

}  // namespace Quorvane
