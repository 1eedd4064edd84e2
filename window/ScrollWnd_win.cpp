/*
 * Implements the scrollable view on Windows, with the arithmetic taken from the scroll rules and
 * only window calls and state kept here. Every read or write of a bar goes through BarOf, which
 * picks the attached bar, else an own bar whose window exists, else falls back to the native bar
 * for reads. SetScrollSizes plans the ranges and pushes them through SetScrollInfo, which creates
 * or destroys own bars and the corner box and then calls RecalcLayout to place them. Position
 * changes update the displayed positions and the view mapping that painting and PrepareDC use. Two
 * timers drive smooth scrolling and auto-scroll, and the m_pan fields carry a pan from button down
 * to button up.
 */
#include "window/ScrollWnd_win.h"

#include "base/Narrowing.h"
#include "skin/ScrollBarParts_win.h"
#include "window/Clamp.h"
#include "window/ScrollBar_win.h"
#include "window/ScrollRules.h"

namespace Window
{

namespace
{


}  // namespace

// The three bar objects live as long as the view, so m_own entries are dereferenced without null
// checks elsewhere; their windows come and go in SetScrollInfo.
cScrollWnd::cScrollWnd()
{
    for (auto& bar : m_own)
        bar = std::make_unique<cDefaultScrollBar>();
}

cScrollWnd::~cScrollWnd()
{
    // The own bars are this view's windows: they go with it rather than stay behind unbound.
    for (auto& bar : m_own) {
        // A non-null handle is checked with IsWindow before Destroy, since the child window may
        // already be gone while the object still holds its handle.
        if (bar->GetHandle() != nullptr && ::IsWindow(bar->GetHandle()))
            bar->Destroy();
    }
}

// ---- Bars.

cScrollBar* cScrollWnd::BarOf(int32_t direction) const
{
    // Any nonzero direction counts as vertical, so kCorner (2) also resolves to the vertical bar
    // here; an attached bar always wins over an own bar.
    const int32_t d = direction != 0 ? kVertical : kHorizontal;
    if (m_attached[d] != nullptr)
        return m_attached[d];
    if (m_own[d]->GetHandle() != nullptr)
        return m_own[d].get();
    return nullptr;
}

int32_t cScrollWnd::GetScrollPos(int32_t direction) const
{
    if (cScrollBar* bar = BarOf(direction))
        return static_cast<int32_t>(::SendMessageW(bar->GetHandle(), SBM_GETPOS, 0, 0));
    // Without a toolkit bar the native bar of the window is read, which gives the window's own
    // position even when it shows no bar.
    return ::GetScrollPos(GetHandle(), direction != 0 ? SB_VERT : SB_HORZ);
}

void cScrollWnd::GetScrollRange(int32_t direction, int32_t* minimum, int32_t* maximum) const
{
    // Both stay 0 when there is no toolkit bar and the window lacks the direction's bar style, so
    // callers then see the range 0..0.
    INT low = 0, high = 0;
    if (cScrollBar* bar = BarOf(direction)) {
        ::SendMessageW(bar->GetHandle(), SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    } else {
        const LONG_PTR style = ::GetWindowLongPtrW(GetHandle(), GWL_STYLE);
        if ((style & (direction != 0 ? WS_VSCROLL : WS_HSCROLL)) != 0)
            ::GetScrollRange(GetHandle(), direction != 0 ? SB_VERT : SB_HORZ, &low, &high);
    }
    // Either out-pointer may be null to ask for just one bound.
    if (minimum != nullptr)
        *minimum = low;
    if (maximum != nullptr)
        *maximum = high;
}

bool cScrollWnd::GetScrollInfo(int32_t direction, SCROLLINFO* info) const
{
    if (info == nullptr)
        return false;
    if (cScrollBar* bar = BarOf(direction))
        return ::SendMessageW(bar->GetHandle(), SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
    // Only the native path sets cbSize here; a toolkit bar receives the caller's structure as it
    // is, with its fMask.
    info->cbSize = sizeof(SCROLLINFO);
    const LONG_PTR style = ::GetWindowLongPtrW(GetHandle(), GWL_STYLE);
    if ((style & (direction != 0 ? WS_VSCROLL : WS_HSCROLL)) != 0 &&
        ::GetScrollInfo(GetHandle(), direction != 0 ? SB_VERT : SB_HORZ, info))
        return true;
    // No native bar: nothing to scroll (some systems report a default range for a window
    // without the bar style).
    info->nMin = info->nMax = info->nPos = info->nTrackPos = 0;
    // A false result still leaves the structure zeroed, so callers that ignore it read an empty
    // range at position 0.
    info->nPage = 0;
    return false;
}

namespace
{

// All parts are requested and the result is ignored: without any bar the values come back as
// zeros, which IsEmptyRange treats as nothing to scroll.
Skin::cScrollValues ReadValues(const cScrollWnd& view, int32_t direction)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    view.GetScrollInfo(direction, &info);
    return Skin::ScrollValuesOf(info);
}

}  // namespace

bool cScrollWnd::SetScrollInfo(int32_t direction, const SCROLLINFO& info)
{
    const int32_t d = direction != 0 ? kVertical : kHorizontal;
    SCROLLINFO current{};
    current.cbSize = sizeof(SCROLLINFO);
    current.fMask = SIF_ALL;
    GetScrollInfo(d, &current);
    const UINT mask = info.fMask;
    // Only the parts named in the mask are compared; an unchanged call returns before any bar,
    // layout, mapping or redraw work happens.
    const bool same = ((mask & SIF_RANGE) == 0 || (current.nMin == info.nMin && current.nMax == info.nMax)) &&
                      ((mask & SIF_PAGE) == 0 || current.nPage == info.nPage) &&
                      ((mask & SIF_POS) == 0 || current.nPos == info.nPos) &&
                      ((mask & SIF_TRACKPOS) == 0 || current.nTrackPos == info.nTrackPos);
    if (same)
        return true;

    // Own bars are managed only for a direction without an attached bar; an attached bar is sized
    // by whoever owns it.
    if (m_attached[d] == nullptr) {
        // The values the bar will hold: the masked parts replace the current ones.
        const int64_t low = (mask & SIF_RANGE) != 0 ? info.nMin : current.nMin;
        const int64_t high = (mask & SIF_RANGE) != 0 ? info.nMax : current.nMax;
        const int64_t page = (mask & SIF_PAGE) != 0 ? info.nPage : current.nPage;
        cDefaultScrollBar& own = *m_own[d];
        // A bar is needed while the page is smaller than the span, computed in 64 bits so that max
        // - min never wraps. Example: min 0, max 500, page 100 gives 100 < 500 and the bar is
        // created; page 600 removes it.
        if (page < high - low) {
            RECT client{};
            ::GetClientRect(GetHandle(), &client);
            const int32_t h = ::GetSystemMetrics(SM_CYHSCROLL), w = ::GetSystemMetrics(SM_CXVSCROLL);
            // A first placement along the bottom or right edge; RecalcLayout moves it afterwards
            // to its final size.
            const cRect strip = d == kHorizontal ? cRect(0, client.bottom - h, client.right, client.bottom)
                                                 : cRect(client.right - w, 0, client.right, client.bottom);
            if (own.GetHandle() == nullptr) {
                // The focus flag and the target must be set before Create so that the new window's
                // first clicks already reach this view.
                own.focusParentOnClick = focusOnBarClick;
                own.SetTarget(this);
                own.Create(WS_CHILD | WS_VISIBLE | (d == kVertical ? SBS_VERT : 0), strip, this, 0);
                own.Invalidate(true);
            }
        } else if (own.GetHandle() != nullptr) {
            own.Destroy();
        }
        // The corner box exists exactly while both own bar windows exist, and is created or
        // removed here after every change to either.
        cDefaultScrollBar& corner = *m_own[kCorner];
        if (m_own[kHorizontal]->GetHandle() != nullptr && m_own[kVertical]->GetHandle() != nullptr) {
            if (corner.GetHandle() == nullptr) {
                RECT client{};
                ::GetClientRect(GetHandle(), &client);
                const int32_t h = ::GetSystemMetrics(SM_CYHSCROLL), w = ::GetSystemMetrics(SM_CXVSCROLL);
                corner.focusParentOnClick = focusOnBarClick;
                corner.SetTarget(this);
                corner.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEBOX,
                              cRect(client.right - w, client.bottom - h, client.right, client.bottom), this, 0);
            }
        } else if (corner.GetHandle() != nullptr) {
            corner.Destroy();
        }
        // Runs after any creation or removal so the bars and the corner box share the edges
        // correctly.
        RecalcLayout();
    }

    // True only when a toolkit bar took the values; a native bar is never written.
    bool took = false;
    if (cScrollBar* bar = BarOf(d)) {
        ::SendMessageW(bar->GetHandle(), SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
        took = true;
    }
    // A position set this way moves the displayed position at once, so it is not animated.
    if ((mask & SIF_POS) != 0)
        (d == kHorizontal ? m_displayedX : m_displayedY) = info.nPos;
    UpdateViewMapping();
    Invalidate(true);
    return took;
}

void cScrollWnd::SetScrollPos(int32_t direction, int32_t position, bool redraw)
{
    const int32_t d = direction != 0 ? kVertical : kHorizontal;
    // The bar is moved only when a toolkit bar exists, but the displayed position below is set in
    // every case.
    if (cScrollBar* bar = BarOf(d))
        ::SendMessageW(bar->GetHandle(), SBM_SETPOS, static_cast<WPARAM>(position), redraw ? TRUE : FALSE);
    (d == kHorizontal ? m_displayedX : m_displayedY) = position;
    // The mapping must follow the displayed position before any repaint, or painting would use the
    // old offset.
    UpdateViewMapping();
    if (redraw) {
        Invalidate(true);
        ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

void cScrollWnd::SetScrollPosSmooth(int32_t direction, int32_t position)
{
    const int32_t d = direction != 0 ? kVertical : kHorizontal;
    if (cScrollBar* bar = BarOf(d))
        ::SendMessageW(bar->GetHandle(), SBM_SETPOS, static_cast<WPARAM>(position), TRUE);
    // Only the bar moves here; the displayed position is left behind and SmoothScrollStep brings
    // it over on each 10 ms tick.
    if (position != (d == kHorizontal ? m_displayedX : m_displayedY))
        ::SetTimer(GetHandle(), kSmoothScrollTimer, 10, nullptr);
}

void cScrollWnd::SmoothScrollStep()
{
    // Targets are re-read each tick, so a bar moved mid-animation simply becomes the new target.
    const int32_t targetX = GetScrollPos(kHorizontal), targetY = GetScrollPos(kVertical);
    m_displayedX = SmoothScrollNext(targetX, m_displayedX);
    m_displayedY = SmoothScrollNext(targetY, m_displayedY);
    // Example: target 100 from displayed 0 runs 50, 75, 87, 93, 96, 98, 100, and the timer stops
    // once both directions have arrived.
    if (m_displayedX == targetX && m_displayedY == targetY)
        ::KillTimer(GetHandle(), kSmoothScrollTimer);
    UpdateViewMapping();
    Invalidate(true);
}

// ---- Content.

void cScrollWnd::SetScrollSizes(int32_t logicalLeft, int32_t logicalTop, int32_t logicalRight,
                                int32_t logicalBottom, int32_t documentLeft, int32_t documentTop,
                                int32_t documentRight, int32_t documentBottom, int32_t lineX, int32_t lineY)
{
    // A nested call, for instance from a handler run while bars are created or moved, is dropped
    // rather than deferred.
    if (m_inSetScrollSizes)
        return;
    m_inSetScrollSizes = true;
    cRect client;
    GetClientArea(&client);
    // The old positions are read before anything changes so that the plan can clamp them into the
    // new ranges.
    const int32_t oldX = GetScrollPos(kHorizontal), oldY = GetScrollPos(kVertical);
    m_logical = cRect(logicalLeft, logicalTop, logicalRight, logicalBottom);
    m_document = cRect(documentLeft, documentTop, documentRight, documentBottom);
    m_lineX = lineX;
    m_lineY = lineY;
    // The system bar metrics are the same sizes that RecalcLayout and GetViewRect use, so the
    // plan's view matches the later layout.
    const cScrollSizes sizes = PlanScrollSizes(client, m_document, oldX, oldY, ::GetSystemMetrics(SM_CYHSCROLL),
                                               ::GetSystemMetrics(SM_CXVSCROLL));
    // Horizontal goes first; the corner box check inside the vertical call then sees both bars'
    // final state.
    for (int32_t d : {kHorizontal, kVertical}) {
        const Skin::cScrollValues& values = d == kHorizontal ? sizes.horizontal : sizes.vertical;
        SCROLLINFO info{};
        info.cbSize = sizeof(SCROLLINFO);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = values.min;
        info.nMax = values.max;
        info.nPage = values.page;
        info.nPos = values.pos;
        SetScrollInfo(d, info);
    }
    UpdateViewMapping();
    RecalcLayout();
    m_inSetScrollSizes = false;
}

// A given bar replaces the own bar of its direction; null only detaches, and no own bar returns
// until a later SetScrollInfo needs one.
void cScrollWnd::SetScrollBars(cScrollBar* horizontal, cScrollBar* vertical)
{
    cScrollBar* given[2] = {horizontal, vertical};
    for (int32_t d : {kHorizontal, kVertical}) {
        if (given[d] != nullptr) {
            if (m_own[d]->GetHandle() != nullptr)
                m_own[d]->Destroy();
            given[d]->SetTarget(this);
        }
        m_attached[d] = given[d];
    }
    // The corner box lives only while both own bars do.
    if ((m_own[kHorizontal]->GetHandle() == nullptr || m_own[kVertical]->GetHandle() == nullptr) &&
        m_own[kCorner]->GetHandle() != nullptr)
        m_own[kCorner]->Destroy();
    // Only the native styles of directions that got a bar are removed; SWP_FRAMECHANGED makes the
    // window recompute its frame so the native bar disappears.
    LONG_PTR style = ::GetWindowLongPtrW(GetHandle(), GWL_STYLE);
    const LONG_PTR removed = (horizontal != nullptr ? WS_HSCROLL : 0) | (vertical != nullptr ? WS_VSCROLL : 0);
    if (GetHandle() != nullptr && (style & removed) != 0) {
        style &= ~removed;
        ::SetWindowLongPtrW(GetHandle(), GWL_STYLE, style);
        ::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- Scrolling.

cPoint cScrollWnd::ScrollTo(int32_t x, int32_t y, bool redraw)
{
    // Example: x = -5 on a range starting at 0 clamps to 0.
    const Skin::cScrollValues h = ReadValues(*this, kHorizontal), v = ReadValues(*this, kVertical);
    const int32_t nx = ScrollToPosition(h, x), ny = ScrollToPosition(v, y);
    // When neither position changes, nothing is set and nothing is redrawn.
    if (nx != h.pos || ny != v.pos) {
        SetScrollPos(kHorizontal, nx, redraw);
        SetScrollPos(kVertical, ny, redraw);
        UpdateViewMapping();
        if (redraw)
            Invalidate(true);
    }
    return cPoint(nx, ny);
}

cPoint cScrollWnd::ScrollToTracked(int32_t x, int32_t y, bool redraw)
{
    const Skin::cScrollValues h = ReadValues(*this, kHorizontal), v = ReadValues(*this, kVertical);
    const int32_t nx = TrackedPosition(h, x), ny = TrackedPosition(v, y);
    if (nx != h.pos || ny != v.pos) {
        // Routed through the scroll handlers as thumb tracks with no sender, so derived overrides
        // see the move and the given position serves as the thumb.
        OnHScroll(SB_THUMBTRACK, nx, nullptr);
        OnVScroll(SB_THUMBTRACK, ny, nullptr);
        UpdateViewMapping();
        if (redraw)
            Invalidate(true);
    }
    return cPoint(nx, ny);
}

void cScrollWnd::ApplyScrollCode(int32_t direction, int32_t code, int32_t position, cWindow* sender)
{
    const Skin::cScrollValues values = ReadValues(*this, direction);
    // With no toolkit bar as sender, dynamic_cast gives null and the message's position is used.
    int32_t thumb = position;
    // A toolkit bar's own values are full 32-bit positions; the message's word is only 16 bits.
    if (cScrollBar* bar = dynamic_cast<cScrollBar*>(sender)) {
        if (code == SB_THUMBPOSITION)
            thumb = bar->GetInfo().nPos;
        else if (code == SB_THUMBTRACK)
            thumb = bar->GetInfo().nTrackPos;
    }
    // The line step of the direction feeds line-up and line-down codes; ignored codes change
    // nothing.
    const cScrollMove move = ScrollCodeMove(code, values, direction == kHorizontal ? m_lineX : m_lineY, thumb);
    if (move.apply == ScrollApply::AtOnce)
        SetScrollPos(direction, move.position, true);
    else if (move.apply == ScrollApply::Smoothly)
        SetScrollPosSmooth(direction, move.position);
}

void cScrollWnd::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    ApplyScrollCode(kHorizontal, code, position, sender);
}

void cScrollWnd::OnVScroll(int32_t code, int32_t position, cWindow* sender)
{
    ApplyScrollCode(kVertical, code, position, sender);
}

bool cScrollWnd::OnMouseWheel(uint32_t keys, int32_t delta, int32_t, int32_t)
{
    // During a pan the wheel is swallowed so it cannot fight the drag.
    if (m_panMode)
        return true;
    // Shift comes from the message keys, Alt from the current modifier state.
    const cWheelScroll wheel = WheelScroll(delta, (keys & MK_SHIFT) != 0, GetModifierKeys().alt,
                                           ReadValues(*this, kHorizontal), ReadValues(*this, kVertical), m_lineX,
                                           m_lineY);
    // The new position is applied as a thumb position with no sender, so ApplyScrollCode takes it
    // as the thumb; the wheel is reported handled even when nothing moves.
    if (wheel.direction == kVertical) {
        OnVScroll(SB_THUMBPOSITION, wheel.position, nullptr);
    } else if (wheel.direction == kHorizontal) {
        OnHScroll(SB_THUMBPOSITION, wheel.position, nullptr);
        Invalidate(true);
    }
    UpdateViewMapping();
    return true;
}

// Killing first restarts the 20 ms period on a repeated call.
void cScrollWnd::StartAutoScroll()
{
    ::KillTimer(GetHandle(), kAutoScrollTimer);
    ::SetTimer(GetHandle(), kAutoScrollTimer, 20, nullptr);
}

void cScrollWnd::AutoScrollStep()
{
    // The timer stops itself once capture is lost, so whoever started it need not stop it.
    if (::GetCapture() != GetHandle()) {
        ::KillTimer(GetHandle(), kAutoScrollTimer);
        return;
    }
    POINT cursor{};
    GetCursorPosClient(&cursor);
    cRect view;
    GetViewRect(&view);
    const Skin::cScrollValues h = ReadValues(*this, kHorizontal), v = ReadValues(*this, kVertical);
    // Sums are taken in 64 bits and saturated, and ScrollTo then clamps into the range. Example:
    // view 0..500 with the cursor 40 below the bottom moves about 10; 5 below moves the minimum 4.
    int64_t x = h.pos, y = v.pos;
    // An axis with an empty range stays put.
    if (!IsEmptyRange(h))
        x += AutoScrollDelta(cursor.x, view.left, view.right);
    if (!IsEmptyRange(v))
        y += AutoScrollDelta(cursor.y, view.top, view.bottom);
    if (x != h.pos || y != v.pos)
        ScrollTo(SaturateToInt32(x), SaturateToInt32(y), true);
}

// ---- Panning.

namespace
{

void SetPanCursor(bool pan)
{
    ::SetCursor(::LoadCursorW(nullptr, pan ? IDC_SIZEALL : IDC_ARROW));
}

}  // namespace

void cScrollWnd::PanTo(int32_t x, int32_t y, int32_t code)
{
    const Skin::cScrollValues h = ReadValues(*this, kHorizontal), v = ReadValues(*this, kVertical);
    if (!IsEmptyRange(h)) {
        // Each move is computed from the position and cursor saved at button down, not from the
        // last step, so rounding never accumulates. Example: start position 100, cursor 30 right
        // of its start, gives 70 when the range allows.
        OnHScroll(code, PanPosition(h, m_panPosX, m_panCursorX, x), nullptr);
        // The attached bar is repainted at once so its thumb keeps up during the drag.
        if (m_attached[kHorizontal] != nullptr)
            ::UpdateWindow(m_attached[kHorizontal]->GetHandle());
    }
    if (!IsEmptyRange(v)) {
        OnVScroll(code, PanPosition(v, m_panPosY, m_panCursorY, y), nullptr);
        if (m_attached[kVertical] != nullptr)
            ::UpdateWindow(m_attached[kVertical]->GetHandle());
    }
}

// The cursor is set for every hit, so any default cursor over the view and its borders is
// replaced.
bool cScrollWnd::OnSetCursor(cWindow*, int32_t, int32_t)
{
    SetPanCursor(m_panMode);
    return true;
}

void cScrollWnd::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key != VK_SPACE) {
        cWindow::OnKeyDown(key, repeat, flags);
        return;
    }
    // Auto-repeated Space key-downs find pan mode already on and do nothing more.
    if (!m_panMode) {
        m_panMode = true;
        SetPanCursor(true);
    }
}

void cScrollWnd::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key != VK_SPACE || !m_panMode) {
        cWindow::OnKeyUp(key, repeat, flags);
        return;
    }
    m_panMode = false;
    SetPanCursor(false);
    // A pan by Space and the left button ends here when the button is already up: the capture
    // it took would otherwise outlive it.
    const bool buttonDown =
        ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0;
    // Capture is released only when no button is down, since a pan still held by a button ends in
    // its button-up handler.
    if (!buttonDown && ::GetCapture() == GetHandle())
        ::ReleaseCapture();
}

// Outside pan mode a left click is ordinary; in pan mode it records the start and captures.
void cScrollWnd::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    if (!m_panMode) {
        cWindow::OnLButtonDown(keys, x, y);
        return;
    }
    m_panCursorX = x;
    m_panCursorY = y;
    m_panPosX = GetScrollPos(kHorizontal);
    m_panPosY = GetScrollPos(kVertical);
    ::SetCapture(GetHandle());
}

