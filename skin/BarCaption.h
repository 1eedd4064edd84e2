#pragma once
// A control bar's caption as the skin draws it; the control bar fills it.

#include "base/Rect.h"

namespace Skin
{

struct cBarCaption
{
    cRect rect;                       // the caption area
    const char16_t* title = nullptr;  // the bar's title, null-terminated; null for none
    bool vertical = false;            // the caption runs down the bar's side (text reads downward)
    bool active = false;              // the bar or one of its children has the focus
    bool showTitle = false;           // the title is shown; otherwise the button's arrow is
    bool hasButton = false;           // the caption has its expand button
    cRect buttonRect;                 // the button, in the same coordinates as rect
    bool expanded = true;             // the button's arrow: up (left when vertical) while expanded,
                                      // down (right) while collapsed
    bool hasGrip = false;             // grip dots along the caption
};

}  // namespace Skin
