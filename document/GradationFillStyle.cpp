/*
 * Lays a gradient over a layer. LayOut turns the percent and degree settings into the gradient's
 * two points for a given picture size. Render paints the gradient into a scratch picture of the
 * source's size. It then either blends that picture over an opaque copy of the source or uses the
 * gradient's brightness to scale the source's alpha. Render calls LayOut just before FillPicture
 * because the points depend on the picture's size.
 */
#include "document/GradationFillStyle.h"

#include "document/StyleItems_p.h"
#include "painter/BlendMode.h"
#include "painter/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace Style
{

namespace
{

// A gradient point coordinate: the offset truncated toward zero, the sum held well inside 32
// bits (extreme scales and centres only make a gradient too long to draw).
int32_t PointCoordinate(int64_t centre, float offset)
{
    // The float is clamped before the cast so that the conversion stays in range. The sum is
    // clamped to plus or minus 2^30 so that the result always fits in 32 bits.
    constexpr int64_t kLimit = int64_t(1) << 30;
    const float held = std::clamp(offset, -float(kLimit), float(kLimit));
    return static_cast<int32_t>(std::clamp<int64_t>(centre + static_cast<int64_t>(held), -kLimit, kLimit));
}

}  // namespace

cStyle::cItem* cStyle::cGradationFillStyle::Clone() const
{
    return new cGradationFillStyle(*this);
}

void cStyle::cGradationFillStyle::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right,
                                            int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
}

void cStyle::cGradationFillStyle::LayOut(int32_t width, int32_t height)
{
    const int64_t cx = int64_t(width) * centreX / 100;
    const int64_t cy = int64_t(height) * centreY / 100;
    // Example: with fitShorterSide set, a 200 x 100 picture gives side 100. At scale 100 the reach
    // is 50; at scale 200 it is 100.
    const int64_t side = fitShorterSide != 0 ? std::min(width, height) : std::max(width, height);
    const int64_t reach = (side / 2) * scale / 100;
    const float e = static_cast<float>(reach);
    // Degrees to radians. Angle 90 gives cos 0 and sin 1, so the point lies straight along +y from
    // the centre.
    const float a = static_cast<float>(angle) * 3.1415927f / 180.0f;
    if (gradientFill.type == Painter::GradationType::Radial || gradientFill.type == Painter::GradationType::Rectangle ||
        gradientFill.type == Painter::GradationType::Angle) {
        gradientFill.startX = PointCoordinate(cx, 0.0f);
        gradientFill.startY = PointCoordinate(cy, 0.0f);
        gradientFill.endX = PointCoordinate(cx, e * std::cos(a));
        gradientFill.endY = PointCoordinate(cy, e * std::sin(a));
        return;
    }
    // Linear gradients span the whole diameter, from the point at the angle to the opposite one.
    // Example: centre (100, 50), reach 50 and angle 0 give start (150, 50). At the end point, -50
    // + 0.5 truncates toward zero to -49, so the end is (51, 50).
    const float b = a + 3.1415927f;
    gradientFill.startX = PointCoordinate(cx, e * std::cos(a) + 0.5f);
    gradientFill.startY = PointCoordinate(cy, e * std::sin(a) + 0.5f);
    gradientFill.endX = PointCoordinate(cx, e * std::cos(b) + 0.5f);
    gradientFill.endY = PointCoordinate(cy, e * std::sin(b) + 0.5f);
}

void cStyle::cGradationFillStyle::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    // When the opaque copy cannot be made, nothing further is drawn.
    if (!Detail::CreateOpaqueCopy(out, source))
        return;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    Painter::cPicture gradient;
    gradient.Create32(width, height);
    // Cleared so that any pixel the fill leaves unpainted is fully transparent.
    gradient.Fill(0);
    LayOut(width, height);
    gradientFill.FillPicture(gradient);

    const uint32_t strength = Detail::ClampByte(opacity);
    if (!luminanceMode) {
        Painter::cRenderContext context(&out);
        context.BlendPicture(0, 0, &gradient, gradient.GetRect(), static_cast<Painter::BlendMode>(blendMode),
                             static_cast<uint8_t>(strength));
        // The blend worked on an opaque copy, so the source's own alpha is put back afterwards.
        Detail::CopyAlpha(out, source);
        return;
    }
    // The gradient's brightness (times its alpha) scales the source alpha; colours stay.
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* s = source.GetRow(y);
        const uint8_t* g = gradient.GetRow(y);
        uint8_t* d = out.GetRow(y);
        for (int32_t x = 0; x < width; ++x, s += 4, g += 4, d += 4) {
            const uint32_t alpha = s[3];
            // A fully transparent source pixel stays transparent, whatever the gradient holds
            // there.
            if (alpha == 0) {
                d[3] = 0;
                continue;
            }
            // Example: a gradient pixel with channels 200, 100, 0 and alpha 255 gives level 100. A
            // source alpha of 200 at strength 255 then gives 200 * 100 / 255 = 78, and 78 * 255 /
            // 255 stays 78.
            const uint32_t level = (uint32_t(g[0]) + g[1] + g[2]) / 3 * g[3] / 255;
            d[3] = static_cast<uint8_t>(alpha * level / 255 * strength / 255);
        }
    }
}

uint32_t cStyle::cGradationFillStyle::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
