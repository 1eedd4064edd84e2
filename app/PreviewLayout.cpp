/*
 * Pure arithmetic on sizes, with no windows: the preview's rectangles from its client size, and a
 * magnifier's source rectangle rescaled from one picture size to another.
 */
#include "app/PreviewLayout.h"

#include <algorithm>

namespace {

constexpr int32_t kCaptionHeight = 50;

int32_t Scale(int32_t value, int32_t to, int32_t from)
{
    // The product is taken in 64 bits, so large coordinates times large sizes cannot overflow
    // before the division, which truncates toward zero.
    return static_cast<int32_t>(int64_t(value) * to / from);
}

}  // namespace

cPreviewLayout ComputePreviewLayout(int32_t width, int32_t height, int32_t gap, int32_t controlHeight)
{
    const int32_t g = gap, h = controlHeight;
    // Room that would be negative clamps to zero. Example: height 400, h 25, g 10 give half
    // (400-25-30)/2 = 172, so each view is 122 high above its 50-pixel caption, and the after half
    // starts at 192.
    const int32_t half = std::max(0, height - h - 3 * g) / 2;
    cPreviewLayout layout{};
    const int32_t beforeTop = g, afterTop = 2 * g + half;
    const int32_t viewHeight = std::max(0, half - kCaptionHeight);
    layout.beforeView = cRect(g, beforeTop, width - g, beforeTop + viewHeight);
    layout.beforeCaption = cRect(g, beforeTop + viewHeight, width - g, beforeTop + half);
    layout.afterView = cRect(g, afterTop, width - g, afterTop + viewHeight);
    layout.afterCaption = cRect(g, afterTop + viewHeight, width - g, afterTop + half);
    const int32_t rowTop = height - h - g / 2;
    layout.separatorY = rowTop - g / 2;
    // Width 400 with g 10 gives buttons (400-40)/4 = 90 wide at left 5, 105, 205 and 305, so the
    // last one ends at 395, g/2 from the edge.
    const int32_t buttonWidth = (width - 4 * g) / 4;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t left = g / 2 + k * (buttonWidth + g);
        layout.buttons[k] = cRect(left, rowTop, left + buttonWidth, rowTop + h);
    }
    return layout;
}

Window::cMagnifierMapping ScaleBorrowedMapping(const Window::cMagnifierMapping& mapping, int32_t lenderWidth,
                                               int32_t lenderHeight, int32_t ownWidth, int32_t ownHeight)
{
    Window::cMagnifierMapping scaled = mapping;
    if (lenderWidth > 0) {
        scaled.sourceX = Scale(mapping.sourceX, ownWidth, lenderWidth);
        scaled.sourceWidth = std::max(1, Scale(mapping.sourceWidth, ownWidth, lenderWidth));
    }
    if (lenderHeight > 0) {
        scaled.sourceY = Scale(mapping.sourceY, ownHeight, lenderHeight);
        scaled.sourceHeight = std::max(1, Scale(mapping.sourceHeight, ownHeight, lenderHeight));
    }
    return scaled;
}