// The middle button pans without Space and sets pan mode itself.
void cScrollWnd::OnMButtonDown(uint32_t, int32_t x, int32_t y)
{
    m_panCursorX = x;
    m_panCursorY = y;
    m_panPosX = GetScrollPos(kHorizontal);
    m_panPosY = GetScrollPos(kVertical);
    ::SetCapture(GetHandle());
    m_panMode = true;
    SetPanCursor(true);
}

void cScrollWnd::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    cWindow::OnMouseMove(keys, x, y);
    // Movement pans only while captured, so holding Space without a button moves nothing.
    if (m_panMode && ::GetCapture() == GetHandle())
        PanTo(x, y, SB_THUMBTRACK);
}

void cScrollWnd::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (!m_panMode) {
        cWindow::OnLButtonUp(keys, x, y);
        return;
    }
    m_panMode = false;
    ::ReleaseCapture();
    // The final position is applied as a thumb position after capture is released.
    PanTo(x, y, SB_THUMBPOSITION);
    SetPanCursor(false);
}

void cScrollWnd::OnMButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    // The middle button ends a pan only while this view holds the capture; otherwise it is an
    // ordinary click.
    if (::GetCapture() != GetHandle()) {
        cWindow::OnMButtonUp(keys, x, y);
        return;
    }
    m_panMode = false;
    ::ReleaseCapture();
    PanTo(x, y, SB_THUMBPOSITION);
    SetPanCursor(false);
}

