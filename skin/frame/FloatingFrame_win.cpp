/*
 * Hosts a control bar in a popup and runs the popup's own caption drag. A caption press takes the
 * mouse capture, and each move repositions the window and rebuilds a cDockFrame snapshot of the
 * frame's rows. FindDockTarget then searches that snapshot, and the result is shown through the
 * frame's dock hint in screen coordinates. Releasing the button docks the bar at the target unless
 * Ctrl is held, and losing the capture ends the drag without docking. ReturnBar moves the bar's
 * window back under the frame before every path that destroys this window: DockAtTarget, DockBack
 * and OnDestroy. The handlers share dragging, target, dragOffset and m_lastCursor.
 */
#include "skin/frame/FloatingFrame_win.h"

#include "skin/frame/ControlBarParts.h"
#include "skin/frame/ControlBar_win.h"
#include "skin/frame/FrameWnd_win.h"

#include <algorithm>

namespace Window
{

namespace
{

// Converts the child's screen rectangle into the parent's client coordinates; MapWindowPoints with
// a count of 2 maps both corners of the RECT.
cRect WindowRectIn(HWND parent, HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return ToRect(r);
}

// The frame's rows as the dock-target test reads them.
cDockFrame DescribeFrame(const cFrameWnd& frame)
{
    // Leaves the four bar-size fields at zero; TrackTarget fills them in from the dragged bar
    // before the search.
    cDockFrame described;
    for (size_t r = 0; r < frame.dockBars.Count(); ++r) {
        const cDockBar* row = frame.dockBars[r];
        cBandRow band;
        band.side = row->side;
        band.rect = row->rect;
        band.shown = row->HasShownBar();
        for (const cControlBar* bar : row->bars) {
            cBandBar entry;
            entry.shown = bar->IsShownDocked();
            entry.expanded = bar->expanded;
            entry.style = bar->GetBarStyle();
            // Only shown bars get a rectangle; hidden ones keep a default rect and are skipped by
            // the target search anyway.
            if (entry.shown)
                entry.rect = WindowRectIn(frame.GetHandle(), bar->GetHandle());
            band.bars.push_back(entry);
        }
        described.rows.push_back(band);
    }
    frame.GetUsableClientRect(described.client);
    // The rectangle the last RecalcLayout left after placing the rows, used for the outer-row
    // bands.
    described.layout = frame.layoutRect;
    return described;
}

}  // namespace

cFloatingFrame::~cFloatingFrame()
{
    if (GetHandle() != nullptr)
        ::DestroyWindow(GetHandle());
}

cFrameWnd* cFloatingFrame::Frame() const
{
    // Null when no bar is attached or when the frame's destructor has cleared the bar's frame
    // pointer.
    return bar != nullptr ? bar->frame : nullptr;
}

void cFloatingFrame::BeginMove(int32_t screenX, int32_t screenY)
{
    if (GetHandle() == nullptr)
        return;
    RECT r{};
    ::GetWindowRect(GetHandle(), &r);
    // Keeps the grab point under the cursor: a window at (100,50) pressed at (130,60) gives the
    // offset (30,10), so a later cursor at (200,90) puts the window at (170,80).
    dragOffset = {screenX - r.left, screenY - r.top};
    m_lastCursor = {screenX, screenY};
    dragging = true;
    // Cleared so a target left from an earlier drag cannot be docked by a release that comes
    // before any move.
    target = {};
    ::SetCapture(GetHandle());
}

void cFloatingFrame::HideHint()
{
    cFrameWnd* frame = Frame();
    if (frame != nullptr && frame->dockHint.GetHandle() != nullptr)
        frame->dockHint.Hide();
}

void cFloatingFrame::TrackTarget(int32_t screenX, int32_t screenY, bool ctrl)
{
    m_lastCursor = {screenX, screenY};
    cFrameWnd* frame = Frame();
    if (ctrl || frame == nullptr || frame->GetHandle() == nullptr || bar == nullptr) {
        // Ctrl keeps the bar floating: no target, nothing translucent.
        target = {};
        SetAlpha(255);
        HideHint();
        return;
    }
    // The last CalcSize argument is the vertical flag: true sizes the bar for a left or right row,
    // false for a top or bottom row. Margins are added so that the target rectangle covers the
    // bar's whole window.
    SetAlpha(dragAlpha);
    cDockFrame described = DescribeFrame(*frame);
    const cBarSize margins = bar->GetMargins();
    const cBarSize down = bar->CalcSize(0, 0, true, true, true);
    const cBarSize across = bar->CalcSize(0, 0, true, true, false);
    described.downWidth = down.width + margins.width;
    described.downHeight = down.height + margins.height;
    described.acrossWidth = across.width + margins.width;
    described.acrossHeight = across.height + margins.height;
    // FindDockTarget works in the frame's client coordinates; its rectangle is mapped back to
    // screen coordinates below, which is what target holds afterwards.
    POINT point{screenX, screenY};
    ::ScreenToClient(frame->GetHandle(), &point);
    target = FindDockTarget(described, point.x, point.y);
    if (target.kind == DockTargetKind::None) {
        HideHint();
        return;
    }
    RECT r = ToRECT(target.rect);
    ::MapWindowPoints(frame->GetHandle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    target.rect = ToRect(r);
    // Raises and shows the hint without activating it, so the dragged popup keeps the active state
    // while it holds the capture.
    if (frame->dockHint.GetHandle() != nullptr)
        ::SetWindowPos(frame->dockHint.GetHandle(), HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void cFloatingFrame::OnNcLButtonDown(int32_t hit, int32_t x, int32_t y)
{
    // The title bar drags the frame through our own capture instead of the system's move loop,
    // so that the dock target follows every move.
    if (hit == HTCAPTION && bar != nullptr) {
        BeginMove(x, y);
        return;
    }
    cWindow::OnNcLButtonDown(hit, x, y);
}

void cFloatingFrame::OnNcLButtonDblClk(int32_t hit, int32_t x, int32_t y)
{
    // Only a bar that still has a frame can be docked back.
    if (hit == HTCAPTION && bar != nullptr && Frame() != nullptr) {
        DockBack();
        return;
    }
    cWindow::OnNcLButtonDblClk(hit, x, y);
}

void cFloatingFrame::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    if (!dragging) {
        cWindow::OnMouseMove(keys, x, y);
        return;
    }
    // With the capture taken, the coordinates are relative to this window even outside it, so they
    // are converted to screen coordinates before the window is moved.
    POINT cursor{x, y};
    ::ClientToScreen(GetHandle(), &cursor);
    ::SetWindowPos(GetHandle(), nullptr, cursor.x - dragOffset.x, cursor.y - dragOffset.y, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    TrackTarget(cursor.x, cursor.y, (keys & MK_CONTROL) != 0 || GetModifierKeys().ctrl);
}

void cFloatingFrame::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (!dragging) {
        cWindow::OnLButtonUp(keys, x, y);
        return;
    }
    // Read before EndDrag, since the decision to dock depends on the key state at the release.
    const bool ctrl = (keys & MK_CONTROL) != 0 || GetModifierKeys().ctrl;
    // EndDrag does not clear target, and because it clears dragging first, the capture-change
    // message it causes does not clear target either; the target therefore survives until
    // DockAtTarget reads it.
    EndDrag();
    cFrameWnd* frame = Frame();
    if (frame != nullptr && frame->GetHandle() != nullptr)
        ::SetFocus(frame->GetHandle());
    if (!ctrl && target.kind != DockTargetKind::None)
        DockAtTarget();
    // Also clears the target when Ctrl suppressed docking.
    target = {};
}

void cFloatingFrame::EndDrag()
{
    // Cleared first: releasing the capture reports the change back here.
    dragging = false;
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
    SetAlpha(255);
    HideHint();
}

LRESULT cFloatingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lParam of WM_CAPTURECHANGED is the window gaining the capture; only losing it to another
    // window ends the drag and drops the target.
    if (message == WM_CAPTURECHANGED && dragging && reinterpret_cast<HWND>(lParam) != GetHandle()) {
        EndDrag();
        target = {};
    }
    return cWindow::WindowProc(message, wParam, lParam);
}

void cFloatingFrame::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (dragging && key == VK_CONTROL) {
        // Pressing or releasing Ctrl re-evaluates the target at the last cursor position, so the
        // alpha and hint change without a mouse move.
        TrackTarget(m_lastCursor.x, m_lastCursor.y, true);
        return;
    }
    cWindow::OnKeyDown(key, repeat, flags);
}

void cFloatingFrame::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (dragging && key == VK_CONTROL) {
        TrackTarget(m_lastCursor.x, m_lastCursor.y, false);
        return;
    }
    cWindow::OnKeyUp(key, repeat, flags);
}

