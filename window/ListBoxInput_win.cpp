// The list box's input: presses, drags, bands, the wheel, keys, type-ahead and the messages of its parts.
#include "window/ListBox_win.h"
#include "window/ListBox_p.h"

#include "window/ScrollBar_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Window
{

namespace
{

namespace S = ListBoxStyle;
namespace F = ListBoxItemFlag;

// Casting each coordinate to 16 bits keeps a negative value as its low word, the form mouse
// lParams carry.
LPARAM PackClient(int32_t x, int32_t y)
{
    return MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

}  // namespace

// ---- Input.

void cListBox::PressItem(uint32_t keys, int32_t x, int32_t y, bool right)
{
    const uint32_t style = GetStyle();
    const cModifierState mods = GetModifierKeys();
    // The old current item is repainted before m_current may change, and again at the end, so both
    // the old and the new one update their current look.
    InvalidateItem(m_current);
    // Any press hides an open rename edit.
    if (m_rename.GetHandle() != nullptr && m_rename.IsVisible())
        ::ShowWindow(m_rename.GetHandle(), SW_HIDE);
    ::SetFocus(GetHandle());
    // Hit testing uses logical coordinates; the hot-track press below starts its tracker in client
    // coordinates, and the TrackHot handlers keep using them.
    const int32_t dx = mapping.ToLogicalX(x);
    const int32_t dy = mapping.ToLogicalY(y);
    const int32_t hit = HitTest(dx, dy);
    if (hit >= 0) {
        cItem& item = *m_items[size_t(hit)];
        cItemRects r;
        GetItemRects(&r, hit);
        if (!right) {
            // The check box spans from the image point to the check corner. A left press inside it
            // toggles the check and stops, leaving the current item and the selection as they
            // were.
            const cRect box(r.imagePoint.x, r.imagePoint.y, r.checkCorner.x, r.checkCorner.y);
            if (box.ContainsXY(dx, dy)) {
                item.flags ^= F::kChecked;
                Repaint();
                NotifyIndex(NotifyCheckToggled, hit);
                return;
            }
            // With hot tracking, a left press only starts a TrackHot press; activation comes with
            // the release.
            if (style & S::kHotTrack) {
                m_tracker.Begin(0, x, y);
                m_tracker.extra = TrackHot;
                return;
            }
        }
        const int32_t oldCurrent = m_current;
        // The pressed item becomes current and the anchor for later shift ranges.
        m_current = m_anchor = hit;
        NotifyIndex(NotifyCurrentChanged, hit);
        // A plain press on an already selected item defers the change. On release, m_pendingClick
        // narrows the selection to this item; a drag instead clears it and keeps the whole
        // selection.
        if (!mods.shift && (item.flags & F::kSelected)) {
            m_pendingClick = true;
        } else if (style & S::kNoBand) {
            SelectItem(hit, false, mods.ctrl);
            Repaint();
        } else if (mods.shift && (right || (oldCurrent >= 0 && oldCurrent < GetItemCount()))) {
            if (right)
                ExtendSelection(hit, hit, mods.ctrl);
            else
                ExtendSelection(oldCurrent, hit, mods.ctrl);
            Repaint();
        } else {
            SelectItem(hit, mods.shift, mods.ctrl);
            Repaint();
        }
        const bool nowSelected = (item.flags & F::kSelected) != 0;
        // With kActivateOnMove, a selected item is activated at once, with code 2 for a right
        // press and 1 for a left press. A deferred click instead starts an item drag and waits.
        if ((style & S::kActivateOnMove) && nowSelected) {
            if (right) {
                ActivateItem(m_current, true, 2);
            } else if (m_pendingClick) {
                m_tracker.Begin(0, dx, dy);
                m_tracker.extra = TrackItem;
                StartAutoScroll();
            } else {
                SelectItem(hit, mods.shift, mods.ctrl);
                if (m_hot >= 0 && m_hot < GetItemCount())
                    SetCurrent(m_hot);
                ActivateItem(m_current, true, 1);
            }
        } else {
            // Otherwise an item drag starts in logical coordinates; auto-scroll runs only for the
            // left button.
            m_tracker.Begin(0, dx, dy);
            m_tracker.extra = TrackItem;
            if (!right)
                StartAutoScroll();
        }
    } else {
        // A press on empty space clears the selection unless shift or ctrl is held, then starts a
        // band selection unless kNoBand is set.
        if (!mods.shift && !mods.ctrl) {
            DeselectAll();
            NotifyIndex(NotifySelectionChanged, -1);
        }
        if (!(style & S::kNoBand)) {
            m_tracker.Begin(0, dx, dy);
            m_tracker.extra = TrackBand;
            if (!right)
                StartAutoScroll();
        }
    }
    InvalidateItem(m_current);
    (void)keys;
}

void cListBox::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    PressItem(keys, x, y, false);
}

void cListBox::OnRButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    PressItem(keys, x, y, true);
}

