/*
 * A skinned scroll bar whose whole state is the SCROLLINFO in m_info: the SBM_ messages read and
 * write it, the skin paints from it and the mouse handlers change it. A button-down hit-tests the
 * part through the skin's geometry. On the thumb it starts a drag, and each change of position
 * during the drag moves nPos and nTrackPos together and sends SB_THUMBTRACK. On an arrow or page
 * area it sends that part's code at once and starts a 500 ms delay timer, which hands over to a
 * 100 ms repeat timer. Button-up sends SB_THUMBPOSITION after a thumb drag, then SB_ENDSCROLL, and
 * stops both timers. m_part is the hot part while the mouse is up and the pressed part while it is
 * down, so the move and leave handlers check capture and m_drag before changing it.
 */
#include "window/ScrollBar_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/ScrollBarParts_win.h"
#include "skin/Skin_win.h"
#include "window/ScrollRules.h"

namespace Window
{

// The drag tracker is bound to this window, and cbSize is set once so that m_info is a well-formed
// SCROLLINFO.
cScrollBar::cScrollBar() : m_drag(this)
{
    m_info.cbSize = sizeof(SCROLLINFO);
}

bool cScrollBar::Create(uint32_t style, const cRect& rect, cWindow* parent, int32_t id)
{
    return cWindow::Create(0, nullptr, style, rect.left, rect.top, rect.right, rect.bottom, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr);
}

// Null when no target is set, even though Notify then falls back to the parent's object.
HWND cScrollBar::GetScrollTarget() const
{
    return m_target != nullptr ? m_target->GetHandle() : nullptr;
}

bool cScrollBar::IsVertical() const
{
    return (::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & SBS_VERT) != 0;
}

bool cScrollBar::IsSizeBox() const
{
    return (::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

void cScrollBar::CalcParts(cRect parts[], bool tracking) const
{
    Skin::CalcScrollBarParts(parts, GetClientRect(), m_info, tracking,
                             IsVertical());
}

// A size box reports the whole track, so no click lands on an arrow or the thumb. Otherwise the
// parts come from the skin's geometry, with the thumb at nTrackPos only while it is being dragged,
// so the hit test follows where the thumb is drawn.
int32_t cScrollBar::HitTest(int32_t x, int32_t y) const
{
    if (IsSizeBox())
        return Skin::ScrollTrack;
    cRect parts[Skin::ScrollPartCount];
    CalcParts(parts, m_drag.active && m_part == Skin::ScrollThumb);
    return ScrollBarHitTest(parts, false, x, y);
}

// Nothing is sent when there is neither a target nor a parent object, or when its window is gone.
// Code and position keep only their low 16 bits each: code 5 with position 70000 gives wParam 5 |
// (4464 << 16).
void cScrollBar::Notify(int32_t code, int32_t position)
{
    cWindow* target = m_target != nullptr ? m_target : GetParentObject();
    if (target == nullptr || target->GetHandle() == nullptr)
        return;
    const WPARAM wParam = (static_cast<uint32_t>(code) & 0xFFFFu) | ((static_cast<uint32_t>(position) & 0xFFFFu) << 16);
    ::SendMessageW(target->GetHandle(), IsVertical() ? WM_VSCROLL : WM_HSCROLL, wParam,
                   reinterpret_cast<LPARAM>(GetHandle()));
}

// Arrows and page areas report the current nPos, and the thumb reports nTrackPos as its final
// place. The track, the whole bar and any other value send nothing.
void cScrollBar::SendScrollCode(int32_t part)
{
    switch (part) {
    case Skin::ScrollFirstArrow:
        Notify(SB_LINEUP, m_info.nPos);
        break;
    case Skin::ScrollPageBefore:
        Notify(SB_PAGEUP, m_info.nPos);
        break;
    case Skin::ScrollThumb:
        Notify(SB_THUMBPOSITION, m_info.nTrackPos);
        break;
    case Skin::ScrollPageAfter:
        Notify(SB_PAGEDOWN, m_info.nPos);
        break;
    case Skin::ScrollSecondArrow:
        Notify(SB_LINEDOWN, m_info.nPos);
        break;
    default:
        break;
    }
}

LRESULT cScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The position is clamped so that a page still fits, and nTrackPos follows so that the thumb
    // is not drawn at a stale track position. The previous position is returned, and the bar
    // invalidates whatever lParam holds.
    case SBM_SETPOS: {
        const int32_t old = m_info.nPos;
        m_info.nPos = SetPosPosition(Skin::ScrollValuesOf(m_info), static_cast<int32_t>(wParam));
        m_info.nTrackPos = m_info.nPos;
        Invalidate(false);
        return old;
    }
    case SBM_GETPOS:
        return m_info.nPos;
    // The new range is stored and the old position is clamped into it. Only the redraw variant
    // invalidates, and both variants still go on to the base procedure, whose result is returned.
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        m_info.nMin = static_cast<int32_t>(wParam);
        m_info.nMax = static_cast<int32_t>(lParam);
        m_info.nPos = SetPosPosition(Skin::ScrollValuesOf(m_info), m_info.nPos);
        if (message == SBM_SETRANGEREDRAW)
            Invalidate(false);
        return cWindow::WindowProc(message, wParam, lParam);
    // Either out pointer may be null; the return value is the position, not a status.
    case SBM_GETRANGE:
        if (wParam != 0)
            *reinterpret_cast<INT*>(wParam) = m_info.nMin;
        if (lParam != 0)
            *reinterpret_cast<INT*>(lParam) = m_info.nMax;
        return m_info.nPos;
    // Arrow disabling is not kept.
    case SBM_ENABLE_ARROWS:
        return 0;
    // Only fields flagged in fMask that actually differ are copied. Unlike SBM_SETPOS, nothing is
    // clamped here and nTrackPos stays as it was, which is why the button-down handler resyncs it.
    // wParam is the redraw flag, and the previous position is returned, also for a null info.
    case SBM_SETSCROLLINFO: {
        const int32_t old = m_info.nPos;
        const SCROLLINFO* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (info == nullptr)
            return old;
        bool changed = false;
        if ((info->fMask & SIF_PAGE) != 0 && info->nPage != m_info.nPage) {
            m_info.nPage = info->nPage;
            changed = true;
        }
        if ((info->fMask & SIF_POS) != 0 && info->nPos != m_info.nPos) {
            m_info.nPos = info->nPos;
            changed = true;
        }
        if ((info->fMask & SIF_RANGE) != 0 && (info->nMin != m_info.nMin || info->nMax != m_info.nMax)) {
            m_info.nMin = info->nMin;
            m_info.nMax = info->nMax;
            changed = true;
        }
        if (wParam != 0 && changed)
            Invalidate(true);
        return old;
    }
    // Fills only the requested fields, and returns FALSE for a null info or a mask that asks for
    // none of them.
    case SBM_GETSCROLLINFO: {
        SCROLLINFO* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info == nullptr)
            return FALSE;
        if ((info->fMask & SIF_RANGE) != 0) {
            info->nMin = m_info.nMin;
            info->nMax = m_info.nMax;
        }
        if ((info->fMask & SIF_PAGE) != 0)
            info->nPage = m_info.nPage;
        if ((info->fMask & SIF_POS) != 0)
            info->nPos = m_info.nPos;
        if ((info->fMask & SIF_TRACKPOS) != 0)
            info->nTrackPos = m_info.nTrackPos;
        return (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)) != 0 ? TRUE : FALSE;
    }
    default:
        return cWindow::WindowProc(message, wParam, lParam);
    }
}

