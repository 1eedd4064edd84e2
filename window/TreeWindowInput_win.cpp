// The tree's input: focus, keys, timers, presses, drags with their drag image, and the wheel.
#include "window/TreeWindow_win.h"
#include "window/TreeWindow_p.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "skin/Skin_win.h"
#include "window/ScrollBar_win.h"

#include <algorithm>
#include <cmath>

namespace Window
{

namespace
{

// How far (integer pixels) the pointer must move before a press becomes a drag.
constexpr int32_t kDragDistance = 4;
// The drag image: at most this high, this translucent.
constexpr int32_t kDragImageMaxHeight = 48;
constexpr int32_t kDragImageAlpha = 153;

// Only a press on the row or its text counts as a press on the row itself; the glyph and the state
// box have their own actions.
bool IsRowPart(int32_t part)
{
    return part == TreeHitPart::kRow || part == TreeHitPart::kText;
}

}  // namespace

// ---- Focus, keys and timers.

void cTreeWindow::OnSetFocus(cWindow* previous)
{
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // The whole window and its frame are repainted on every focus change before the scroll window
    // handles the change.
    cScrollWnd::OnSetFocus(previous);
}

void cTreeWindow::OnKillFocus(cWindow* next)
{
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    cScrollWnd::OnKillFocus(next);
}

void cTreeWindow::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Space is the scroll window's pan mode and nothing else; every other key also goes on to
    // the default procedure.
    if (key == VK_SPACE) {
        cScrollWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    const cModifierState keys = GetModifierKeys();
    const uint32_t style = Style();
    if (key == VK_UP || key == VK_DOWN) {
        // With no current item, Down takes the first visible row and Up takes the last.
        if (cItem* row = TreeNeighbourRow(m_root, m_current, key == VK_DOWN)) {
            m_current = row;
            // In single-select mode every other row is deselected and only this one is notified,
            // with its old flags; otherwise Shift and Ctrl extend or toggle the selection.
            if (style & TreeStyle::kSingleSelect) {
                DeselectAll();
                const uint32_t old = row->flags;
                row->flags |= TreeItemFlag::kSelected;
                NotifySelected(row, old);
            } else {
                SelectItemEx(row, keys.shift, keys.ctrl);
            }
            Notify(TreeNotifyClicked, row);
            EnsureVisible(row);
            Invalidate(false);
        }
    } else if (key == VK_RIGHT) {
        // Right expands a collapsed group. Left collapses an expanded group, or else moves the
        // selection to the item's parent, unless that parent is the root.
        if (m_current && m_current->IsGroup() && !m_current->IsExpanded())
            Expand(m_current, true);
    } else if (key == VK_LEFT) {
        if (m_current && m_current->IsGroup() && m_current->IsExpanded()) {
            Expand(m_current, false);
        } else if (m_current) {
            cItem* parent = FindParent(m_current);
            if (parent && parent != &m_root) {
                m_current = parent;
                DeselectAll();
                const uint32_t old = parent->flags;
                parent->flags |= TreeItemFlag::kSelected;
                NotifySelected(parent, old);
                EnsureVisible(parent);
                Invalidate(false);
            }
        }
    }
    // Every key except Space reaches the scroll window after the tree has handled it.
    cScrollWnd::OnKeyDown(key, repeat, flags);
}

bool cTreeWindow::OnTimer(UINT_PTR id, LPARAM procedure)
{
    return cScrollWnd::OnTimer(id, procedure);
}

// ---- Mouse.

void cTreeWindow::OnMouseLeave()
{
    // Repaints the row the pointer left. Clearing the request flag lets the next move ask for
    // leave tracking again.
    InvalidateItem(m_hover.item);
    m_hover = cTreeHit();
    m_leaveRequested = false;
}

void cTreeWindow::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    const cPoint point = ClientToDocument(x, y);
    // While a press is being tracked, moves drive the drag, and hover tracking pauses.
    if (m_tracker.active) {
        DragMove(point);
        return;
    }
    cScrollWnd::OnMouseMove(keys, x, y);
    cTreeHit hit;
    HitTest(point.x, point.y, &hit);
    // When the hover moves to another item, both the old and the new rows are repainted.
    if (hit.item != m_hover.item) {
        InvalidateItem(m_hover.item);
        m_hover = hit;
        if (hit.item && m_toolTip && m_toolTip->GetHandle()) {
            TOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.hwnd = GetHandle();
            tool.uId = reinterpret_cast<UINT_PTR>(GetHandle());
            if (::SendMessageW(m_toolTip->GetHandle(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
                // Setting the text to the callback value makes the tooltip ask for the new item's
                // text. The change is made only if the tool, identified by this window's handle,
                // already exists.
                tool.lpszText = LPSTR_TEXTCALLBACKW;
                ::SendMessageW(m_toolTip->GetHandle(), TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
            }
        }
        InvalidateItem(hit.item);
    } else {
        // On the same item only the hovered part changes; the row is repainted so that it shows
        // the part.
        m_hover.part = hit.part;
        InvalidateItem(hit.item);
    }
    // Leave tracking is requested once per hover, so a leave message arrives when the pointer
    // exits.
    if (!m_leaveRequested) {
        TrackMouseLeave();
        m_leaveRequested = true;
    }
}

void cTreeWindow::StartTracking(const cTreeHit& hit, const cPoint& point, bool pendingClick)
{
    m_pressed = hit;
    m_pendingClick = pendingClick;
    m_pendingItem = pendingClick ? hit.item : nullptr;
    m_tracker.Begin(0, point.x, point.y);
    m_dropTarget = nullptr;
    m_dropInto = false;
    // Drag state 1 is a press that has not yet moved far enough, 2 is a drag in progress, and 0 is
    // neither.
    m_dragState = 1;
}

void cTreeWindow::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    if (IsPanMode()) {
        cScrollWnd::OnLButtonDown(keys, x, y);
        return;
    }
    const cPoint point = ClientToDocument(x, y);
    // A press anywhere hides an open editor and takes the focus.
    if (m_editor.GetHandle() != nullptr)
        m_editor.Hide();
    ::SetFocus(GetHandle());
    m_dragState = 0;
    cTreeHit hit;
    if (!HitTest(point.x, point.y, &hit)) {
        // A press on empty space deselects everything, with notifications, and forgets the current
        // item.
        DeselectAllNotify();
        m_current = nullptr;
        return;
    }
    const cModifierState modifiers = GetModifierKeys();
    const uint32_t style = Style();
    const bool single = (style & TreeStyle::kSingleSelect) != 0;
    cItem* item = hit.item;

    if (hit.part == TreeHitPart::kGlyph) {
        // The glyph only toggles expansion; the selection stays as it was.
        Expand(item, !item->IsExpanded());
        return;
    }
    if (hit.part == TreeHitPart::kStateBox) {
        // A plain click toggles the mark, Ctrl+click marks only this item.
        if (!(modifiers.shift && m_current))
            MarkItem(item, modifiers.shift, !modifiers.ctrl);
        // The repaint and the clicked notification happen even when Shift with a current item
        // skipped the mark.
        Invalidate(false);
        Notify(TreeNotifyClicked, item);
        return;
    }

    bool track = false;
    bool pending = false;
    // Shift with a current item selects a range in multi-select mode.
    if (!single && modifiers.shift && m_current) {
        SelectBetween(m_current, item, modifiers.ctrl);
        Invalidate(false);
        track = (style & TreeStyle::kDrag) != 0;
    } else if (modifiers.ctrl) {
        // Ctrl on a selected row deselects it and starts no drag; Ctrl on an unselected row makes
        // it current and adds it to the selection.
        if (item->IsSelected()) {
            item->flags &= ~TreeItemFlag::kSelected;
            Notify(TreeNotifySelectedChanged, item);
            Invalidate(false);
        } else {
            m_current = item;
            if (single) {
                DeselectAll();
                item->flags |= TreeItemFlag::kSelected;
                Notify(TreeNotifySelectedChanged, item);
            } else {
                SelectItemEx(item, modifiers.shift, true);
            }
            Invalidate(false);
            track = (style & TreeStyle::kDrag) != 0;
        }
    } else if (item->IsSelected()) {
        // A press on a selected row may become a drag; without one, the release selects it alone.
        track = true;
        pending = true;
    } else {
        if (single)
            DeselectAllNotify();
        m_current = item;
        SelectItemEx(item, modifiers.shift && !single, false);
        Invalidate(false);
        track = (style & TreeStyle::kDrag) != 0;
    }
    // Tracking can start even without kDrag when the press was on a selected row, so that the
    // release can still pick that row alone.
    if (track)
        StartTracking(hit, point, pending);
    Notify(TreeNotifyClicked, item);
    // The pressed item becomes current in every case that gets this far, including a Ctrl
    // deselection.
    m_current = item;
}

void cTreeWindow::ShowDragImage()
{
    std::vector<cItem*> items;
    GetSelectedItems(items);
    if (items.empty())
        return;
    if (m_dragImage.GetHandle() == nullptr) {
        // The popup is created once per drag and made translucent; EndDrag destroys it.
        if (!m_dragImage.Create(WS_EX_TRANSPARENT | WS_EX_TOPMOST, u"DragImage", WS_POPUP, 0, 0, 100, 36, this,
                                nullptr, nullptr))
            return;
        m_dragImage.SetAlpha(kDragImageAlpha);
    }
    m_dragImage.items = items;
    m_dragImage.target = m_dropTarget;
    m_dragImage.into = m_dropInto;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT window{};
    ::GetWindowRect(GetHandle(), &window);
    if (cursor.y >= window.top && cursor.y < window.bottom) {
        // The image is one icon height per dragged item, capped at 48 pixels. Example: 2 items at
        // 16 pixels give 32, and 5 items give 80, capped to 48. It spans the tree window's client
        // width, starts at its left edge and is centred on the cursor.
        const int64_t wanted = int64_t(items.size()) * iconHeight;
        const int32_t height = int32_t(std::min<int64_t>(wanted, kDragImageMaxHeight));
        RECT client{};
        ::GetClientRect(GetHandle(), &client);
        ::SetWindowPos(m_dragImage.GetHandle(), nullptr, window.left, cursor.y - height / 2, client.right, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        m_dragImage.Invalidate(false);
    }
    ::ShowWindow(m_dragImage.GetHandle(), SW_SHOW);
}

void cTreeWindow::DragMove(const cPoint& point)
{
    if (!m_current) {
        m_tracker.current = point;
        return;
    }
    const uint32_t style = Style();
    if (m_dragState == 1) {
        const int64_t dx = int64_t(point.x) - m_tracker.start.x;
        const int64_t dy = int64_t(point.y) - m_tracker.start.y;
        // The distance is truncated to whole pixels. Example: a move of (3, 4) gives 5 > 4 and
        // starts a drag, while (3, 3) gives sqrt(18), truncated to 4, and does not.
        const int64_t distance = static_cast<int64_t>(std::sqrt(double(dx * dx + dy * dy)));
        if (distance > kDragDistance) {
            // With kOwnerDrag the tree stops tracking and leaves the drag to the owner through the
            // begin-drag notification.
            if (style & TreeStyle::kOwnerDrag) {
                m_tracker.End(point.x, point.y);
                m_dragState = 0;
                Notify(TreeNotifyBeginDrag, m_pressed.item);
                return;
            }
            m_dragState = 2;
            StartAutoScroll();
        }
    }
    if (m_dragState == 2) {
        cItem* oldTarget = m_dropTarget;
        const bool oldInto = m_dropInto;
        TreeDropTarget(m_root, GetMetrics(), point.x, point.y, m_dropTarget, m_dropInto);
        ShowDragImage();
        // The rows are repainted at once, but only when the target or the into flag changed.
        if (m_dropTarget != oldTarget || m_dropInto != oldInto) {
            Invalidate(false);
            ::UpdateWindow(GetHandle());
        }
    }
    m_tracker.current = point;
}

void cTreeWindow::EndDrag(uint32_t, const cPoint& point)
{
    const cModifierState modifiers = GetModifierKeys();
    if (m_dragState == 1) {
        cTreeHit hit;
        // A release still in state 1 completes the click deferred by the press, provided it lands
        // on the row part of the same item.
        if (HitTest(point.x, point.y, &hit) && IsRowPart(hit.part) && m_pendingClick && hit.item == m_pendingItem) {
            cItem* item = hit.item;
            m_pendingClick = false;
            if (modifiers.ctrl) {
                // Ctrl at release removes the item from the selection without sending any
                // notification.
                item->flags &= ~TreeItemFlag::kSelected;
            } else {
                if (Style() & TreeStyle::kSingleSelect)
                    DeselectAllNotify();
                m_current = item;
                SelectItemEx(item, modifiers.shift, modifiers.ctrl);
            }
            Invalidate(false);
            Notify(TreeNotifyClicked, item);
        }
        Invalidate(false);
    } else if (m_dragState == 2 && m_dragImage.GetHandle() != nullptr) {
        m_dragImage.Hide();
        m_dragImage.target = nullptr;
        cDropNotify record{};
        record.items = m_dragImage.items;
        record.target = m_dropTarget;
        record.into = m_dropInto;
        SendNotify(TreeNotifyDrop, &record.header);
        m_dragImage.Destroy();
        m_dragImage.items.clear();
        Invalidate(false);
    }
    ::KillTimer(GetHandle(), kAutoScrollTimer);
    m_tracker.End(point.x, point.y);
    m_dragState = 0;
    Invalidate(false);
}

void cTreeWindow::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (IsPanMode()) {
        cScrollWnd::OnLButtonUp(keys, x, y);
        return;
    }
    // A release with no tracked press goes to the scroll window.
    if (!m_tracker.active) {
        cScrollWnd::OnLButtonUp(keys, x, y);
        return;
    }
    EndDrag(keys, ClientToDocument(x, y));
}

void cTreeWindow::OnLButtonDblClk(uint32_t, int32_t x, int32_t y)
{
    const cPoint point = ClientToDocument(x, y);
    cTreeHit hit;
    if (!HitTest(point.x, point.y, &hit) || !IsRowPart(hit.part))
        return;
    cItem* item = hit.item;
    // Double-clicking a group toggles it. Double-clicking a leaf selects that leaf alone and sends
    // the activate notification.
    if (item->IsGroup()) {
        Expand(item, !item->IsExpanded());
        return;
    }
    m_current = item;
    DeselectAll();
    const uint32_t old = item->flags;
    item->flags |= TreeItemFlag::kSelected;
    NotifySelected(item, old);
    Invalidate(false);
    Notify(TreeNotifyActivate, item);
}

}  // namespace Window
