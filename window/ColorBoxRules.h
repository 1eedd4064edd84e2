#pragma once
// The colour box's geometry over plain values: its drop-down button strip, the colour area, the
// area a press counts as the button, and where the box and its alpha slider go when the slider is
// made.
//
// Sums are computed in 64 bits and clamped back, so that no rectangle a window reports overflows.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

// The colour box's drop-down strip: buttonWidth wide at the client's right with a button, else
// the empty rectangle at the right edge.
cRect ColorBoxButtonRect(const cRect& client, bool hasButton, int32_t buttonWidth);
// The colour area: the client less the strip.
cRect ColorBoxSwatchRect(const cRect& client, const cRect& buttonRect, bool hasButton);
// The area that counts as the button for presses: the strip grown by 2 pixels on every side.
cRect ColorBoxGrownButtonRect(const cRect& buttonRect);

// Where a box and its alpha slider go when the slider is made: from the box's rectangle in its
// parent (l, t, r, b), the box keeps w = max((r - l) * 2 / 5, 50) and the slider fills the rest
// from l + w + 2 (never with a negative width).
struct cAlphaSliderLayout
{
    cRect box;
    cRect slider;
};
cAlphaSliderLayout ColorBoxAttachLayout(const cRect& boxRect);

}  // namespace Window
