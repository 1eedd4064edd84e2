/*
 * Both gradient setters clear the fill's stops, add colour stops and one opaque alpha stop, and
 * then turn the fill into a linear gradient between two points. Shaded stops move HLS lightness,
 * while ShadedRect*Colors move YCbCr luma. FillShadedColors cuts the rectangle into two halves and
 * asks the picture to fill each with its own two-colour gradient. FillGripDots stamps single
 * pixels, either through the context or straight onto its target.
 */
#include "skin/Gradients.h"

#include "painter/ColorModels.h"
#include "painter/GradationFill.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"

#include <algorithm>

namespace Skin
{

namespace
{

// Both setters call this last, so the two differ only in the stops they build.
void SetLine(Painter::cGradationFill& fill, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    fill.type = Painter::GradationType::Linear;
    fill.name.Free();
    fill.startX = x1;
    fill.startY = y1;
    fill.endX = x2;
    fill.endY = y2;
}

uint32_t WithLightness(const Painter::cHLS& hls, int32_t lightness)
{
    Painter::cHLS c = hls;
    c.lightness = static_cast<uint8_t>(std::clamp(lightness, 0, 255));
    // The alpha byte is masked off because opacity comes only from the fill's alpha stop.
    return c.ToRGB(0) & 0x00FFFFFFu;
}

uint32_t WithLuma(const Painter::cYCbCr& ycc, int32_t y)
{
    Painter::cYCbCr c = ycc;
    c.y = static_cast<uint8_t>(std::clamp(y, 0, 255));
    // Cb and Cr come from the caller's FromRGB, so only the luma changes.
    return c.ToRGB();
}

}  // namespace

void SetShadedGradient(Painter::cGradationFill& fill, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       bool sunken, const cShadeSteps& steps)
{
    const Painter::cHLS hls(colour);
    // Example: lightness 100 with the base steps gives stops 130, 100 and 80 when raised, and 80,
    // 100 and 120 when sunken. Lightness 240 raised would reach 270 and is clamped to 255.
    const int32_t L = hls.lightness;
    const int32_t d0 = sunken ? steps.sunkenStart : steps.raisedStart;
    const int32_t d1 = sunken ? steps.sunkenEnd : steps.raisedEnd;
    // A reused fill would keep its old stops without this clear, and the new stops would pile onto
    // them.
    fill.stops.Clear();
    fill.stops.colorStops.push_back({0, WithLightness(hls, L + d0), 0});
    fill.stops.colorStops.push_back({127, WithLightness(hls, L), 0});
    fill.stops.colorStops.push_back({255, WithLightness(hls, L + d1), 0});
    // A gradient without opacity stops is transparent.
    fill.stops.alphaStops.push_back({0, 255});
    SetLine(fill, x1, y1, x2, y2);
}

void SetShadedGradientDir(Painter::cGradationFill& fill, uint32_t colour, const cRect& rect, bool horizontal,
                          bool sunken, const cShadeSteps& steps)
{
    if (horizontal)
        SetShadedGradient(fill, colour, rect.left, rect.top, rect.right, rect.top, sunken, steps);
    else
        SetShadedGradient(fill, colour, rect.left, rect.top, rect.left, rect.bottom, sunken, steps);
}

void SetLinearGradient(Painter::cGradationFill& fill, uint32_t colour1, uint32_t colour2, int32_t x1, int32_t y1,
                       int32_t x2, int32_t y2)
{
    fill.stops.Clear();
    fill.stops.colorStops.push_back({0, colour1 & 0x00FFFFFFu, 0});
    fill.stops.colorStops.push_back({255, colour2 & 0x00FFFFFFu, 0});
    fill.stops.alphaStops.push_back({0, 255});
    SetLine(fill, x1, y1, x2, y2);
}

cShadedColors ShadedRectColors(uint32_t colour)
{
    Painter::cYCbCr ycc;
    ycc.FromRGB(colour);
    // Example: Y 200 gives 230, 200, 180 and 150. Y 10 gives 40, 10, 0 and 0, because the last two
    // are clamped.
    const int32_t y = ycc.y;
    return {{WithLuma(ycc, y + 30), WithLuma(ycc, y), WithLuma(ycc, y - 20), WithLuma(ycc, y - 50)}};
}

cShadedColors ShadedRect2Colors(uint32_t colour1, uint32_t colour2)
{
    Painter::cYCbCr first, second;
    first.FromRGB(colour1);
    second.FromRGB(colour2);
    const int32_t y1 = first.y, y2 = second.y;
    // Example: Y1 90 and Y2 30 make the second half start at (30 + 180) / 3 = 70. The start is
    // weighted two thirds toward the first colour, which keeps the seam close to the first half's
    // end.
    return {{WithLuma(first, y1 + 30), WithLuma(first, y1), WithLuma(second, (y2 + 2 * y1) / 3), WithLuma(second, y2)}};
}

void FillShadedColors(Painter::cPicture& picture, const cRect& rect, const cShadedColors& colours, bool vertical)
{
    // An empty or inverted rectangle draws nothing.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    cRect first = rect, second = rect;
    if (vertical) {
        // With an odd size the extra line goes to the second half; a height of 7 splits into 3
        // rows and 4 rows.
        first.bottom = rect.top + rect.GetHeight() / 2;
        second.top = first.bottom;
    } else {
        first.right = rect.left + rect.GetWidth() / 2;
        second.left = first.right;
    }
    picture.GradientRect(vertical, colours.colours[0], colours.colours[1], first);
    picture.GradientRect(vertical, colours.colours[2], colours.colours[3], second);
}

void FillShadedRect(Painter::cPicture& picture, const cRect& rect, uint32_t colour, bool vertical)
{
    FillShadedColors(picture, rect, ShadedRectColors(colour), vertical);
}

void FillGripDots(Painter::cRenderContext& context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool masked,
                  uint32_t colour)
{
    // Without a target neither branch draws, including the masked one.
    if (context.target == nullptr)
        return;
    // The 64-bit counters let x += 2 step past INT32_MAX when x2 lies near it, where a 32-bit
    // counter would overflow.
    for (int64_t y = y1; y < y2; y += 2) {
        for (int64_t x = x1; x < x2; x += 2) {
            const int32_t px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
            if (masked)
                context.FillRect(cRect(px, py, px + 1, py + 1), colour);
            else
                context.target->FillRect(cRect(px, py, px + 1, py + 1), colour);
        }
    }
}

}  // namespace Skin
