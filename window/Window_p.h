#pragma once
// What the window's files (window/Window_win.cpp, WindowNonClient_win.cpp) share.

#include "painter/Windows_win.h"

#include <cstdint>

namespace Window
{

// A point packed as the lParam of a mouse, move or size message.
inline LPARAM PackPoint(int32_t x, int32_t y)
{
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

}  // namespace Window
