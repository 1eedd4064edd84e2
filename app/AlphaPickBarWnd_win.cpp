#include "app/AlphaPickBarWnd_win.h"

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
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* pixel = picture.GetPixel(0, y);
        for (int32_t x = 0; x < w; ++x, pixel += 4) {
            const uint32_t colour = AlphaBarPixel(x, y, w);
            pixel[0] = uint8_t(colour);
            pixel[1] = uint8_t(colour >> 8);
            pixel[2] = uint8_t(colour >> 16);
            pixel[3] = uint8_t(colour >> 24);
        }
    }
    const int32_t x = AlphaBarMarker(m_alpha, w);
    picture.FillRect(cRect(x, 0, x + 1, h), AlphaBarMarkerColor(m_alpha));
    return true;
}
