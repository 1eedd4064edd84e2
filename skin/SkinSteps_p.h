#pragma once
// Small steps shared by the skins' drawing files (Windows builds only): rectangles and text.

#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"

#include <cstdint>

namespace Skin
{

// A render context over the picture DC's buffer (GDI's pending drawing finished first).
inline Painter::cRenderContext ContextOf(GDI::cPictureDC& target)
{
    return Painter::cRenderContext(&target.GetBuffer());
}

// True when the rectangle covers no pixel (also when it is inverted).
inline bool IsEmptyRect(const cRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// DrawTextW in the DC's font in the colour on a transparent background; the text colour and the
// background mode come back afterwards.
inline void DrawTextIn(GDI::cDC& dc, const Container::cWideString& text, const cRect& rect, uint32_t format,
                       uint32_t colour)
{
    HDC hdc = dc.GetHandle();
    const int previousMode = ::SetBkMode(hdc, TRANSPARENT);
    const uint32_t previousColour = dc.SetTextColor(colour);
    dc.DrawText(text, rect, format);
    dc.SetTextColor(previousColour);
    ::SetBkMode(hdc, previousMode);
}

}  // namespace Skin