void cListBox::OnLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    // Without a tracked press the scroll window handles the release.
    if (!m_tracker.active) {
        cScrollWnd::OnLButtonUp(keys, x, y);
        return;
    }
    const int32_t kind = m_tracker.extra;
    const int32_t dx = mapping.ToLogicalX(x);
    const int32_t dy = mapping.ToLogicalY(y);
    // A TrackHot press began in client coordinates, so it ends in them; the other kinds end in
    // logical ones.
    StopTracking(kind == TrackHot ? x : dx, kind == TrackHot ? y : dy);
    ::KillTimer(GetHandle(), kAutoScrollTimer);
    const cModifierState mods = GetModifierKeys();
    if (kind == TrackBand) {
        SelectBand(dx, dy, mods);
    } else if (kind == TrackItem) {
        // Resolves the deferred press: ctrl deselects the item, otherwise the selection shrinks to
        // it alone. A drag already cleared m_pendingClick in OnMouseMove, so after a drag nothing
        // changes here.
        if (m_pendingClick) {
            m_pendingClick = false;
            if (mods.ctrl) {
                DeselectItem(m_current);
            } else {
                DeselectAll();
                AddToSelection(m_current);
            }
        }
    } else if (kind == TrackInsert) {
        // Reports the insert position last shown, which is negative when the pointer was over no
        // item.
        cNotifyInfo info;
        info.index = m_insertIndex;
        SendNotify(NotifyInsertDrop, &info);
        Repaint();
    } else if (kind == TrackHot) {
        // The item hot at release is activated, so a hot-track press that ends off every item does
        // nothing.
        if (m_hot >= 0 && m_hot < GetItemCount()) {
            SetCurrent(m_hot);
            ActivateItem(m_current, true, 1);
        }
    }
}

void cListBox::OnRButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    const int32_t dx = mapping.ToLogicalX(x);
    const int32_t dy = mapping.ToLogicalY(y);
    // Ends a right-button press like a left one, but a deferred click only deselects with ctrl;
    // without ctrl the selection stays as it is.
    if (m_tracker.active) {
        const int32_t kind = m_tracker.extra;
        const cModifierState mods = GetModifierKeys();
        if (kind == TrackBand) {
            SelectBand(dx, dy, mods);
        } else if (kind == TrackItem && m_pendingClick) {
            m_pendingClick = false;
            if (mods.ctrl)
                DeselectItem(m_current);
        }
        StopTracking(dx, dy);
    }
    // The default procedure receives the logical point packed as a mouse lParam.
    DefWindowProc(WM_RBUTTONUP, keys, PackClient(dx, dy));
}

void cListBox::SelectBand(int32_t x, int32_t y, const cModifierState& mods)
{
    // Both shift and ctrl are passed on to decide how the band combines with the existing
    // selection.
    SelectInRect(mods.shift, mods.ctrl, BandRect(x, y));
    Repaint();
}

