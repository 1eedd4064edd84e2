/*
 * Runs the alpha bar on top of the shared pick-bar window, with the pick, pixel and marker rules
 * delegated to the ColorRules helpers. A press maps x through AlphaBarPick; a rejected point is
 * ignored, and an accepted one stores the alpha, repaints and notifies. The y coordinate is never
 * used.
 */
#include "app/AlphaPickBarWnd_win.h"

#include "app/ColorPickers_p.h"
#include "app/ColorRules.h"
#include "painter/PictureDC_win.h"

cAlphaPickBarWnd::cAlphaPickBarWnd()
{
    orientation = kHorizontal;
}

void cAlphaPickBarWnd::SetAlpha(int32_t alpha)
{
    m_alpha = alpha;
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cAlphaPickBarWnd::SetFromPoint(int32_t x, int32_t)
{
    int32_t w = 0, h = 0;
    GetClientSize(w, h);
    int32_t alpha = 0;
    if (!AlphaBarPick(x, w, alpha))
        return;
    m_alpha = alpha;
    RepaintAndNotify();
}

bool cAlphaPickBarWnd::RenderClient(GDI::cPictureDC& target)
{
    Painter::cPicture& picture = target.GetBuffer();
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0)
        return true;
    // The whole buffer is painted pixel by pixel from x, y and the width, and the marker column is
    // then drawn over it.
    FillPixels(picture, [w](int32_t x, int32_t y) { return AlphaBarPixel(x, y, w); });
    const int32_t x = AlphaBarMarker(m_alpha, w);
    picture.FillRect(cRect(x, 0, x + 1, h), AlphaBarMarkerColor(m_alpha));
    return true;
}