// The two timer ids are handled here; every other id goes to the base.
bool cScrollWnd::OnTimer(UINT_PTR id, LPARAM procedure)
{
    if (id == kAutoScrollTimer) {
        AutoScrollStep();
        return true;
    }
    if (id == kSmoothScrollTimer) {
        SmoothScrollStep();
        return true;
    }
    return cWindow::OnTimer(id, procedure);
}

// ---- Geometry.

void cScrollWnd::GetClientArea(cRect* rect) const
{
    *rect = GetClientRect();
}

void cScrollWnd::GetViewRect(cRect* rect) const
{
    GetClientArea(rect);
    // Only own bars take space; the max keeps an oversized bar from turning the rectangle inside
    // out.
    if (m_own[kHorizontal]->GetHandle() != nullptr)
        rect->bottom =
            SaturateToInt32(std::max<int64_t>(rect->top, int64_t(rect->bottom) - ::GetSystemMetrics(SM_CYHSCROLL)));
    if (m_own[kVertical]->GetHandle() != nullptr)
        rect->right =
            SaturateToInt32(std::max<int64_t>(rect->left, int64_t(rect->right) - ::GetSystemMetrics(SM_CXVSCROLL)));
}

namespace
{

cViewPlacement PlacementOf(const cScrollWnd& view, const cRect& logical, const cRect& document, bool centre)
{
    cViewPlacement placement;
    placement.logical = logical;
    placement.document = document;
    view.GetViewRect(&placement.view);
    // The displayed positions rather than the bar positions are used, so painting follows smooth
    // scrolling.
    placement.displayedX = view.GetDisplayedX();
    placement.displayedY = view.GetDisplayedY();
    placement.centre = centre;
    return placement;
}

}  // namespace