void cFloatingFrame::ReturnBar()
{
    if (GetHandle() != nullptr)
        Hide();
    cFrameWnd* frame = Frame();
    // IsWindow catches a frame handle whose window has already been destroyed; in that case the
    // bar's window is left where it is.
    if (bar == nullptr || bar->GetHandle() == nullptr || frame == nullptr || frame->GetHandle() == nullptr ||
        !::IsWindow(frame->GetHandle()))
        return;
    if (::GetParent(bar->GetHandle()) != frame->GetHandle())
        ::SetParent(bar->GetHandle(), frame->GetHandle());
}

bool cFloatingFrame::DockAtTarget()
{
    cFrameWnd* frame = Frame();
    // Copied and cleared at once, so the target is consumed even when docking fails or the frame
    // is gone.
    const cDockTarget docking = target;
    target = {};
    if (frame == nullptr || bar == nullptr || docking.kind == DockTargetKind::None)
        return false;
    // Stores the floating position before the window is hidden and destroyed.
    if (GetHandle() != nullptr) {
        RECT r{};
        ::GetWindowRect(GetHandle(), &r);
        bar->floatingRect = ToRect(r);
    }
    cControlBar* docked = bar;
    ReturnBar();
    bool done = false;
    // The indices come from the snapshot taken at the last move, so they are checked against the
    // current rows. An afterBar of -1 or out of range gives a null bar, which inserts the bar at
    // the row's start.
    if (docking.kind == DockTargetKind::IntoRow && docking.row >= 0 &&
        static_cast<size_t>(docking.row) < frame->dockBars.Count()) {
        const cDockBar* row = frame->dockBars[static_cast<size_t>(docking.row)];
        cControlBar* after = docking.afterBar >= 0 && static_cast<size_t>(docking.afterBar) < row->bars.size()
                                 ? row->bars[static_cast<size_t>(docking.afterBar)]
                                 : nullptr;
        done = frame->DockBarInRow(docked, docking.row, after);
    } else if (docking.kind == DockTargetKind::NewRow) {
        // Keeps a negative index from turning into a huge size_t further down.
        done = frame->DockBarInNewRow(docked, std::max(0, docking.row), docking.side);
    } else {
        // Handles OuterRow and any other kind that is not None, which was rejected above.
        done = frame->DockBarInOuterRow(docked, docking.side);
    }
    if (GetHandle() != nullptr)
        ::DestroyWindow(GetHandle());
    return done;
}

