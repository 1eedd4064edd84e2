#include "window/NonClientLayout.h"

#include <algorithm>

namespace Window
{
namespace
{

// A strip with no room becomes the empty rectangle.
cRect OrEmpty(const cRect& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return cRect();
    return r;
}

// A value moved back from `from` by `by`, kept inside 32 bits.
int32_t Back(int32_t from, int32_t by, int32_t sign)
{
    const int64_t v = int64_t(from) + sign * int64_t(by);
    if (v < INT32_MIN)
        return INT32_MIN;
    if (v > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(v);
}

}  // namespace

bool HasSkinnedFrame(uint32_t style, uint32_t exStyle, bool hasMenu)
{
    if ((exStyle & StyleBits::ExAppWindow) != 0)
        return false;
    // WS_CAPTION is WS_BORDER | WS_DLGFRAME: a border alone is drawn by the skin, the rest of the
    // caption bits leave the frame to the system.
    if ((style & (StyleBits::Popup | StyleBits::DialogFrame)) != 0)
        return false;
    if (style == 0 && hasMenu)
        return false;
    return true;
}

cNonClientLayout LayOutNonClient(int32_t width, int32_t height, uint32_t style, uint32_t exStyle,
                                 int32_t verticalBarWidth, int32_t horizontalBarHeight)
{
    cNonClientLayout out;
    out.window = cRect(0, 0, width, height);
    int32_t n = 0;
    if ((exStyle & StyleBits::ExClientEdge) != 0) {
        out.edge = cFrameEdge::ClientEdge;
        n = 2;
    } else if ((exStyle & StyleBits::ExWindowEdge) != 0) {
        out.edge = cFrameEdge::WindowEdge;
        n = 2;
    } else if ((style & StyleBits::Border) != 0) {
        out.edge = cFrameEdge::Border;
        n = 1;
    }
    // The insets add up: each further frame goes just inside the ones before it.
    if ((exStyle & StyleBits::ExModalFrame) != 0) {
        out.modalFrame = true;
        out.modalFrameRect = out.window.Inset(n);
        n += 1;
    }
    if ((exStyle & StyleBits::ExStaticEdge) != 0) {
        out.staticEdge = true;
        out.staticEdgeRect = out.window.Inset(n);
        n += 1;
    }
    out.inset = n;
    out.inner = out.window.Inset(n);

    const bool vertical = (style & StyleBits::VScroll) != 0;
    const bool horizontal = (style & StyleBits::HScroll) != 0;
    const cRect& in = out.inner;
    // Each bar stops short of the corner only when the other bar is there too.
    if (vertical)
        out.verticalBar = OrEmpty(cRect(in.right - verticalBarWidth, in.top, in.right,
                                        horizontal ? in.bottom - horizontalBarHeight : in.bottom));
    if (horizontal)
        out.horizontalBar = OrEmpty(cRect(in.left, in.bottom - horizontalBarHeight,
                                          vertical ? in.right - verticalBarWidth : in.right, in.bottom));
    // The corner stays inside the frame even when the window is smaller than the bars.
    if (vertical && horizontal)
        out.corner = OrEmpty(cRect(std::max(in.left, in.right - verticalBarWidth),
                                   std::max(in.top, in.bottom - horizontalBarHeight), in.right, in.bottom));
    return out;
}

bool ClampSizingRect(int32_t edge, int32_t minimumWidth, int32_t minimumHeight, cRect& rect)
{
    if (minimumWidth == 0 && minimumHeight == 0)
        return false;
    bool left = false, right = false, top = false, bottom = false;
    switch (edge) {
    case 1: left = true; break;
    case 2: right = true; break;
    case 3: top = true; break;
    case 4: top = left = true; break;
    case 5: top = right = true; break;
    case 6: bottom = true; break;
    case 7: bottom = left = true; break;
    case 8: bottom = right = true; break;
    default: return true;
    }
    if (int64_t(rect.right) - rect.left < minimumWidth) {
        if (left)
            rect.left = Back(rect.right, minimumWidth, -1);
        if (right)
            rect.right = Back(rect.left, minimumWidth, 1);
    }
    if (int64_t(rect.bottom) - rect.top < minimumHeight) {
        if (top)
            rect.top = Back(rect.bottom, minimumHeight, -1);
        if (bottom)
            rect.bottom = Back(rect.top, minimumHeight, 1);
    }
    return true;
}

}  // namespace Window
