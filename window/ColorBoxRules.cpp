/*
 * Works out the colour box's rectangles from a client or parent rectangle and style flags, with no
 * window calls, so the window code can share one answer for layout, hit tests and painting.
 */
#include "window/ColorBoxRules.h"

#include "base/Narrowing.h"

#include <algorithm>

namespace Window
{

cRect ColorBoxButtonRect(const cRect& client, bool hasButton, int32_t buttonWidth)
{
    if (!hasButton)
        return cRect(client.right, client.top, client.right, client.bottom);
    // The strip never starts left of the client: a client 10 wide with buttonWidth 17 gives left =
    // client.left, so the strip takes the whole width.
    const int64_t left = std::max<int64_t>(client.left, int64_t(client.right) - buttonWidth);
    return cRect(static_cast<int32_t>(left), client.top, client.right, client.bottom);
}

cRect ColorBoxSwatchRect(const cRect& client, const cRect& buttonRect, bool hasButton)
{
    cRect swatch = client;
    if (hasButton)
        swatch.right = buttonRect.left;
    return swatch;
}

cRect ColorBoxGrownButtonRect(const cRect& buttonRect)
{
    return buttonRect.Inset(-2);
}

cAlphaSliderLayout ColorBoxAttachLayout(const cRect& boxRect)
{
    const int64_t width = int64_t(boxRect.right) - boxRect.left;
    // For example, a box 200 wide keeps 80 and the slider starts at left + 82; a box 60 wide keeps
    // 50.
    const int64_t kept = std::max<int64_t>(width * 2 / 5, 50);
    const int64_t sliderLeft = int64_t(boxRect.left) + kept + 2;
    const int64_t sliderRight = std::max<int64_t>(sliderLeft, boxRect.right);
    cAlphaSliderLayout layout;
    layout.box = cRect(boxRect.left, boxRect.top, SaturateToInt32(int64_t(boxRect.left) + kept), boxRect.bottom);
    layout.slider = cRect(SaturateToInt32(sliderLeft), boxRect.top, SaturateToInt32(sliderRight), boxRect.bottom);
    return layout;
}

}  // namespace Window