// Derived views convert through mapping, so this must run after every change of sizes, positions
// or view rectangle.
void cScrollWnd::UpdateViewMapping()
{
    mapping = MakeViewMapping(PlacementOf(*this, m_logical, m_document, centerSmallDocument));
}

void cScrollWnd::GetVisibleLogicalRect(cRect* rect) const
{
    *rect = VisibleLogicalRect(PlacementOf(*this, m_logical, m_document, centerSmallDocument));
}

void cScrollWnd::PrepareDC(HDC dc)
{
    cRect view;
    GetViewRect(&view);
    if (view.IsEmpty())
        return;
    cRect visible;
    GetVisibleLogicalRect(&visible);
    // Equal sizes mean one logical unit per pixel, so MM_TEXT with only the origin shifted is
    // enough.
    const bool plain = visible.GetWidth() == view.GetWidth() && visible.GetHeight() == view.GetHeight();
    // Otherwise the visible logical rectangle is scaled onto the view. Example: 200 x 100 logical
    // units shown in a 400 x 200 view draw at twice the size. The window extent is set before the
    // viewport extent, the order the isotropic mode needs.
    m_savedMode = ::SetMapMode(dc, plain ? MM_TEXT : MM_ISOTROPIC);
    ::SetWindowExtEx(dc, visible.GetWidth(), visible.GetHeight(), &m_savedWindowExtent);
    ::SetWindowOrgEx(dc, visible.left, visible.top, &m_savedWindowOrigin);
    ::SetViewportExtEx(dc, view.GetWidth(), view.GetHeight(), &m_savedViewportExtent);
    ::SetViewportOrgEx(dc, 0, 0, &m_savedViewportOrigin);
}