void cListBox::OnLButtonDblClk(uint32_t, int32_t x, int32_t y)
{
    InvalidateItem(m_current);
    // A double click on empty space leaves no current item and reports a selection change. On an
    // item, kActivateOnMove lists, where a press can already activate, only get a double-click
    // notice; other lists activate with code 1.
    const int32_t hit = HitTest(mapping.ToLogicalX(x), mapping.ToLogicalY(y));
    m_current = m_anchor = hit;
    if (hit < 0)
        NotifyIndex(NotifySelectionChanged, -1);
    else if (GetStyle() & S::kActivateOnMove)
        NotifyIndex(NotifyDoubleClick, hit);
    else
        ActivateItem(hit, true, 1);
    InvalidateItem(m_current);
}

void cListBox::UpdateHot(int32_t x, int32_t y)
{
    const int32_t hot = HitTest(mapping.ToLogicalX(x), mapping.ToLogicalY(y));
    // Nothing repaints while the pointer stays over the same item.
    if (hot == m_hot)
        return;
    InvalidateItem(m_hot);
    m_hot = hot;
    if (hot >= 0) {
        // Reaching another item pops the tooltip and paints the new hot item at once.
        if (toolTip != nullptr && toolTip->GetHandle() != nullptr)
            ::SendMessageW(toolTip->GetHandle(), TTM_POP, 0, 0);
        InvalidateItem(hot);
        ::UpdateWindow(GetHandle());
    }
}

void cListBox::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    if (IsPanMode()) {
        cScrollWnd::OnMouseMove(keys, x, y);
        return;
    }
    if (m_tracker.active) {
        cScrollWnd::OnMouseMove(keys, x, y);
        const int32_t dx = mapping.ToLogicalX(x);
        const int32_t dy = mapping.ToLogicalY(y);
        const int32_t kind = m_tracker.extra;
        if (kind == TrackItem) {
            // Distance from the press in logical coordinates, with the squares taken in 64 bits; a
            // move by 3 and 4 gives 5.
            const double distance = std::sqrt(double(int64_t(dx) - m_tracker.start.x) * (int64_t(dx) - m_tracker.start.x) +
                                              double(int64_t(dy) - m_tracker.start.y) * (int64_t(dy) - m_tracker.start.y));
            if (int64_t(distance) >= kDragDistance) {
                // Past the drag distance the press becomes a drag: the deferred click is dropped
                // and the parent is told that a drag begins from the current item.
                m_pendingClick = false;
                NotifyIndex(NotifyBeginDrag, m_current);
                // kInsertDrop lists track the item under the pointer as the insert position; other
                // lists switch to TrackWait and stop auto-scrolling.
                if (GetStyle() & S::kInsertDrop) {
                    m_tracker.extra = TrackInsert;
                    m_insertIndex = HitTest(dx, dy);
                    Repaint();
                } else {
                    m_tracker.extra = TrackWait;
                    ::KillTimer(GetHandle(), kAutoScrollTimer);
                }
            }
        } else if (kind == TrackInsert) {
            const int32_t index = HitTest(dx, dy);
            if (index != m_insertIndex) {
                m_insertIndex = index;
                Repaint();
            }
        } else if (kind == TrackBand) {
            Repaint();
        } else if (kind == TrackHot) {
            RECT client{};
            ::GetClientRect(GetHandle(), &client);
            // The hot item updates only while the pointer is inside the client area, so the last
            // one stays hot when the pointer leaves.
            if (x >= client.left && x < client.right && y >= client.top && y < client.bottom)
                UpdateHot(x, y);
        }
        // The tracker moves in the coordinates it began in.
        if (kind == TrackHot)
            m_tracker.Move(x, y);
        else
            m_tracker.Move(dx, dy);
        return;
    }
    // With no press, the hot item follows the pointer; a leave notice is requested once, until
    // OnMouseLeave clears the flag.
    UpdateHot(x, y);
    if (!m_leaveRequested)
        m_leaveRequested = TrackMouseLeave();
}

void cListBox::OnMouseLeave()
{
    InvalidateItem(m_hot);
    m_hot = -1;
    m_leaveRequested = false;
}

