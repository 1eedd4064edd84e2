/*
 * Draws a column header and lets the user press titles and drag dividers. The columns live in
 * m_columns, and every geometry question goes to HeaderWindowRules with a fresh copy of the widths
 * and the live drag derived from m_tracker, so painting, the cursor and hit tests all see the same
 * moving divider. A press records the hit kind and column and starts the tracker; moves repaint
 * either the pressed title or the whole header; the release commits the new width or, for a title
 * released inside its column, notifies the parent through WM_COMMAND. Hit tests add
 * horizontalOffset and verticalOffset to client points, and drawing subtracts them.
 */
#include "window/HeaderWindow_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/ItemRecords.h"
#include "skin/Skin_win.h"
#include "window/HeaderWindowRules.h"

#include <algorithm>

namespace Window
{

cHeaderWindow::cHeaderWindow() : m_tracker(this)
{
}

cHeaderWindow::~cHeaderWindow() = default;

void cHeaderWindow::InsertColumn(int32_t index, const char16_t* text, int32_t width, int32_t data)
{
    cHeaderColumn column;
    column.text.Assign(text != nullptr ? text : u"");
    column.width = width;
    column.data = data;
    // An index out of range is clamped: a negative one inserts first, one past the end appends.
    const int32_t at = std::clamp(index, 0, GetColumnCount());
    m_columns.insert(m_columns.begin() + at, std::move(column));
}

cHeaderColumn* cHeaderWindow::GetColumn(int32_t index)
{
    return index >= 0 && index < GetColumnCount() ? &m_columns[static_cast<size_t>(index)] : nullptr;
}

const cHeaderColumn* cHeaderWindow::GetColumn(int32_t index) const
{
    return index >= 0 && index < GetColumnCount() ? &m_columns[static_cast<size_t>(index)] : nullptr;
}

std::vector<int32_t> cHeaderWindow::Widths() const
{
    std::vector<int32_t> widths;
    widths.reserve(m_columns.size());
    for (const cHeaderColumn& column : m_columns)
        widths.push_back(column.width);
    return widths;
}

int32_t cHeaderWindow::ClientHeight() const
{
    RECT client{};
    // Zero without a window, so every column rectangle is then zero pixels high.
    if (GetHandle() == nullptr || !::GetClientRect(GetHandle(), &client))
        return 0;
    return client.bottom;
}

namespace
{

// The live drag of the tracker when it follows a divider.
cHeaderDrag LiveDrag(const cDragTracker& tracker, int32_t hitKind, int32_t column)
{
    cHeaderDrag drag;
    // Only a divider drag moves edges; a title press leaves the drag empty (column -1), so the
    // widths stay as they are.
    if (tracker.active && hitKind == cHeaderWindow::kHitDivider) {
        drag.column = column;
        drag.delta = tracker.current.x - tracker.start.x;
    }
    return drag;
}

}  // namespace

cRect* cHeaderWindow::GetColumnRect(cRect* rect, int32_t index) const
{
    *rect = HeaderColumnRect(Widths(), index, 0, ClientHeight(), LiveDrag(m_tracker, m_hitKind, m_trackedColumn));
    return rect;
}

int32_t cHeaderWindow::GetTotalWidth() const
{
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    return HeaderTotalWidth(Widths(), client.right);
}

int32_t cHeaderWindow::HitTest(int32_t x, int32_t y, int32_t* column) const
{
    const cHeaderHit hit =
        HeaderHitTest(Widths(), 0, ClientHeight(), LiveDrag(m_tracker, m_hitKind, m_trackedColumn), x, y);
    if (column != nullptr)
        *column = hit.column;
    return hit.kind;
}

bool cHeaderWindow::InTrackedColumn(int32_t x, int32_t y) const
{
    cRect rect;
    GetColumnRect(&rect, m_trackedColumn);
    // The point is in client coordinates, and the offsets bring it into column space as HitTest
    // expects.
    return rect.ContainsXY(x + horizontalOffset, y + verticalOffset);
}

void cHeaderWindow::InvalidateColumn(int32_t index)
{
    cRect rect;
    GetColumnRect(&rect, index);
    // Back from column space to client coordinates; the background is not erased because the
    // rendered picture covers the whole client area.
    const RECT drawn = {rect.left - horizontalOffset, rect.top - verticalOffset, rect.right - horizontalOffset,
                        rect.bottom - verticalOffset};
    ::InvalidateRect(GetHandle(), &drawn, FALSE);
}

void cHeaderWindow::Notify(int32_t code)
{
    HWND window = GetHandle();
    HWND parent = ::GetParent(window);
    if (parent == nullptr)
        return;
    // WM_COMMAND carries the notification code in the high word and the control id in the low
    // word; the id is masked so that it cannot spill into the code. Example: code 2 and id 0x3E9
    // give 0x000203E9.
    const uint32_t id = static_cast<uint32_t>(::GetDlgCtrlID(window)) & 0xFFFFu;
    const WPARAM wParam = static_cast<WPARAM>((static_cast<uint32_t>(code) << 16) | id);
    ::SendMessageW(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(window));
}

// ---- Messages.

bool cHeaderWindow::OnEraseBkgnd(GDI::cDC&)
{
    // The background is drawn by RenderClient as part of the rendered picture, so no separate
    // erase is needed.
    return true;
}

bool cHeaderWindow::OnPaint()
{
    PaintRendered();
    return true;
}

bool cHeaderWindow::OnSetCursor(cWindow*, int32_t, int32_t)
{
    POINT point{};
    GetCursorPosClient(&point);
    // The cursor position is turned into column space first, so the sizing cursor shows exactly
    // where a press would grab a divider.
    const bool divider = HitTest(point.x + horizontalOffset, point.y + verticalOffset, nullptr) == kHitDivider;
    ::SetCursor(::LoadCursorW(nullptr, divider ? IDC_SIZEWE : IDC_ARROW));
    return true;
}

void cHeaderWindow::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    int32_t column = -1;
    const int32_t kind = HitTest(x + horizontalOffset, y + verticalOffset, &column);
    // A press on nothing starts no tracking, so later moves and the release are ignored.
    if (kind == kHitNothing)
        return;
    m_hitKind = kind;
    m_hitColumn = column;
    // LiveDrag and InTrackedColumn read m_trackedColumn, so it is set before the tracker starts.
    m_trackedColumn = column;
    m_tracker.Begin(kind, x, y);
    if (kind == kHitTitle) {
        m_pressed = true;
        InvalidateColumn(column);
    }
}

