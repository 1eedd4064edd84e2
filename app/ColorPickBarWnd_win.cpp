/*
 * A hue bar control that paints a strip of fully saturated hues with a one-pixel marker at the
 * current hue, and picks the hue from the mouse. A press takes capture, picks at once and keeps
 * picking on every captured move until the button comes up. Each pick stores the hue, repaints
 * synchronously and then sends the parent's object a code-0 command. The ColorRules functions map
 * between hue and pixel, so painting, marker and picking agree.
 */
#include "app/ColorPickBarWnd_win.h"

#include "app/ColorRules.h"
#include "painter/PictureDC_win.h"

namespace {

// A colour as GDI takes it: red in the low byte.
COLORREF ToColorRef(uint32_t colour)
{
    return RGB(uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour));
}

}  // namespace

void cColorPickBarWnd::SetHue(int32_t hue)
{
    m_hue = hue;
    // SetHue may run before the window exists; then the first paint shows the hue.
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cColorPickBarWnd::GetClientSize(int32_t& w, int32_t& h) const
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    // A client rectangle always starts at 0,0, so right and bottom are the width and height.
    w = client.right;
    h = client.bottom;
}

void cColorPickBarWnd::RepaintAndNotify()
{
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The repaint finishes before the parent hears of the change.
    if (Window::cWindow* parent = GetParentObject())
        parent->SendCommand(0, this);
}

void cColorPickBarWnd::SetFromPoint(int32_t x, int32_t y)
{
    int32_t w = 0, h = 0;
    GetClientSize(w, h);
    int32_t hue = 0;
    // A vertical bar measures along y, a horizontal one along x. For a 200-high vertical bar, y 50
    // gives (200 - 50) * 360 / 200 = 270.
    const bool picked = orientation == kVertical ? HueBarPick(y, h, hue)
                        : orientation == kHorizontal ? HueBarPick(x, w, hue)
                                                     : false;
    if (!picked)
        return;
    m_hue = hue;
    RepaintAndNotify();
}

bool cColorPickBarWnd::OnPaint()
{
    PaintRendered();
    return true;
}

bool cColorPickBarWnd::RenderClient(GDI::cPictureDC& target)
{
    Painter::cPicture& picture = target.GetBuffer();
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    // An empty picture or an unknown orientation leaves the buffer unpainted.
    if (w <= 0 || h <= 0 || (orientation != kVertical && orientation != kHorizontal))
        return true;
    const bool vertical = orientation == kVertical;
    const int32_t extent = vertical ? h : w;
    for (int32_t p = 0; p < extent; ++p) {
        // One line per row or column. For an extent of 360, p 0 is hue 360, held as 0 (red), and p
        // 359 is hue 1.
        const uint32_t colour = ColorOfHSV(HueBarHueAt(p, extent), 255, 255, 255);
        picture.FillRect(vertical ? cRect(0, p, w, p + 1) : cRect(p, 0, p + 1, h), colour);
    }
    // The marker: a black line filled as an opaque text background, which the mix mode does not change.
    const int32_t marker = HueBarMarker(m_hue, extent);
    HDC dc = target.GetHandle();
    const int mix = ::SetROP2(dc, R2_NOTXORPEN);
    // ToColorRef of 0xff000000 drops the alpha byte and gives RGB 0, 0, 0.
    const COLORREF back = ::SetBkColor(dc, ToColorRef(0xff000000u));
    const RECT line = vertical ? RECT{0, marker, w, marker + 1} : RECT{marker, 0, marker + 1, h};
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    ::SetBkColor(dc, back);
    ::SetROP2(dc, mix);
    return true;
}

void cColorPickBarWnd::Press(bool right, int32_t x, int32_t y)
{
    m_dragging = true;
    m_pressPoint = m_lastPoint = POINT{x, y};
    m_rightButton = right;
    ::SetCapture(GetHandle());
    // While this pick's command is handled, IsPressing is true, so the parent can tell a press
    // from a drag.
    m_pressing = true;
    SetFromPoint(x, y);
    m_pressing = false;
}

void cColorPickBarWnd::Release(bool right)
{
    m_rightButton = right;
    if (!m_dragging)
        return;
    m_dragging = false;
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
}

void cColorPickBarWnd::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    Press(false, x, y);
}

void cColorPickBarWnd::OnRButtonDown(uint32_t, int32_t x, int32_t y)
{
    Press(true, x, y);
}

void cColorPickBarWnd::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    // Only moves while this bar holds capture pick; a repeated point picks again.
    if (::GetCapture() != GetHandle())
        return;
    m_lastPoint = POINT{x, y};
    SetFromPoint(x, y);
}

void cColorPickBarWnd::OnLButtonUp(uint32_t, int32_t, int32_t)
{
    Release(false);
}

void cColorPickBarWnd::OnRButtonUp(uint32_t, int32_t, int32_t)
{
    Release(true);
}
