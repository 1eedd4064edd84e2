/*
 * Computes a control bar's part rectangles from a cBarShape, hit-tests a point against them, and
 * fits a floating frame's sizing rectangle to a fixed client size. GetBarParts gives the caption
 * strip precedence over the gripper. It places the caption's square buttons from the strip's far
 * end inward and takes the client part from what remains. HitTestBarParts checks those results in
 * a fixed priority order.
 */
#include "skin/frame/ControlBarParts.h"

#include "skin/frame/DockLayout.h"

#include <algorithm>

namespace Window
{

cBarParts GetBarParts(const cBarShape& s)
{
    cBarParts parts;
    const bool vertical = (s.style & BarStyle::Vertical) != 0;
    cRect client(0, 0, s.width, s.height);
    if ((s.style & BarStyle::Caption) != 0) {
        const int32_t strip = s.itemHeight + 2;
        const bool down = (s.style & BarStyle::SideCaption) != 0 && !vertical;
        parts.caption = down ? cRect(0, 0, strip, s.height) : cRect(0, 0, s.width, strip);
        if (down)
            client.left += strip;
        else
            client.top += strip;
        // Buttons of the strip's inner thickness, 2 pixels in from its far end and its sides.
        const int32_t side = std::max(0, strip - 4);
        const int32_t far = down ? s.height : s.width;
        auto button = [&](int32_t index) {
            // Example: item height 16 gives strip 18 and side 14. On a bar 200 wide, index 0 ends
            // at 198, giving (184, 2, 198, 16), and index 1 ends at 182.
            const int32_t end = far - 2 - index * (side + 2);
            return down ? cRect(2, end - side, 2 + side, end) : cRect(end - side, 2, end, 2 + side);
        };
        int32_t index = 0;
        if ((s.style & BarStyle::CloseButton) != 0)
            parts.closeButton = button(index++);
        // The caption button takes the slot after the close button, or the outermost slot when
        // there is no close button.
        parts.captionButton = button(index);
    } else if ((s.style & BarStyle::Gripper) != 0) {
        parts.gripper = vertical ? cRect(0, 0, s.width, s.gripperThickness) : cRect(0, 0, s.gripperThickness, s.height);
        if (vertical)
            client.top += s.gripperThickness;
        else
            client.left += s.gripperThickness;
    }
    client.left += s.marginLeft;
    client.top += s.marginTop;
    client.right -= s.marginRight;
    client.bottom -= s.marginBottom;
    parts.client = client;
    return parts;
}

int32_t HitTestBarParts(const cBarParts& parts, int32_t width, int32_t height, int32_t x, int32_t y)
{
    if (!cRect(0, 0, width, height).ContainsXY(x, y))
        return BarHit::Outside;
    // Buttons are tested before the caption strip they lie in, so a point on a button reports the
    // button.
    if (parts.closeButton.ContainsXY(x, y))
        return BarHit::CloseButton;
    if (parts.captionButton.ContainsXY(x, y))
        return BarHit::CaptionButton;
    if (parts.caption.ContainsXY(x, y) || parts.gripper.ContainsXY(x, y))
        return BarHit::Caption;
    if (parts.client.ContainsXY(x, y))
        return BarHit::Client;
    return BarHit::Outside;
}

cRect FitSizingRect(const cRect& proposed, int32_t edge, int32_t clientWidth, int32_t clientHeight,
                    int32_t frameWidth, int32_t frameHeight)
{
    // Sums are taken in 64 bits and clamped to [0, INT32_MAX], so a negative total gives zero
    // width or height.
    const int32_t width = static_cast<int32_t>(std::clamp<int64_t>(int64_t(clientWidth) + frameWidth, 0, INT32_MAX));
    const int32_t height =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t(clientHeight) + frameHeight, 0, INT32_MAX));
    cRect rect = proposed;
    const bool left = edge == SizingEdge::Left || edge == SizingEdge::TopLeft || edge == SizingEdge::BottomLeft;
    const bool top = edge == SizingEdge::Top || edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight;
    // Example: proposed (100, 100, 400, 300), TopLeft, client 200 x 150 and frame 16 x 39 give a
    // window 216 x 189, so left becomes 184 and top 111 while right and bottom stay.
    if (left)
        rect.left = static_cast<int32_t>(int64_t(rect.right) - width);
    else
        rect.right = static_cast<int32_t>(int64_t(rect.left) + width);
    if (top)
        rect.top = static_cast<int32_t>(int64_t(rect.bottom) - height);
    else
        rect.bottom = static_cast<int32_t>(int64_t(rect.top) + height);
    return rect;
}

}  // namespace Window
