#pragma once
// Small helpers of the flat look's drawing files (Windows builds only).

#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/GradationFill.h"
#include "painter/Pen.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "skin/SkinSteps_p.h"

#include <cstdint>

namespace Skin::Flat
{

// The rectangle's square outline. On integer corners the 1-px pen covers the rectangle's own
// edge pixels.
inline void AddSquare(Outline::cContourSet& path, const cRect& r)
{
    path.AddRect(float(r.left), float(r.top), float(r.right), float(r.bottom));
}

// The rectangle filled with the fill (none: not filled) and edged with a 1-px pen of the colour
// (none: no edge); nothing for an empty rectangle.
inline void FillSquare(Painter::cRenderContext& context, const cRect& r, Painter::cFill* fill, const uint32_t* edge)
{
    if (IsEmptyRect(r) || (fill == nullptr && edge == nullptr))
        return;
    Outline::cContourSet path;
    AddSquare(path, r);
    const Painter::cPen pen(edge != nullptr ? *edge : 0, 1.0f, 0.0f);
    context.FillPath(path, fill, edge != nullptr ? &pen : nullptr);
}

inline void FillSquare(Painter::cRenderContext& context, const cRect& r, uint32_t colour, const uint32_t* edge)
{
    Painter::cSolidFill solid;
    solid.colour = colour;
    FillSquare(context, r, &solid, edge);
}

// A band across the rectangle from left to right along its bottom edge: outer at stop 0, peak
// at stop 15 and outer again at stop 255, opaque.
inline void SetEdgeBandGradient(Painter::cGradationFill& fill, uint32_t outer, uint32_t peak, const cRect& r)
{
    fill.type = Painter::GradationType::Linear;
    fill.name.Free();
    fill.stops.Clear();
    fill.stops.colorStops.push_back({0, outer & 0x00FFFFFFu, 0});
    fill.stops.colorStops.push_back({15, peak & 0x00FFFFFFu, 0});
    fill.stops.colorStops.push_back({255, outer & 0x00FFFFFFu, 0});
    fill.stops.alphaStops.push_back({0, 255});
    fill.startX = r.left;
    fill.startY = r.bottom;
    fill.endX = r.right;
    fill.endY = r.bottom;
}

using Skin::DrawTextIn;

// DrawTextIn for a null-terminated text; nothing for none.
inline void DrawTextIn(GDI::cDC& dc, const char16_t* text, const cRect& rect, uint32_t format, uint32_t colour)
{
    if (text == nullptr || text[0] == 0)
        return;
    Container::cWideString wide;
    wide.Assign(text);
    DrawTextIn(dc, wide, rect, format, colour);
}

}  // namespace Skin::Flat