void cFloatingFrame::DockBack()
{
    cFrameWnd* frame = Frame();
    if (frame == nullptr || bar == nullptr)
        return;
    cControlBar* docked = bar;
    ReturnBar();
    // Clamps into [0, rows]: with 5 rows, a dockBackRow of 9 appends a new last row and -2 inserts
    // a first row.
    const int32_t rows = static_cast<int32_t>(std::min<size_t>(frame->dockBars.Count(), INT32_MAX));
    frame->DockBarInNewRow(docked, std::clamp(dockBackRow, 0, rows), dockBackSide);
    if (GetHandle() != nullptr)
        ::DestroyWindow(GetHandle());
}

void cFloatingFrame::OnClose()
{
    // Closing only hides: the bar stays hosted and the frame's command shows it again.
    cFrameWnd* frame = Frame();
    // These bits are the ones cFrameWnd::OnCommand toggles for the bar's command id, so the next
    // command flips them back on and shows the bar.
    if (bar != nullptr && frame != nullptr)
        bar->visibilityBits &= ~frame->visibilityMask;
    Hide();
}

bool cFloatingFrame::OnSizing(int32_t edge, RECT* rect)
{
    if (bar == nullptr || rect == nullptr || GetHandle() == nullptr)
        return cWindow::OnSizing(edge, rect);
    RECT window{}, client{};
    ::GetWindowRect(GetHandle(), &window);
    ::GetClientRect(GetHandle(), &client);
    // The non-client thickness, for example a window 220 wide with a client area 200 wide gives
    // 20. It is subtracted from the proposed rectangle to get the client part.
    const int32_t frameWidth = (window.right - window.left) - (client.right - client.left);
    const int32_t frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    const cBarSize margins = bar->GetMargins();
    const bool vertical = (bar->GetBarStyle() & BarStyle::Vertical) != 0;
    cBarSize size;
    // A FullCaption bar is sized from the proposed client area less its margins, so it can
    // stretch; any other bar keeps its natural size.
    if ((bar->GetBarStyle() & BarStyle::FullCaption) != 0)
        size = bar->CalcSize((rect->right - rect->left) - frameWidth - margins.width,
                             (rect->bottom - rect->top) - frameHeight - margins.height, false, false, vertical);
    else
        size = bar->CalcSize(0, 0, true, true, vertical);
    const cRect fitted = FitSizingRect(ToRect(*rect), edge,
                                       size.width + margins.width, size.height + margins.height, frameWidth,
                                       frameHeight);
    *rect = {fitted.left, fitted.top, fitted.right, fitted.bottom};
    // True tells the caller that *rect has been replaced with the fitted rectangle.
    return true;
}

void cFloatingFrame::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    // Skipped once ReturnBar has reparented the bar to the frame, so a resize of this window never
    // moves a docked bar.
    if (bar != nullptr && bar->GetHandle() != nullptr && ::GetParent(bar->GetHandle()) == GetHandle())
        ::MoveWindow(bar->GetHandle(), 0, 0, width, height, TRUE);
}

void cFloatingFrame::OnDestroy()
{
    // A bar still inside goes back to its frame instead of dying with this window.
    ReturnBar();
    if (dragging)
        EndDrag();
    // From here on Frame() returns null, so later handlers and the destructor leave the bar alone.
    bar = nullptr;
    cWindow::OnDestroy();
}

}  // namespace Window