bool cScrollBar::OnEraseBkgnd(GDI::cDC&)
{
    return true;  // the paint covers the whole client area
}

bool cScrollBar::OnPaint()
{
    PaintRendered();
    return true;
}

// Returns false without a skin and leaves the target untouched. The style is read live, so
// SBS_VERT changes show on the next paint. The drag flag goes along with m_part so the skin can
// tell a pressed part from a hot one.
bool cScrollBar::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return false;
    const uint32_t style = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE));
    skin->DrawScrollBarControl(target, GetClientRect(), style, m_info,
                               m_drag.active, m_part);
    return true;
}

// The standard arrow, whatever the hit code, and the message is reported as handled.
bool cScrollBar::OnSetCursor(cWindow*, int32_t, int32_t)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

void cScrollBar::OnMouseLeave()
{
    // Leave tracking ends when WM_MOUSELEAVE arrives, so the next move outside a press must
    // request it again.
    m_trackingLeave = false;
    // While the button is down the part is the pressed one, which the repeat and the thumb drag
    // still need; only the hot part goes.
    if (m_drag.active || m_part == 0)
        return;
    m_part = 0;
    Invalidate(false);
}

// Without capture, a move only updates the hot part and asks once for leave tracking.
void cScrollBar::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    if (::GetCapture() != GetHandle()) {
        const int32_t part = HitTest(x, y);
        if (part != m_part) {
            m_part = part;
            Invalidate(false);
        }
        if (!m_trackingLeave)
            m_trackingLeave = TrackMouseLeave();
        return;
    }
    // The grab offset keeps the thumb fixed relative to the cursor, and offset is the thumb's new
    // leading edge from the track start. For example, a thumb at left 40 clicked at x 50 gives
    // m_grabX -10; a move to x 80 with track.left 16 then gives offset 54. The thumb is repainted
    // at once, before SB_THUMBTRACK goes out.
    if (m_drag.active && m_part == Skin::ScrollThumb) {
        cRect parts[Skin::ScrollPartCount];
        CalcParts(parts, true);
        const bool vertical = IsVertical();
        const cRect& track = parts[Skin::ScrollTrack];
        const cRect& thumb = parts[Skin::ScrollThumb];
        const int64_t offset = vertical ? int64_t(m_grabY) + y - track.top : int64_t(m_grabX) + x - track.left;
        int32_t position = m_info.nTrackPos;
        if (ThumbDragPosition(Skin::ScrollValuesOf(m_info), static_cast<int32_t>(offset),
                              vertical ? track.GetHeight() : track.GetWidth(),
                              vertical ? thumb.GetHeight() : thumb.GetWidth(), &position) &&
            position != m_info.nTrackPos) {
            m_info.nPos = position;
            m_info.nTrackPos = position;
            Invalidate(false);
            ::UpdateWindow(GetHandle());
            Notify(SB_THUMBTRACK, m_info.nTrackPos);
        }
    }
    // The tracker sees every captured move, whether the thumb is pressed or not.
    if (m_drag.active)
        m_drag.Move(x, y);
}

