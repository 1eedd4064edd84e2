/*
 * GlyphPolygons turns a glyph code into integer polygons placed around the rectangle's centre and
 * scaled by its width and height. FillGlyph draws those polygons with one solid fill on a render
 * context, but only for codes inside the 0..5 range. StateGlyphRect is independent of both and
 * gives the odd-sided square a glyph is fitted to.
 */
#include "skin/Glyphs.h"

#include "painter/RenderContext.h"
#include "painter/SolidFill.h"

#include <algorithm>

namespace Skin
{

std::vector<std::vector<cPoint>> GlyphPolygons(int32_t glyph, const cRect& rect)
{
    const int32_t w = rect.GetWidth(), h = rect.GetHeight();
    const int32_t l = rect.left, t = rect.top, r = rect.right;
    const int32_t cx = l + w / 2, cy = t + h / 2;
    std::vector<std::vector<cPoint>> out;
    switch (glyph) {
    case GlyphArrowUp: {
        // Example: a 20x10 rect at the origin gives cx 10, cy 5, s 10 and y0 9, so the triangle is
        // (1,9), (10,0), (19,9) with its apex on the top row.
        const int32_t s = std::min(w / 2, h), y0 = cy + (s - 1) / 2;
        out.push_back({{cx - s + 1, y0}, {cx, cy - s / 2}, {cx + s - 1, y0}});
        break;
    }
    case GlyphArrowDown: {
        const int32_t s = std::min(w / 2, h);
        out.push_back({{cx - s + 1, cy - s / 2}, {cx + s - 1, cy - s / 2}, {cx, cy + (s - 1) / 2}});
        break;
    }
    case GlyphArrowLeft: {
        // Left and right arrows point sideways, so s is limited by half the height rather than
        // half the width, and the base is a vertical edge at x0.
        const int32_t s = std::min(w, h / 2), x0 = cx + (s - 1) / 2;
        out.push_back({{x0, cy - s + 1}, {x0, cy + s - 1}, {cx - s / 2, cy}});
        break;
    }
    case GlyphArrowRight: {
        const int32_t s = std::min(w, h / 2);
        out.push_back({{cx - s / 2, cy - s + 1}, {cx + (s - 1) / 2, cy}, {cx - s / 2, cy + s - 1}});
        break;
    }
    case GlyphCorner:
        out.push_back({{r, t}, {r, rect.bottom}, {l, rect.bottom}});
        break;
    case GlyphCheck:
        out.push_back({{l, t + 2 * h / 6},
                       {l + 2 * w / 6, t + 4 * h / 6},
                       {r - 1, t},
                       {r - 1, t + 2 * h / 6},
                       {l + 2 * w / 6, t + h - 1},
                       {l, t + 4 * h / 6}});
        break;
    case GlyphPlus: {
        // The union of a horizontal and a vertical bar, walked clockwise from the top bar's
        // top-left corner.
        const int32_t L = std::min(w / 2, h / 2), m = L - 2;
        // Example: a 16x16 rect at the origin gives L 8, m 6 and centre (8,8). The horizontal bar
        // spans x 3..14 and y 7..10, and the vertical bar spans x 7..10 and y 3..14.
        const int32_t hx0 = cx - m + 1, hx1 = cx + m, hy0 = cy - L / 4 + 1, hy1 = cy + L / 4;
        const int32_t vx0 = cx - L / 4 + 1, vx1 = cx + L / 4, vy0 = cy - m + 1, vy1 = cy + m;
        out.push_back({{vx0, vy0}, {vx1, vy0}, {vx1, hy0}, {hx1, hy0}, {hx1, hy1}, {vx1, hy1},
                       {vx1, vy1}, {vx0, vy1}, {vx0, hy1}, {hx0, hy1}, {hx0, hy0}, {vx0, hy0}});
        break;
    }
    case GlyphMenu: {
        // Example: a 20x20 rect gives m 8. The bar runs from y 2 to y 4, and the triangle below it
        // runs from y 8 down to an apex at (10,16).
        const int32_t m = std::min(w / 2, h / 2) - 2;
        out.push_back({{cx - m, cy - m}, {cx + m, cy - m}, {cx + m, cy - m + m / 4}, {cx - m, cy - m + m / 4}});
        out.push_back({{cx - m, cy - m / 3}, {cx + m, cy - m / 3}, {cx, cy + m / 3 + m / 2}});
        break;
    }
    default:
        break;
    }
    return out;
}

void FillGlyph(Painter::cRenderContext& context, const cRect& rect, int32_t glyph, uint32_t colour)
{
    // The range test depends on the enum order, because corner and check lie between the arrows
    // and close. Plus and menu have polygons but are never filled here.
    if (glyph < GlyphArrowUp || glyph > GlyphCheck)
        return;
    Painter::cSolidFill fill;
    fill.colour = colour;
    for (const std::vector<cPoint>& polygon : GlyphPolygons(glyph, rect))
        context.FillPolygon(polygon.data(), static_cast<int32_t>(polygon.size()), &fill);
}

cRect StateGlyphRect(const cRect& rect)
{
    const int32_t w = rect.GetWidth(), h = rect.GetHeight();
    // Example: a 30x20 rect at the origin gives min 20, then 16, so m is 8. The result is
    // (7,2,24,19), whose 17-pixel side is 2m + 1 and keeps a centre pixel.
    const int32_t m = (std::min(w, h) * 8 / 10) / 2;
    const int32_t cx = rect.left + w / 2, cy = rect.top + h / 2;
    return cRect(cx - m, cy - m, cx + m + 1, cy + m + 1);
}

}  // namespace Skin
