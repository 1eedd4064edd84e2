/*
 * Replaces the native static's drawing and focus behaviour. Painting goes through the skin, with
 * text flags from StaticStyleToDrawTextFlags and a non-client edge when HasStaticEdge holds for
 * the current styles. A focused static passes the focus to its next sibling unless TakeFocus has
 * set m_keepFocus around its own SetFocus call. With SS_NOTIFY a left press becomes a command to
 * the parent's object.
 */
#include "window/Static_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/StaticRules.h"

namespace Window
{

LRESULT cStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(GetHandle(), message, wParam, lParam);
}

LRESULT cStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // The base stores the text first, so the repaint reads the new one.
        const LRESULT result = cWindow::WindowProc(message, wParam, lParam);
        Invalidate(true);
        return result;
    }
    return cWindow::WindowProc(message, wParam, lParam);
}

uint32_t cStatic::GetTextFlags() const
{
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE));
    return StaticStyleToDrawTextFlags(style, verticalPlacement);
}

bool cStatic::HasStaticEdge() const
{
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE));
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE));
    // WS_CAPTION is two bits, one of them WS_BORDER, so only a full caption excludes the edge
    // while WS_BORDER alone still qualifies.
    return (style & WS_CHILD) != 0 && (style & WS_CAPTION) != WS_CAPTION && (exStyle & WS_EX_CLIENTEDGE) != 0 &&
           ((style & WS_BORDER) != 0 || (style & SS_SUNKEN) != 0);
}

void cStatic::OnNcPaint(HRGN region)
{
    if (!HasStaticEdge()) {
        cWindow::OnNcPaint(region);
        return;
    }
    PaintNonClient(region, false);
}

void cStatic::RenderNonClient(GDI::cDC& dc)
{
    if (!HasStaticEdge() || GetSkin() == nullptr) {
        cWindow::RenderNonClient(dc);
        return;
    }
    RECT bounds;
    if (!::GetWindowRect(GetHandle(), &bounds))
        return;
    const Skin::cSkin& skin = *GetSkin();
    using Colors = Skin::cColorSet;
    // The window rectangle is moved to (0, 0), the origin of the window's own drawing.
    const cRect outer(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
    const cRect inner(outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
    const bool border = (::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & WS_BORDER) != 0;
    dc.DrawBevelFrame(outer, skin.Color(Colors::Shadow), skin.Color(Colors::Midlight));
    dc.FrameRect(inner, skin.Color(Colors::Face));
    // The second bevel's second colour is Shadow with WS_BORDER and Light without it.
    dc.DrawBevelFrame(outer, skin.Color(Colors::Shadow), skin.Color(border ? Colors::Shadow : Colors::Light));
}

bool cStatic::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

bool cStatic::OnPaint()
{
    PaintRendered();
    return true;
}

bool cStatic::RenderClient(GDI::cPictureDC& target)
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
    // The text, enabled state, flags, font and picture are read afresh on every paint.
    GetSkin()->DrawStatic(target, ToRect(client), style,
                          ::IsWindowEnabled(window) != FALSE, text, GetTextFlags(), GetFont(), nullptr, &picture);
    return true;
}

void cStatic::OnSetFocus(cWindow*)
{
    if (m_keepFocus)
        return;
    HWND window = GetHandle();
    // The next window in the sibling order takes the focus; a static without a parent or without a
    // next sibling keeps it.
    HWND next = ::GetWindow(window, GW_HWNDNEXT);
    if (::GetParent(window) != nullptr && next != nullptr)
        ::SetFocus(next);
}

LRESULT cStatic::OnGetDlgCode(int32_t, MSG*)
{
    return DLGC_STATIC;
}

void cStatic::TakeFocus()
{
    // SetFocus sends WM_SETFOCUS before it returns, so the flag is seen by OnSetFocus and cleared
    // right after.
    m_keepFocus = true;
    ::SetFocus(GetHandle());
    m_keepFocus = false;
}

void cStatic::OnEnable(bool enable)
{
    cWindow::OnEnable(enable);
    // Repaints at once so the disabled or enabled look shows without waiting.
    Invalidate(true);
    ::UpdateWindow(GetHandle());
}

void cStatic::OnLButtonDown(uint32_t, int32_t, int32_t)
{
    // Without SS_NOTIFY the press is ignored, and the base is not called either.
    if ((::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & SS_NOTIFY) == 0)
        return;
    if (cWindow* parent = GetParentObject())
        parent->SendCommand(0, this);
}

}  // namespace Window