// m_part becomes the pressed part even on the whole bar or the track, where no press begins, so
// the next button-up finds no capture and sends nothing.
void cScrollBar::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    const int32_t part = HitTest(x, y);
    m_part = part;
    if (part == Skin::ScrollWhole || part == Skin::ScrollTrack)
        return;
    if (part == Skin::ScrollThumb) {
        cRect parts[Skin::ScrollPartCount];
        CalcParts(parts, false);
        // Grab offsets are taken against the thumb at nPos (tracking false), which matches the
        // nTrackPos reset just below.
        m_grabX = static_cast<int32_t>(int64_t(parts[Skin::ScrollThumb].left) - x);
        m_grabY = static_cast<int32_t>(int64_t(parts[Skin::ScrollThumb].top) - y);
        m_info.nTrackPos = m_info.nPos;
        m_drag.Begin(part, x, y);
        Invalidate(false);
        return;
    }
    // While the button is down the skin places the thumb by the track position; keep it where
    // the position is, as SBM_SETSCROLLINFO leaves the track position behind.
    m_info.nTrackPos = m_info.nPos;
    // One step is sent right away, and the delay timer later hands over to the repeat timer in
    // OnTimer.
    SendScrollCode(part);
    ::SetTimer(GetHandle(), kRepeatDelayTimer, 500, nullptr);
    m_drag.Begin(part, x, y);
    Invalidate(false);
}

// m_part is read before m_drag.End and the notifications. SB_THUMBPOSITION goes only after a thumb
// drag, and SB_ENDSCROLL with nPos follows in every case.
void cScrollBar::OnLButtonUp(uint32_t, int32_t x, int32_t y)
{
    if (::GetCapture() != GetHandle())
        return;
    const int32_t pressed = m_part;
    m_drag.End(x, y);
    if (pressed == Skin::ScrollThumb)
        Notify(SB_THUMBPOSITION, m_info.nTrackPos);
    Notify(SB_ENDSCROLL, m_info.nPos);
    m_part = 0;
    ::KillTimer(GetHandle(), kRepeatDelayTimer);
    ::KillTimer(GetHandle(), kRepeatTimer);
    Invalidate(false);
}

// Each wheel unit moves one position against delta, so +120 moves 120 toward min, clamped. The
// change is painted at once and reported as SB_THUMBPOSITION, and the message counts as handled
// even at an end.
bool cScrollBar::OnMouseWheel(uint32_t, int32_t delta, int32_t, int32_t)
{
    const int32_t position = BarWheelPosition(Skin::ScrollValuesOf(m_info), delta);
    if (position != m_info.nPos) {
        m_info.nPos = position;
        Invalidate(false);
        ::UpdateWindow(GetHandle());
        Notify(SB_THUMBPOSITION, position);
    }
    return true;
}

bool cScrollBar::OnTimer(UINT_PTR id, LPARAM procedure)
{
    if (id != kRepeatDelayTimer && id != kRepeatTimer)
        return cWindow::OnTimer(id, procedure);
    if (::GetCapture() != GetHandle()) {
        // The press ended without its button-up here (another window took the mouse): stop
        // repeating rather than scroll whenever the cursor passes over the part again.
        ::KillTimer(GetHandle(), kRepeatDelayTimer);
        ::KillTimer(GetHandle(), kRepeatTimer);
        // The drag is dropped by clearing its flag directly, together with the pressed part.
        if (m_drag.active) {
            m_drag.active = false;
            m_part = 0;
            Invalidate(false);
        }
        return true;
    }
    // The first tick of the delay timer swaps it for the repeat timer and still scrolls once.
    if (id == kRepeatDelayTimer) {
        ::KillTimer(GetHandle(), kRepeatDelayTimer);
        ::SetTimer(GetHandle(), kRepeatTimer, 100, nullptr);
    }
    // HitTest uses the current geometry, so repeating pauses while the cursor is off the pressed
    // part and resumes when it comes back. A page area stops repeating once it no longer lies
    // under the cursor.
    POINT cursor{};
    GetCursorPosClient(&cursor);
    if (m_part != 0 && HitTest(cursor.x, cursor.y) == m_part)
        SendScrollCode(m_part);
    return true;
}

// Focus moves to the parent only if the parent has a toolkit object, and this happens before the
// normal press handling.
void cDefaultScrollBar::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    if (focusParentOnClick) {
        HWND parent = ::GetParent(GetHandle());
        if (parent != nullptr && FromHandle(parent) != nullptr)
            ::SetFocus(parent);
    }
    cScrollBar::OnLButtonDown(keys, x, y);
}

}  // namespace Window
