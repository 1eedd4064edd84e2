#pragma once
// <windows.h> for the painting engine's Windows code, without the character-set macros whose
// names are also names of our own operations (cDC::DrawText, cFontInfo::GetGlyphOutline,
// cGlyphFace::GetTextMetrics ...): the Win32 calls are made by their W names. Also the
// conversions between a Windows RECT and a cRect, which hold the same four edges.

#include "base/Rect.h"

#include <windows.h>

#undef DrawText
#undef GetGlyphOutline
#undef GetTextMetrics

inline RECT ToRECT(const cRect& rect)
{
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline cRect ToRect(const RECT& rect)
{
    return cRect(rect.left, rect.top, rect.right, rect.bottom);
}