bool cListBox::OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y)
{
    if (!GetModifierKeys().ctrl)
        return cScrollWnd::OnMouseWheel(keys, delta, x, y);
    // Ctrl with the wheel zooms icons by 8 in the wheel's direction; in other views it is
    // swallowed.
    if (GetListViewMode(GetStyle()) == ListViewMode::Icon && delta != 0)
        ZoomImage(delta < 0 ? -8 : 8);
    return true;
}

void cListBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    const cModifierState mods = GetModifierKeys();
    const uint32_t style = GetStyle();
    // Enter and Space activate the current item and pass the key as the activation code.
    if (key == VK_RETURN || key == VK_SPACE) {
        if (m_current >= 0 && m_current < GetItemCount())
            ActivateItem(m_current, true, int32_t(key));
        return;
    }
    if (key == VK_ESCAPE) {
        // Escape cancels a press or drag in progress, along with any deferred click.
        if (m_tracker.active) {
            EndTracking();
            m_pendingClick = false;
            Repaint();
        }
        return;
    }
    if (key == VK_F2) {
        BeginRename(nullptr);
        return;
    }
    if (key == 'A' && mods.ctrl) {
        m_typeAhead.Free();
        SelectAll(true);
        return;
    }
    if (mods.ctrl && key == VK_OEM_PLUS) {
        ZoomImage(8);
        return;
    }
    if (mods.ctrl && key == VK_OEM_MINUS) {
        ZoomImage(-8);
        return;
    }
    if (key == 'A') {
        cScrollWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    // Keys that do not navigate go to cWindow, bypassing the scroll window's key handling.
    if (!IsListNavigationKey(key)) {
        cWindow::OnKeyDown(key, repeat, flags);
        return;
    }
    // Navigation ends any type-ahead in progress.
    m_typeAhead.Free();
    const int32_t count = GetItemCount();
    if (count == 0)
        return;
    // A page is the rows the client area shows below the header: in report view a row is the report row's height.
    const bool report = GetListViewMode(style) == ListViewMode::Report;
    cRect area;
    GetClientArea(&area);
    const int32_t page = GetListKeyPage(area.GetHeight(), report ? m_reportRowHeight : m_sizes.itemHeight);
    const int32_t c = m_current;
    // ListNavigate gets the column count of the current layout and the page in rows. A result
    // equal to the current index, or out of range, means no move.
    const int32_t next = ListNavigate(key, c, count, GetListColumns(MakeLayout()), page, report);
    if (next == c || next < 0 || next >= count)
        return;
    InvalidateItem(c);
    m_current = next;
    // Shift extends from the anchor, and ctrl keeps the rest of the selection; ctrl alone moves
    // the current item and anchor without selecting; a plain key selects only the new item.
    if (mods.shift && !(style & S::kNoBand)) {
        if (m_anchor >= 0 && m_anchor < count) {
            SelectRange(m_anchor, next, mods.ctrl);
        } else {
            if (!mods.ctrl)
                DeselectAll();
            AddToSelection(next);
        }
    } else if (mods.ctrl) {
        m_anchor = next;
    } else {
        m_anchor = next;
        DeselectAll();
        AddToSelection(next);
    }
    InvalidateItem(next);
    EnsureVisible(next);
    NotifyIndex(NotifyCurrentChanged, next);
    if (style & S::kActivateOnMove)
        ActivateItem(next, false, int32_t(key));
}

