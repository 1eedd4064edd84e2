/*
 * Keeps the settings shared by both shadow kinds, turns angle and distance into a whole-pixel
 * offset, and on resize rescales that offset per axis before storing it back as a distance and
 * angle.
 */
#include "document/Shadow.h"

#include "base/Point.h"
#include "document/StyleItems_p.h"

#include <cmath>

namespace Style
{

cStyle::cShadow::cShadow()
{
    fill.nonZero = false;
    fill.colour = 0xFF000000;
}

void cStyle::cShadow::GetOffset(int64_t& dx, int64_t& dy) const
{
    const float pi = 3.141592653589793f;
    const float a = static_cast<float>(angle) * pi / 180.0f;
    const float length = static_cast<float>(Detail::Length(distance));
    // Adding 0.5 before the floor rounds to the nearest pixel; for angle 45 and distance 5, cos a
    // * 5 is about 3.54, so dx = dy = 4.
    dx = static_cast<int64_t>(std::floor(std::cos(a) * length + 0.5f));
    dy = static_cast<int64_t>(std::floor(std::sin(a) * length + 0.5f));
}

void cStyle::cShadow::Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight)
{
    if (oldWidth <= 0 || oldHeight <= 0)
        return;
    int64_t dx = 0, dy = 0;
    GetOffset(dx, dy);
    size = SaturateToInt32(int64_t(newHeight) * size / oldHeight);
    // Scaling x and y separately keeps the direction right under uneven scaling; with the width
    // doubled, offset (4, 4) becomes (8, 4), distance 8 after truncation and a flatter angle.
    const int32_t newDx = SaturateToInt32(int64_t(newWidth) * dx / oldWidth);
    const int32_t newDy = SaturateToInt32(int64_t(newHeight) * dy / oldHeight);
    const cPoint offset(newDx, newDy);
    distance = SaturateToInt32(static_cast<int64_t>(std::sqrt(double(newDx) * newDx + double(newDy) * newDy)));
    angle = offset.GetAngle();
}

}  // namespace Style