void cHeaderWindow::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    if (!m_tracker.active)
        return;
    if (m_hitKind == kHitTitle) {
        const bool inside = InTrackedColumn(x, y);
        // Only crossing the column's edge repaints it, so moving within or outside the column
        // costs nothing.
        if (inside != m_pressed) {
            m_pressed = inside;
            InvalidateColumn(m_trackedColumn);
        }
    } else {
        // The live width follows the mouse, and every later column with it.
        Invalidate(false);
    }
    m_tracker.Move(x, y);
}

void cHeaderWindow::OnLButtonUp(uint32_t, int32_t x, int32_t y)
{
    if (!m_tracker.active)
        return;
    m_tracker.End(x, y);
    if (m_hitKind == kHitTitle) {
        Invalidate(false);
        if (InTrackedColumn(x, y))
            Notify(kColumnClicked);
        return;
    }
    if (cHeaderColumn* column = GetColumn(m_trackedColumn)) {
        // The new width is the old one plus the total mouse movement, in 64 bits, clamped into [0,
        // INT32_MAX]. Example: width 80 pressed at x 100 and released at 40 gives 20; released at
        // -50 gives -70, kept at 0, as the live drag showed.
        const int64_t width = int64_t(column->width) + (int64_t(x) - m_tracker.start.x);
        column->width = static_cast<int32_t>(std::clamp<int64_t>(width, 0, INT32_MAX));
    }
    // The whole header is repainted, since every column after the resized one moves with it.
    Invalidate(false);
    Notify(kColumnResized);
}

// ---- Painting.

bool cHeaderWindow::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return false;
    const cRect client(0, 0, target.GetBuffer().GetWidth(), target.GetBuffer().GetHeight());
    HDC dc = target.GetHandle();
    // The previous colour and background mode are saved and restored at the end, so the target's
    // DC is left as it was found.
    const uint32_t previousColour = target.SetTextColor(skin->Color(Skin::cColorSet::FaceText));
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    {
        GDI::cSelectObject font(dc, skin->GetNormalFont());
        skin->DrawHeaderBack(target, client);
        const std::vector<int32_t> widths = Widths();
        const cHeaderDrag drag = LiveDrag(m_tracker, m_hitKind, m_trackedColumn);
        const bool titlePress = m_tracker.active && m_hitKind == kHitTitle;
        for (int32_t i = 0; i < GetColumnCount(); ++i) {
            const cHeaderColumn& column = m_columns[static_cast<size_t>(i)];
            cRect rect = HeaderColumnRect(widths, i, client.top, client.bottom, drag);
            rect = cRect(rect.left - horizontalOffset, rect.top - verticalOffset, rect.right - horizontalOffset,
                         rect.bottom - verticalOffset);
            const bool sorted = i == sortColumn && column.sortState != 0;
            cRect text(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
            // A sorted column keeps the skin's item height free on the right for the sort mark.
            if (sorted)
                text.right -= skin->GetItemHeight();
            uint32_t format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
            // Only bits 2-3 are read: a format of 0x05 centres the title, 0x0C does not.
            if ((column.format & HeaderFormat::kTitleAlignMask) == HeaderFormat::kTitleCentred)
                format |= DT_CENTER;
            Skin::cHeaderItem item;
            item.column = rect;
            item.textRect = text;
            item.format = format;
            item.hot = titlePress && i == m_trackedColumn;
            item.pressed = m_pressed;
            item.title = column.text.GetText();
            item.sortColumn = sorted;
            // A sortState of 1 is ascending; any other non-zero state is drawn as descending.
            item.ascending = column.sortState == 1;
            skin->DrawHeaderItem(target, item);
        }
        skin->DrawHeaderDivider(target, client);
    }
    ::SetBkMode(dc, previousMode);
    target.SetTextColor(previousColour);
    return true;
}

}  // namespace Window
