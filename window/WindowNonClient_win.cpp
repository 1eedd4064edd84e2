// The skinned non-client area of a window: its frame, caption and standard scroll bars painted
// through the skin, and the non-client mouse messages handed to the default procedure.
#include "window/Window_win.h"
#include "window/Window_p.h"

#include "painter/DC_win.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/NonClientLayout.h"

namespace Window
{

// ---- Non-client area.

LRESULT cWindow::OnNcCalcSize(bool valid, LPARAM params)
{
    // Hands the size computation to the default procedure unchanged, so the client rectangle is
    // the one the system lays out.
    return DefWindowProc(WM_NCCALCSIZE, valid ? TRUE : FALSE, params);
}

bool cWindow::HasSkinnedNonClient() const
{
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    // A child's "menu" is its id: only a top-level window can have a menu bar.
    const bool hasMenu = (style & WS_CHILD) == 0 && ::GetMenu(m_hWnd) != nullptr;
    // The style bits and the menu decide whether the skin draws the frame. When it does not,
    // OnNcPaint leaves painting to the system.
    return HasSkinnedFrame(style, exStyle, hasMenu);
}

void cWindow::OnNcPaint(HRGN region)
{
    // Windows the skin does not frame are painted by the default procedure. The others are painted
    // in full, with the client area left inside the clip.
    if (!HasSkinnedNonClient()) {
        DefWindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
        return;
    }
    PaintNonClient(region, false);
}

// Gets a window DC clipped to the update region, can exclude the client rectangle, then draws
// through RenderNonClient. Does nothing for an unbound window or when no DC can be had.
void cWindow::PaintNonClient(HRGN region, bool excludeClient)
{
    if (m_hWnd == nullptr)
        return;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    DWORD flags = DCX_WINDOW | DCX_PARENTCLIP;
    if ((style & WS_CLIPSIBLINGS) != 0)
        flags |= DCX_CLIPSIBLINGS;
    // A region of 1 or null means the whole frame needs painting, so no clip region is built.
    const bool whole = region == reinterpret_cast<HRGN>(1) || region == nullptr;
    // GetDCEx owns a region it intersects with: hand it a copy, the system keeps the original.
    HRGN clip = nullptr;
    if (!whole) {
        clip = ::CreateRectRgn(0, 0, 0, 0);
        // If the copy cannot be made, the region is dropped and the whole frame is painted.
        if (clip != nullptr && ::CombineRgn(clip, region, nullptr, RGN_COPY) != ERROR)
            flags |= DCX_INTERSECTRGN;
        else if (clip != nullptr) {
            ::DeleteObject(clip);
            clip = nullptr;
        }
    }
    // With DCX_WINDOW the DC's origin is the window's top-left corner. That is why the client
    // rectangle below is shifted by the window rectangle.
    GDI::cClientDC dc(m_hWnd, clip, flags);
    if (dc.GetHandle() == nullptr)
        return;
    if (excludeClient) {
        // The client rectangle is mapped to the screen and then made relative to the window.
        // Example: a window at 100,100 whose client starts at screen 104,124 excludes from 4,24.
        RECT windowRect, client;
        ::GetWindowRect(m_hWnd, &windowRect);
        ::GetClientRect(m_hWnd, &client);
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ::ExcludeClipRect(dc.GetHandle(), client.left - windowRect.left, client.top - windowRect.top,
                          client.right - windowRect.left, client.bottom - windowRect.top);
    }
    RenderNonClient(dc);
}

// Lays out the frame parts from the window size, the styles and the system bar sizes. It then
// draws the edge kind, the modal frame and static edge when present, each bar whose style bit is
// set, and the corner. It needs both a bound window and a skin.
void cWindow::RenderNonClient(GDI::cDC& dc)
{
    if (m_hWnd == nullptr || m_skin == nullptr)
        return;
    const bool focused = ::GetFocus() == m_hWnd;
    RECT windowRect;
    if (!::GetWindowRect(m_hWnd, &windowRect))
        return;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    const int32_t verticalBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int32_t horizontalBarHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    const cNonClientLayout layout =
        LayOutNonClient(windowRect.right - windowRect.left, windowRect.bottom - windowRect.top, style, exStyle,
                        verticalBarWidth, horizontalBarHeight);
    Skin::cSkin& skin = *m_skin;
    using Colors = Skin::cColorSet;

    switch (layout.edge) {
    case cFrameEdge::ClientEdge:
        skin.DrawClientEdge(dc, layout.window, focused);
        break;
    case cFrameEdge::WindowEdge: {
        const cRect& outer = layout.window;
        // The window edge is two bevels: an outer midlight and shadow one, and an inner light and
        // dark-shadow one a pixel inside it.
        dc.DrawBevelFrame(outer, skin.Color(Colors::Midlight), skin.Color(Colors::Shadow));
        const cRect inner(outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
        dc.DrawBevelFrame(inner, skin.Color(Colors::Light), skin.Color(Colors::DarkShadow));
        break;
    }
    case cFrameEdge::Border:
        skin.DrawBorder(dc, layout.window, focused);
        break;
    case cFrameEdge::None:
        break;
    }
    if (layout.modalFrame)
        dc.DrawBevelFrame(layout.modalFrameRect, skin.Color(Colors::Midlight), skin.Color(Colors::Shadow));
    if (layout.staticEdge)
        skin.DrawStaticEdge(dc, layout.staticEdgeRect, focused);

    // Each bar is drawn into a picture of its strip's size, then copied to its place.
    auto drawBar = [&](const cRect& strip, int bar, bool vertical, int32_t activeBar) {
        if (strip.IsEmpty())
            return;
        SCROLLINFO info{};
        info.cbSize = sizeof(SCROLLINFO);
        info.fMask = SIF_ALL;
        // When the bar's info cannot be read, the bar is drawn from zeroed info instead of being
        // skipped.
        if (!::GetScrollInfo(m_hWnd, bar, &info)) {
            info = SCROLLINFO{};
            info.cbSize = sizeof(SCROLLINFO);
        }
        Painter::cPicture picture;
        // A picture that cannot be created leaves the strip unpainted.
        if (!picture.Create32(strip.GetWidth(), strip.GetHeight()))
            return;
        picture.Fill(skin.Color(Colors::Face));
        Painter::cRenderContext context(&picture);
        // The bar is drawn active only when m_activeBar equals the number passed for it: 1 for the
        // vertical bar and 2 for the horizontal. m_activePart goes with it to the skin.
        skin.DrawScrollBar(context, picture.GetRect(), info, vertical, m_activeBar == activeBar, m_activePart);
        dc.DrawPicture(strip.left, strip.top, picture, picture.GetRect());
    };
    if ((style & WS_VSCROLL) != 0)
        drawBar(layout.verticalBar, SB_VERT, true, 1);
    if ((style & WS_HSCROLL) != 0)
        drawBar(layout.horizontalBar, SB_HORZ, false, 2);
    // The corner is filled only when the layout gives it a non-empty rectangle.
    if (!layout.corner.IsEmpty())
        dc.FillRect(layout.corner, skin.Color(Colors::Face));
}

void cWindow::OnNcLButtonDown(int32_t hit, int32_t x, int32_t y)
{
    // Presses over either scroll bar are kept from the default procedure, so the system's own bar
    // handling never starts over the skinned bars. Every other hit code goes to the default
    // procedure.
    if (hit != HTHSCROLL && hit != HTVSCROLL)
        DefWindowProc(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), PackPoint(x, y));
}

void cWindow::OnNcMouseMove(int32_t hit, int32_t x, int32_t y)
{
    // Moves follow the same split: scroll bar hits stop here.
    if (hit != HTHSCROLL && hit != HTVSCROLL)
        DefWindowProc(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PackPoint(x, y));
}

void cWindow::OnNcLButtonUp(int32_t hit, int32_t x, int32_t y)
{
    if (hit != HTHSCROLL && hit != HTVSCROLL)
        DefWindowProc(WM_NCLBUTTONUP, static_cast<WPARAM>(hit), PackPoint(x, y));
}

void cWindow::OnNcLButtonDblClk(int32_t hit, int32_t x, int32_t y)
{
    // Releases and double clicks follow the same rule as presses.
    if (hit != HTHSCROLL && hit != HTVSCROLL)
        DefWindowProc(WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(hit), PackPoint(x, y));
}

}  // namespace Window
