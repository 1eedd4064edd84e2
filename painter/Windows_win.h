#pragma once
// <windows.h> for the painting engine's Windows code, without the character-set macros whose
// names are also names of our own operations (cDC::DrawText, cFontInfo::GetGlyphOutline,
// cGlyphFace::GetTextMetrics ...): the Win32 calls are made by their W names.

#include <windows.h>

#undef DrawText
#undef GetGlyphOutline
#undef GetTextMetrics
