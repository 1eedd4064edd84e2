/*
 * The saturation/value field control: it paints every pixel from the field's hue and marks the
 * current saturation and value with an inverted ring. A press takes capture, picks at once and
 * sets the drag state, so later captured moves that change position pick again until release. Each
 * pick writes saturation and value into the stored HSV, leaving the hue, notifies the parent's
 * object with code 0 and then repaints synchronously. FieldPick, FieldPixel and FieldMarkerCentre
 * share one mapping, so ring and pick match.
 */
#include "app/ColorPickRectWnd_win.h"

#include "app/ColorPickers_p.h"
#include "app/ColorRules.h"
#include "painter/PictureDC_win.h"

void cColorPickRectWnd::SetHSV(const Painter::cHSV& hsv)
{
    m_hsv = hsv;
    // SetHSV may run before the window exists; the first paint then uses it.
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cColorPickRectWnd::Pick(int32_t x, int32_t y)
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    int32_t saturation = 0, value = 0;
    // A zero-sized field leaves the HSV unchanged and sends nothing.
    if (!FieldPick(x, y, client.right, client.bottom, saturation, value))
        return;
    // FieldPick has clamped both to 0..255, so the byte casts keep the values.
    m_hsv.saturation = uint8_t(saturation);
    m_hsv.value = uint8_t(value);
    // The parent hears of the pick before the repaint, and may read GetHSV or IsPressing during
    // it.
    if (Window::cWindow* parent = GetParentObject())
        parent->SendCommand(0, this);
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool cColorPickRectWnd::OnPaint()
{
    PaintRendered();
    return true;
}

bool cColorPickRectWnd::RenderClient(GDI::cPictureDC& target)
{
    Painter::cPicture& picture = target.GetBuffer();
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    // An empty picture is left unpainted.
    if (w <= 0 || h <= 0)
        return true;
    FillPixels(picture, [&](int32_t j, int32_t i) { return FieldPixel(m_hsv.hue, j, i, w, h); });
    // With the black pen and the white brush, NOT-XOR inverts the ring and leaves the inside as it is.
    const cPoint centre = FieldMarkerCentre(m_hsv.saturation, m_hsv.value, w, h);
    HDC dc = target.GetHandle();
    GDI::cSelectObject pen(dc, ::GetStockObject(BLACK_PEN));
    GDI::cSelectObject brush(dc, ::GetStockObject(WHITE_BRUSH));
    const int mix = ::SetROP2(dc, R2_NOTXORPEN);
    ::Ellipse(dc, centre.x - 5, centre.y - 5, centre.x + 6, centre.y + 6);
    ::SetROP2(dc, mix);
    return true;
}

void cColorPickRectWnd::Press(bool right, int32_t x, int32_t y)
{
    m_rightButton = right;
    ::SetCapture(GetHandle());
    m_pressing = true;
    // The pick runs with m_pressing true; m_dragging is set only after it, ready for the moves
    // that follow.
    Pick(x, y);
    m_pressing = false;
    m_dragging = true;
    m_pressPoint = m_lastPoint = POINT{x, y};
}

void cColorPickRectWnd::Release(bool right)
{
    m_rightButton = right;
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
    // The drag ends even when capture was lost some other way.
    m_dragging = false;
}

void cColorPickRectWnd::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    Press(false, x, y);
}

void cColorPickRectWnd::OnRButtonDown(uint32_t, int32_t x, int32_t y)
{
    Press(true, x, y);
}

void cColorPickRectWnd::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    // A move picks only during a drag with capture held, and only when the point differs from the
    // last one.
    if (!m_dragging || ::GetCapture() != GetHandle() || (x == m_lastPoint.x && y == m_lastPoint.y))
        return;
    m_lastPoint = POINT{x, y};
    Pick(x, y);
}

void cColorPickRectWnd::OnLButtonUp(uint32_t, int32_t, int32_t)
{
    Release(false);
}

void cColorPickRectWnd::OnRButtonUp(uint32_t, int32_t, int32_t)
{
    Release(true);
}
