#pragma once
// The status bar's size and client part as pure functions of the skin's item height: the bar
// is a line of text high with two pixels above and below, and its content starts one pixel
// below its top edge.

#include "base/Rect.h"

#include <cstdint>

namespace Window
{

struct cStatusBarSize
{
    int32_t width = 0;
    int32_t height = 0;
};

// The size a status bar asks for: 10 wide and the item height + 4 high.
cStatusBarSize StatusBarSize(int32_t itemHeight);
// The client part of a status bar's rectangle: its top moved down by 1.
cRect StatusBarClientRect(const cRect& rect);

}  // namespace Window