void cListBox::OnChar(uint32_t character, uint32_t, uint32_t)
{
    // Backspace drops the last typed character. A character that starts a new search arms a
    // one-second timer that clears the search.
    if (character == VK_BACK) {
        const int32_t length = m_typeAhead.GetLength();
        if (length > 0) {
            Container::cWideString shorter;
            m_typeAhead.Left(shorter, length - 1);
            m_typeAhead = shorter;
        }
    } else {
        if (m_typeAhead.IsEmpty())
            ::SetTimer(GetHandle(), kTypeAheadTimer, 1000, nullptr);
        m_typeAhead.AppendChar(static_cast<char16_t>(character));
    }
    if (m_typeAhead.IsEmpty())
        return;
    // Searches with the typed text starting from the current item; a match becomes the only
    // selected item and the current one.
    const int32_t hit = ListTypeAhead(m_typeAhead, m_current, GetItemCount(),
                                      [&](int32_t i) -> const Container::cWideString& { return m_items[size_t(i)]->text; });
    if (hit < 0)
        return;
    DeselectAll();
    AddToSelection(hit);
    SetCurrent(hit);
    EnsureVisible(hit);
    Repaint();
    NotifyIndex(NotifyCurrentChanged, hit);
    if (GetStyle() & S::kActivateOnMove)
        ActivateItem(hit, false, int32_t(character));
}

bool cListBox::OnTimer(UINT_PTR id, LPARAM procedure)
{
    if (id == kTypeAheadTimer) {
        m_typeAhead.Free();
        ::KillTimer(GetHandle(), kTypeAheadTimer);
        return true;
    }
    // Auto-scroll and smooth-scroll timers belong to the scroll window; other ids go to cWindow.
    if (id == kAutoScrollTimer || id == kSmoothScrollTimer)
        return cScrollWnd::OnTimer(id, procedure);
    return cWindow::OnTimer(id, procedure);
}

bool cListBox::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    // The rename edit losing focus completes the rename.
    if (sender == &m_rename && code == EN_KILLFOCUS) {
        OnRenameDone();
        return true;
    }
    if (sender == &m_header) {
        if (code == cHeaderWindow::kColumnResized) {
            UpdateDocumentSize();
            Repaint();
        } else if (code == cHeaderWindow::kColumnClicked && (GetStyle() & S::kHeaderSort)) {
            const int32_t column = m_header.GetTrackedColumn();
            const cHeaderColumn* state = m_header.GetColumn(column);
            if (state != nullptr) {
                // Clicking the column that is already sorted flips it: ascending becomes
                // descending, any other state becomes ascending. Another column sorts descending
                // only when its state is already 2, so state 0 gives ascending.
                const bool descending = column == m_sortColumn ? state->sortState == 1 : state->sortState == 2;
                Sort(column, descending);
            }
        }
        // Every header command is consumed, even when header sorting is off.
        return true;
    }
    return cScrollWnd::OnCommand(id, code, sender);
}

bool cListBox::OnNotify(NMHDR* header, LRESULT* result)
{
    // Only the list's own tooltip asks for item text here.
    if (header != nullptr && header->code == TTN_GETDISPINFOW && toolTip != nullptr &&
        header->hwndFrom == toolTip->GetHandle()) {
        GetToolTipText(reinterpret_cast<NMTTDISPINFOW*>(header));
        return true;
    }
    return cScrollWnd::OnNotify(header, result);
}

bool cListBox::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->message != WM_KEYDOWN || message->hwnd != GetHandle())
        return false;
    const cModifierState mods = GetModifierKeys();
    const WPARAM key = message->wParam;
    bool dispatch = false;
    // Ctrl with Insert, A, C, V, X, Y or Z, and Shift with Insert or Delete, are dispatched
    // straight to this window and reported as handled. Other ctrl or alt chords are left to the
    // caller; plain keys are dispatched here only when the list is a popup.
    if (mods.ctrl && !mods.shift && !mods.alt &&
        (key == VK_INSERT || key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Y' || key == 'Z'))
        dispatch = true;
    else if (mods.shift && !mods.ctrl && !mods.alt && (key == VK_INSERT || key == VK_DELETE))
        dispatch = true;
    else if (mods.ctrl || mods.alt)
        return false;
    else
        dispatch = (GetStyle() & WS_POPUP) != 0;
    if (!dispatch)
        return false;
    ::TranslateMessage(message);
    ::DispatchMessageW(message);
    return true;
}

}  // namespace Window
