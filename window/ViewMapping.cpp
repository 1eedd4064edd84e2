/*
 * Builds a scroll window's mapping between logical units and client pixels, and the visible
 * logical rectangle, from a cViewPlacement. MakeViewMapping and VisibleLogicalRect both use
 * CentringShift, so a small centred document is offset the same way in each. The mapping's four
 * conversions all go through MapSpan, which multiplies in 64 bits and saturates the sum back to 32
 * bits.
 */
#include "window/ViewMapping.h"

#include "base/Narrowing.h"
#include "painter/MulDiv.h"

#include <initializer_list>

namespace Window
{

namespace
{

// origin + (value - start) * to / from, truncating toward zero; from is at least 1.
int32_t MapSpan(int32_t value, int32_t start, int32_t origin, int32_t to, int32_t from)
{
    // Example: value 30, start 10, origin 5, to 200 and from 100 give 5 + (20 * 200 / 100) = 45. A
    // from below 1 counts as 1, so the division never faults.
    const int64_t scaled = (int64_t(value) - start) * to / (from < 1 ? 1 : from);
    return SaturateToInt32(int64_t(origin) + scaled);
}

int32_t CentringShift(int32_t viewLow, int32_t viewHigh, int32_t docLow, int32_t docHigh)
{
    const int64_t viewExtent = int64_t(viewHigh) - viewLow;
    const int64_t docExtent = int64_t(docHigh) - docLow;
    // No shift when the document is empty or at least as large as the view. Example: view 0..100
    // and document 0..40 give 50 - 20 = 30.
    if (docExtent == 0 || docExtent >= viewExtent)
        return 0;
    return SaturateToInt32((int64_t(viewLow) + viewHigh) / 2 - (int64_t(docLow) + docHigh) / 2);
}

// One edge of the visible span in logical units.
int32_t EdgeToLogical(int64_t edge, int32_t docLow, int32_t docExtent, int32_t logicalLow, int32_t logicalExtent)
{
    // A zero document extent cannot be a divisor, so the edge just keeps its offset from the
    // document start.
    if (docExtent == 0)
        return SaturateToInt32(logicalLow + edge - docLow);
    return SaturateToInt32(logicalLow + Painter::MulDiv(edge - docLow, logicalExtent, docExtent));
}

}  // namespace

int32_t cViewMapping::ToClientX(int32_t x) const
{
    return MapSpan(x, logicalLeft, originX, deviceWidth, logicalWidth);
}

int32_t cViewMapping::ToClientY(int32_t y) const
{
    return MapSpan(y, logicalTop, originY, deviceHeight, logicalHeight);
}

// ToLogical runs MapSpan's formula the other way, with origin and logical start swapped and the
// two extents swapped.
int32_t cViewMapping::ToLogicalX(int32_t x) const
{
    return MapSpan(x, originX, logicalLeft, logicalWidth, deviceWidth);
}

int32_t cViewMapping::ToLogicalY(int32_t y) const
{
    return MapSpan(y, originY, logicalTop, logicalHeight, deviceHeight);
}

int32_t CentringShiftX(const cViewPlacement& p)
{
    if (!p.centre)
        return 0;
    return CentringShift(p.view.left, p.view.right, p.document.left, p.document.right);
}

int32_t CentringShiftY(const cViewPlacement& p)
{
    if (!p.centre)
        return 0;
    return CentringShift(p.view.top, p.view.bottom, p.document.top, p.document.bottom);
}

cViewMapping MakeViewMapping(const cViewPlacement& p)
{
    cViewMapping m;
    m.logicalLeft = p.logical.left;
    m.logicalTop = p.logical.top;
    m.logicalWidth = p.logical.GetWidth();
    m.logicalHeight = p.logical.GetHeight();
    // The origin is where the logical start lands in client pixels: the document and view offsets,
    // minus the scroll position, plus any centring shift.
    m.originX = SaturateToInt32(int64_t(p.document.left) + p.view.left - p.displayedX + CentringShiftX(p));
    m.originY = SaturateToInt32(int64_t(p.document.top) + p.view.top - p.displayedY + CentringShiftY(p));
    m.deviceWidth = p.document.GetWidth();
    m.deviceHeight = p.document.GetHeight();
    // Clamping all four extents to 1 keeps MapSpan's divisors positive in both directions.
    for (int32_t* extent : {&m.logicalWidth, &m.logicalHeight, &m.deviceWidth, &m.deviceHeight}) {
        if (*extent < 1)
            *extent = 1;
    }
    return m;
}

cRect VisibleLogicalRect(const cViewPlacement& p)
{
    const int64_t shiftX = CentringShiftX(p), shiftY = CentringShiftY(p);
    const int32_t docWidth = p.document.GetWidth(), docHeight = p.document.GetHeight();
    const int32_t logWidth = p.logical.GetWidth(), logHeight = p.logical.GetHeight();
    // The visible span starts at the displayed position less the centring shift and is one view
    // wide. Each edge is then scaled into logical units on its own.
    const int64_t x0 = int64_t(p.displayedX) - shiftX, x1 = x0 + p.view.GetWidth();
    const int64_t y0 = int64_t(p.displayedY) - shiftY, y1 = y0 + p.view.GetHeight();
    return cRect(EdgeToLogical(x0, p.document.left, docWidth, p.logical.left, logWidth),
                 EdgeToLogical(y0, p.document.top, docHeight, p.logical.top, logHeight),
                 EdgeToLogical(x1, p.document.left, docWidth, p.logical.left, logWidth),
                 EdgeToLogical(y1, p.document.top, docHeight, p.logical.top, logHeight));
}

}  // namespace Window
