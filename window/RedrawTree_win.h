#pragma once
// Redrawing a whole window tree (Windows builds only), after the skin or the language changed.

#include "painter/Windows_win.h"

namespace Window
{

// Redraws the window with its frame and background, then every child window the same way,
// recursively, whether a child has an object or not.
void RedrawTree(HWND window);

}  // namespace Window
