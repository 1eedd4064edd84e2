#pragma once
// The toolkit's scroll bar (Windows builds only): a child window that keeps its state in a
// SCROLLINFO, answers the standard scroll-bar messages itself, paints through the skin and reports
// the user's actions as WM_HSCROLL or WM_VSCROLL, sent to its target window (or, without one, to
// its parent's object). The part geometry is the skin's, the same that draws the bar.
//
// cDefaultScrollBar is the bar a scroll window creates for itself; a click on it gives the
// keyboard focus to the parent first.

#include "base/Rect.h"
#include "window/DragTracker_win.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cScrollBar : public cWindow
{
public:
    // Auto-repeat of a held arrow or page area: the first repeat after 500 ms, then every 100 ms.
    static constexpr UINT_PTR kRepeatDelayTimer = 100;
    static constexpr UINT_PTR kRepeatTimer = 101;

    cScrollBar();

    // A child window (no extended style, no text); SBS_VERT makes it vertical, SBS_SIZEBOX or
    // SBS_SIZEGRIP a size box that ignores clicks.
    bool Create(uint32_t style, const cRect& rect, cWindow* parent, int32_t id);

    // The window notifications go to; null sends them to the parent's object.
    void SetTarget(cWindow* target) { m_target = target; }
    cWindow* GetTarget() const { return m_target; }
    HWND GetScrollTarget() const override;

    const SCROLLINFO& GetInfo() const { return m_info; }
    bool IsVertical() const;
    bool IsSizeBox() const;
    // The hot part while idle, the pressed part while the button is down (a ScrollBarPart).
    int32_t GetPart() const { return m_part; }
    bool IsDragging() const { return m_drag.active; }
    // The part under a client point.
    int32_t HitTest(int32_t x, int32_t y) const;
    // The scroll code of a part, sent to the target: arrows and page areas, and the thumb's
    // position; other parts send nothing.
    void SendScrollCode(int32_t part);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;

    // A click gives the keyboard focus to the parent window first (cDefaultScrollBar only); a
    // scroll window sets it from its own setting when it creates the bar.
    bool focusParentOnClick = true;

protected:
    // Sends WM_HSCROLL or WM_VSCROLL with code | (position << 16) and this bar as lParam.
    void Notify(int32_t code, int32_t position);
    // The part rectangles of the client area; tracking places the thumb at the track position.
    void CalcParts(cRect parts[], bool tracking) const;

    SCROLLINFO m_info{};
    cWindow* m_target = nullptr;
    int32_t m_part = 0;
    cDragTracker m_drag;
    bool m_trackingLeave = false;
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
};

class cDefaultScrollBar : public cScrollBar
{
public:
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
};

}  // namespace Window
