#pragma once
// Small helpers of the pages that create their controls in code: a plain static (the page wraps it into a skinned
// one), a window placed where a layout puts it, and the language texts a page shows in lists.
#include <cstdint>
#include <windows.h>

#include "base/Rect.h"
#include "base/WideString.h"
#include "window/Window_win.h"

// A native static child of the page with the language caption of its id (the text given when the id has none),
// which the page's WrapChildControls turns into a skinned static. Id -1: no id, and the text stays as given.
HWND CreatePageStatic(Window::cWindow& page, int32_t id, const char16_t* text, uint32_t style, uint32_t exStyle = 0);
// Moves a window to the rectangle unless it is there already.
void PlaceChild(HWND window, const cRect& r);
// The language text of an id up to its first "|", without mnemonic markers; empty without one.
Container::cWideString PageText(int32_t id);
