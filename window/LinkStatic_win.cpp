/*
 * Implements a hyperlink static over cStatic. The skin draws it, and the text's rectangle,
 * measured in the skin's Normal font, decides where the hand cursor shows and where a press
 * counts. Mouse capture pairs a press with its release. Open sends the URL to the opener or, with
 * no URL and SS_NOTIFY set, a command to the parent. Focus changes repaint because DrawLink is
 * told whether the window has focus.
 */
#include "window/LinkStatic_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"
#include "window/UrlOpener_win.h"

namespace Window
{

void cLinkStatic::OnAttach(uint32_t style)
{
    HWND window = GetHandle();
    const uint32_t have = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    const uint32_t want = have | SS_NOTIFY | style;
    // The style is written only when bits are missing, so an attach that adds nothing leaves the
    // window alone.
    if (want != have)
        ::SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(want)));
}

bool cLinkStatic::GetTextRect(cRect& rect)
{
    HWND window = GetHandle();
    RECT client;
    // Without a skin there is no font to measure with, so IsOnText is false everywhere.
    if (GetSkin() == nullptr || !::GetClientRect(window, &client))
        return false;
    GDI::cWindowDC dc(window);
    if (dc.GetHandle() == nullptr)
        return false;
    Container::cWideString text;
    GetText(text);
    // The Normal font is selected for the lifetime of font so that the measured rectangle matches
    // what DrawLink paints.
    GDI::cSelectObject font(dc.GetHandle(), GetSkin()->GetNormalFont());
    dc.CalcTextRect(rect, text, ToRect(client), GetTextFlags());
    return true;
}

bool cLinkStatic::IsOnText(int32_t x, int32_t y)
{
    cRect rect;
    return GetTextRect(rect) && rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

void cLinkStatic::Open()
{
    if (!url.IsEmpty()) {
        OpenUrl(url);  // the shell reports failures itself, if at all
        return;
    }
    // Without a URL, the parent is told only while SS_NOTIFY is in the style.
    if ((::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & SS_NOTIFY) == 0)
        return;
    if (cWindow* parent = GetParentObject())
        parent->SendCommand(0, this);
}

bool cLinkStatic::OnSetCursor(cWindow*, int32_t hit, int32_t)
{
    // Outside the client area the default cursor handling applies.
    if (hit != HTCLIENT)
        return false;
    POINT point;
    GetCursorPosClient(&point);
    const bool onText = IsOnText(point.x, point.y);
    ::SetCursor(::LoadCursorW(nullptr, onText ? IDC_HAND : IDC_ARROW));
    return true;
}

void cLinkStatic::OnSetFocus(cWindow* previous)
{
    cStatic::OnSetFocus(previous);
    Invalidate(false);
}

void cLinkStatic::OnKillFocus(cWindow* next)
{
    cWindow::OnKillFocus(next);
    Invalidate(false);
}

void cLinkStatic::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key == VK_SPACE)
        Open();
    else
        cStatic::OnKeyDown(key, repeat, flags);
}

void cLinkStatic::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    // While a press holds the capture, moves are not passed on to the static.
    if (::GetCapture() != GetHandle())
        cStatic::OnMouseMove(keys, x, y);
}

void cLinkStatic::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    // A press beside the text neither captures nor opens anything.
    if (IsOnText(x, y))
        ::SetCapture(GetHandle());
}

void cLinkStatic::OnLButtonUp(uint32_t, int32_t x, int32_t y)
{
    // A release that has no matching capture, such as after a press off the text, is ignored.
    if (::GetCapture() != GetHandle())
        return;
    ::ReleaseCapture();
    // The link opens only when both press and release fall on the text, so dragging off cancels
    // it.
    if (IsOnText(x, y))
        Open();
}

bool cLinkStatic::RenderClient(GDI::cPictureDC& target)
{
    if (GetSkin() == nullptr)
        return false;
    HWND window = GetHandle();
    RECT client;
    if (!::GetClientRect(window, &client))
        return false;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(window, GWL_STYLE));
    Container::cWideString text;
    GetText(text);
    // Style, enabled state and focus are read fresh on each paint.
    GetSkin()->DrawLink(target, ToRect(client), style,
                        ::IsWindowEnabled(window) != FALSE, ::GetFocus() == window, text, GetTextFlags());
    return true;
}

}  // namespace Window