void cScrollWnd::RestoreDC(HDC dc)
{
    cRect view;
    GetViewRect(&view);
    // The same empty check as PrepareDC keeps the two calls paired for an unchanged view.
    if (view.IsEmpty())
        return;
    ::SetMapMode(dc, m_savedMode);
    ::SetWindowExtEx(dc, m_savedWindowExtent.cx, m_savedWindowExtent.cy, nullptr);
    ::SetWindowOrgEx(dc, m_savedWindowOrigin.x, m_savedWindowOrigin.y, nullptr);
    ::SetViewportExtEx(dc, m_savedViewportExtent.cx, m_savedViewportExtent.cy, nullptr);
    ::SetViewportOrgEx(dc, m_savedViewportOrigin.x, m_savedViewportOrigin.y, nullptr);
}

// ---- Window operations.

void cScrollWnd::RecalcLayout()
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const int32_t W = client.right, H = client.bottom;
    const int32_t h = ::GetSystemMetrics(SM_CYHSCROLL), w = ::GetSystemMetrics(SM_CXVSCROLL);
    // Only own bars without an attached bar in their direction are placed.
    auto counts = [this](int32_t d) {
        const HWND bar = m_own[d]->GetHandle();
        // The bar's own visibility, not its ancestors': a view on a hidden page still places its bars.
        return m_attached[d] == nullptr && bar != nullptr && (::GetWindowLongPtrW(bar, GWL_STYLE) & WS_VISIBLE) != 0;
    };
    const bool hasH = counts(kHorizontal), hasV = counts(kVertical);
    // Example: client 400 x 300 with bars 17 wide gives a horizontal bar at y 283 and 383 wide, a
    // vertical one at x 383 and 283 high, and the corner box at 383, 283 measuring 17 x 17.
    if (hasH && hasV) {
        m_own[kHorizontal]->MoveWindowXYWH(0, H - h, W - w, h, true);
        m_own[kVertical]->MoveWindowXYWH(W - w, 0, w, H - h, true);
        if (m_own[kCorner]->GetHandle() != nullptr)
            m_own[kCorner]->MoveWindowXYWH(W - w, H - h, w, h, true);
    } else if (hasH) {
        m_own[kHorizontal]->MoveWindowXYWH(0, H - h, W, h, true);
    } else if (hasV) {
        m_own[kVertical]->MoveWindowXYWH(W - w, 0, w, H, true);
    }
}

bool cScrollWnd::OnNcCreate(CREATESTRUCTW* create)
{
    // Attached bars are cleared before the window exists, so no earlier attachment survives into
    // the new window.
    m_attached[kHorizontal] = nullptr;
    m_attached[kVertical] = nullptr;
    return cWindow::OnNcCreate(create);
}

int32_t cScrollWnd::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cWindow::OnCreate(create);
    if (result < 0)
        return result;
    cRect view;
    GetViewRect(&view);
    // Until SetScrollSizes is called, the logical and device rectangles both equal the view, so
    // the mapping is one to one.
    m_logical = view;
    m_document = view;
    return result;
}

// The mapping is refreshed before the bars move, using the current bar windows to find the view
// rectangle.
void cScrollWnd::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    UpdateViewMapping();
    RecalcLayout();
}

}  // namespace Window
