/*
 * Implements a list box that owns its items, each holding a main text, optional column texts and
 * an icon, and shows them through a scrolling window. Every geometric question (hit tests, item
 * rectangles, document size, visibility) is answered by building a fresh layout snapshot with
 * MakeLayout and passing it to shared layout functions, so nothing positional is cached between
 * calls. Selection changes wrap the item vector in a flags adapter, let the shared selection rules
 * report which indices changed, repaint only those and send WM_NOTIFY to the parent. Item edits
 * reset the hot index, and in most paths also resize the document and repaint. In report mode a
 * header window takes the top of the client area and scrolls horizontally with the list, while a
 * popup edit serves for renaming.
 */
#include "window/ListBox_win.h"
#include "window/ListBox_p.h"

#include "painter/DC_win.h"
#include "painter/Picture.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "skin/TintPicture.h"
#include "window/HeaderWindowRules.h"
#include "window/LanguageText.h"
#include "window/ScrollBar_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Window
{

namespace
{

using Flag = uint32_t;
namespace S = ListBoxStyle;
namespace F = ListBoxItemFlag;

// The items' flags as the selection rules see them.
class cItemFlagsOf : public cListItemFlags
{
public:
    // Holds a reference to the item vector, so each instance lives only on the stack of one
    // selection call and must not outlive the list.
    explicit cItemFlagsOf(std::vector<std::unique_ptr<cListBox::cItem>>& items) : m_items(items) {}
    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    // Indices are not checked here; the selection rules must pass values in 0..GetCount()-1.
    uint32_t GetFlags(int32_t index) const override { return m_items[size_t(index)]->flags; }
    void SetFlags(int32_t index, uint32_t flags) override { m_items[size_t(index)]->flags = flags; }

private:
    std::vector<std::unique_ptr<cListBox::cItem>>& m_items;
};

// Column 0 the main text, else the column text; a null string is the null text.
int32_t CompareColumns(const cListBox::cItem* a, const cListBox::cItem* b, intptr_t column)
{
    // The column comes through the sort callback's intptr_t parameter and is narrowed back to
    // int32_t.
    return CompareListTexts(a->GetColumnText(int32_t(column)), b->GetColumnText(int32_t(column)));
}

}  // namespace

// ---- Items.

cListBox::cItem::~cItem()
{
    // The item owns its icon handle, so one HICON must not be shared between items or destroyed
    // elsewhere.
    if (icon != nullptr)
        ::DestroyIcon(icon);
}

void cListBox::cItem::SetText(int32_t column, const char16_t* value)
{
    if (column < 0)
        return;
    if (column == 0) {
        text.Assign(value);
        return;
    }
    // Column n is stored at slot n-1, and missing slots are filled with empty strings. For
    // example, SetText(3, ...) on an item with no column texts pushes three strings and writes
    // slot 2, so columns 1 and 2 read as empty rather than null.
    while (columnTexts.size() < size_t(column))
        columnTexts.push_back(std::make_unique<Container::cWideString>());
    columnTexts[size_t(column) - 1]->Assign(value);
}

const Container::cWideString* cListBox::cItem::GetColumnText(int32_t column) const
{
    if (column == 0)
        return &text;
    // A column beyond the stored slots yields null, not an empty string.
    if (column < 0 || size_t(column) > columnTexts.size())
        return nullptr;
    return columnTexts[size_t(column) - 1].get();
}

cListBox::cListBox()
{
    // Default sizes used until SetItemSizes runs, in the order image width, image height, cell
    // width, cell height, item width, item height.
    m_sizes = {16, 16, 20, 20, 24, 24};
    m_tracker.owner = this;
}

cListBox::~cListBox()
{
    // Destroys the items, and with them their icons, in the destructor body before any member is
    // torn down.
    m_items.clear();
}

const char16_t* cListBox::GetClassName() const
{
    return u"VeskList";
}

uint32_t cListBox::GetStyle() const
{
    // Without a window the style reads as 0, so layouts built then see no style bits at all.
    return GetHandle() != nullptr ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
}

int32_t cListBox::LineHeight() const
{
    const Skin::cSkin* skin = GetSkin();
    // 16 pixels is the fallback when no skin is set.
    return skin != nullptr ? skin->GetItemHeight() : 16;
}

// Built fresh on every call because it reads live window state (style, client area, header width,
// image lists); a stale copy would be wrong after any resize, scroll-bar change or zoom.
cListLayout cListBox::MakeLayout() const
{
    cListLayout l;
    l.style = GetStyle();
    l.base = m_base;
    l.current = m_sizes;
    l.textLines = textLines;
    l.lineHeight = LineHeight();
    l.reportImageHeight = m_reportImageHeight;
    l.reportRowHeight = m_reportRowHeight;
    cRect view;
    GetViewRect(&view);
    l.viewWidth = view.GetWidth();
    GetClientArea(&l.client);
    // -1 tells the layout that there is no header window.
    l.headerWidth = m_header.GetHandle() != nullptr ? m_header.GetTotalWidth() : -1;
    l.smallImageSize = ImageListSize(smallImages);
    l.reportImageSize = l.smallImageSize;
    // The first picture's size, when one exists, overrides the small image list's size for report
    // rows.
    if (pictures != nullptr && !pictures->empty() && pictures->front() != nullptr)
        l.reportImageSize = cPoint(pictures->front()->GetWidth(), pictures->front()->GetHeight());
    return l;
}

cListBox::cItem* cListBox::GetItem(int32_t index) const
{
    // Out-of-range indices, including -1, give null; NotifyParent relies on this for notifications
    // that carry no single item.
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

cListBox::cItem* cListBox::InsertItem(int32_t index, const char16_t* text)
{
    // An index equal to the count appends.
    if (index < 0 || index > GetItemCount())
        return nullptr;
    auto item = std::make_unique<cItem>();
    item->text.Assign(text);
    cItem* result = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    // Inserting shifts indices, so the hot item is forgotten rather than left pointing at the
    // wrong row.
    m_hot = -1;
    UpdateDocumentSize();
    Repaint();
    return result;
}

void cListBox::InsertItemObject(int32_t index, cItem* item)
{
    // Out of range the call is ignored and the caller keeps the item.
    if (item == nullptr || index < 0 || index > GetItemCount())
        return;
    // The unique_ptr takes ownership, so the item must have been allocated with new and must not
    // be deleted by the caller after this succeeds.
    m_items.insert(m_items.begin() + index, std::unique_ptr<cItem>(item));
}

cListBox::cItem* cListBox::AddItem(const char16_t* text)
{
    auto item = std::make_unique<cItem>();
    item->text.Assign(text);
    m_items.push_back(std::move(item));
    m_hot = -1;
    return m_items.back().get();
}

int32_t cListBox::AddItemSorted(const char16_t* text)
{
    const Container::cWideString value(text);
    int32_t index = 0;
    // A linear scan that stops after all items comparing less or equal, so equal texts keep
    // insertion order. For example, with "a","b","b","c", inserting "b" gives index 3. The result
    // is only ordered if the existing items are already sorted by CompareListTexts.
    while (index < GetItemCount() && CompareListTexts(&m_items[size_t(index)]->text, &value) <= 0)
        ++index;
    auto item = std::make_unique<cItem>();
    item->text.Assign(text);
    m_items.insert(m_items.begin() + index, std::move(item));
    m_hot = -1;
    return index;
}

void cListBox::DeleteItem(int32_t index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // The current index is recalculated before the erase, while the indices still refer to the
    // vector as it was.
    if (m_current < GetItemCount())
        m_current = CurrentAfterDelete(m_current, index);
    m_items.erase(m_items.begin() + index);
    m_hot = -1;
    UpdateDocumentSize();
    Repaint();
}

void cListBox::DeleteAllItems()
{
    m_items.clear();
    // -1 means no current, anchor or hot item.
    m_current = m_anchor = m_hot = -1;
    // Without a window only the items and indices are cleared; OnDestroy also calls this.
    if (GetHandle() != nullptr) {
        UpdateDocumentSize();
        Repaint();
    }
}

int32_t cListBox::FindItem(const char16_t* text, bool exact) const
{
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        const Container::cWideString& t = m_items[size_t(i)]->text;
        // The first match wins, and only the main text is searched. Exact mode uses IsEqual,
        // otherwise the comparison ignores case.
        if (exact ? t.IsEqual(text) : t.CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}

int32_t cListBox::HitTest(int32_t x, int32_t y) const
{
    return ListHitTest(MakeLayout(), GetItemCount(), x, y);
}

bool cListBox::GetItemRects(cItemRects* rects, int32_t index) const
{
    if (rects == nullptr || index < 0 || index >= GetItemCount())
        return false;
    // The rectangles are in logical (document) coordinates; callers convert them to client
    // coordinates through mapping.
    GetListItemRects(MakeLayout(), index, *rects);
    return true;
}

void cListBox::InvalidateItem(int32_t index)
{
    cItemRects r;
    if (GetHandle() == nullptr || !GetItemRects(&r, index))
        return;
    // FALSE skips the background erase, matching OnEraseBkgnd.
    RECT rc{mapping.ToClientX(r.item.left), mapping.ToClientY(r.item.top), mapping.ToClientX(r.item.right),
            mapping.ToClientY(r.item.bottom)};
    ::InvalidateRect(GetHandle(), &rc, FALSE);
}

void cListBox::EnsureVisible(int32_t index)
{
    cItemRects r;
    if (!GetItemRects(&r, index))
        return;
    cRect view;
    GetViewRect(&view);
    // The current scroll positions are the starting values; ListEnsureVisible rewrites x and y in
    // place and returns false when the cell is already inside the view, so nothing scrolls.
    int32_t x = GetScrollPos(kHorizontal);
    int32_t y = GetScrollPos(kVertical);
    // The document's point at the view's top-left corner is the scroll position (the view starts below a header).
    const cRect inDocument(x, y, x + view.GetWidth(), y + view.GetHeight());
    if (!ListEnsureVisible(inDocument, r.cell, x, y))
        return;
    // Thumb-position commands with full 32-bit positions, which the scroll window applies smoothly.
    OnHScroll(SB_THUMBPOSITION, x, nullptr);
    // Both axes are sent even if only one changed. Going through OnHScroll also moves the header's
    // offset.
    OnVScroll(SB_THUMBPOSITION, y, nullptr);
    Repaint();
}

void cListBox::SetCurrent(int32_t index)
{
    const int32_t old = m_current;
    // The anchor follows the current item, so a later range extension starts here. Passing -1 as
    // old is harmless because InvalidateItem rejects indices that have no rectangles.
    m_current = m_anchor = index;
    if (old != index) {
        InvalidateItem(old);
        InvalidateItem(index);
    }
}

int32_t cListBox::GetSelectedCount() const
{
    int32_t n = 0;
    for (const auto& item : m_items)
        n += (item->flags & F::kSelected) ? 1 : 0;
    return n;
}

int32_t cListBox::GetNextSelected(int32_t after) const
{
    // after = -1 starts at item 0, and std::max clamps anything lower to 0 as well.
    for (int32_t i = std::max(0, after + 1); i < GetItemCount(); ++i) {
        if (m_items[size_t(i)]->flags & F::kSelected)
            return i;
    }
    return -1;
}

void cListBox::UpdateDocumentSize()
{
    if (GetHandle() == nullptr)
        return;
    // Setting the scroll sizes can add or remove scroll bars, which changes the view and so the
    // layout and size. The loop repeats until the view rectangle and both bars' presence are
    // stable, and stops after four passes in any case.
    for (int32_t pass = 0; pass < 4; ++pass) {
        cRect before;
        GetViewRect(&before);
        const bool hadH = GetOwnBar(kHorizontal).GetHandle() != nullptr;
        const bool hadV = GetOwnBar(kVertical).GetHandle() != nullptr;
        cRect area;
        GetClientArea(&area);
        // Right edge of the last header column, or -1 when there is no header or it has no
        // columns.
        int32_t lastRight = -1;
        if (m_header.GetHandle() != nullptr && m_header.GetColumnCount() > 0) {
            cRect column;
            m_header.GetColumnRect(&column, m_header.GetColumnCount() - 1);
            lastRight = column.right;
        }
        const cPoint size =
            GetListDocumentSize(MakeLayout(), GetItemCount(), area.GetWidth(), ::GetSystemMetrics(SM_CXVSCROLL), lastRight);
        SetScrollSizes(0, 0, size.x, size.y, 0, 0, size.x, size.y, m_sizes.itemWidth, m_sizes.itemHeight);
        cRect after;
        GetViewRect(&after);
        if (after == before && hadH == (GetOwnBar(kHorizontal).GetHandle() != nullptr) &&
            hadV == (GetOwnBar(kVertical).GetHandle() != nullptr))
            break;
    }
}

// ---- Selection.

void cListBox::Repaint()
{
    // false asks for no background erase.
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cListBox::RepaintChanged(const cChangedItems& changed)
{
    if (GetHandle() == nullptr || changed.empty())
        return;
    // One layout for the whole batch: a selection change may touch every item.
    const cListLayout layout = MakeLayout();
    cItemRects r;
    for (int32_t index : changed) {
        if (!GetListItemRects(layout, index, r))
            return;
        RECT rc{mapping.ToClientX(r.item.left), mapping.ToClientY(r.item.top), mapping.ToClientX(r.item.right),
                mapping.ToClientY(r.item.bottom)};
        ::InvalidateRect(GetHandle(), &rc, FALSE);
    }
}

void cListBox::NotifyIndex(int32_t code, int32_t index)
{
    cNotifyInfo info;
    info.index = index;
    NotifyParent(code, &info);
}

void cListBox::SelectItem(int32_t index, bool extend, bool toggle)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    // Nothing is repainted or sent when the rules report no change.
    if (!ListSelectItem(flags, index, extend, toggle, changed))
        return;
    RepaintChanged(changed);
    // Single-item changes name the item in the notification.
    NotifyIndex(NotifySelectionChanged, index);
}

void cListBox::ExtendSelection(int32_t from, int32_t to, bool toggle)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    if (!ListExtendSelection(flags, from, to, toggle, changed))
        return;
    RepaintChanged(changed);
    // -1 means no single item, and NotifyParent then leaves the item pointer null.
    NotifyIndex(NotifySelectionChanged, -1);
}

void cListBox::SelectRange(int32_t from, int32_t to, bool keep)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    if (!ListSelectRange(flags, from, to, keep, changed))
        return;
    RepaintChanged(changed);
    NotifyIndex(NotifySelectionChanged, -1);
}

void cListBox::SelectInRect(bool extend, bool toggle, const cRect& rect)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    // The result is not checked here, so the parent is notified even when nothing changed.
    ListSelectInRect(flags, MakeLayout(), extend, toggle, rect, changed);
    RepaintChanged(changed);
    NotifyIndex(NotifySelectionChanged, -1);
}

void cListBox::SelectAll(bool notify)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    ListSelectAll(flags, changed);
    RepaintChanged(changed);
    // Callers selecting programmatically can skip the parent notification.
    if (notify)
        NotifyIndex(NotifySelectionChanged, -1);
}

void cListBox::AddToSelection(int32_t index)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    // The same rule as SelectItem with extend set and toggle cleared, but the parent is notified
    // whether or not anything changed.
    ListSelectItem(flags, index, true, false, changed);
    RepaintChanged(changed);
    NotifyIndex(NotifySelectionChanged, index);
}

void cListBox::DeselectItem(int32_t index)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    if (!ListDeselectItem(flags, index, changed))
        return;
    RepaintChanged(changed);
    NotifyIndex(NotifySelectionChanged, -1);
}

void cListBox::DeselectAll()
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    // Changed items are repainted, but the parent is never told.
    ListDeselectAll(flags, changed);
    RepaintChanged(changed);
}

// ---- Sizes.

void cListBox::SetItemSizes(int32_t imageWidth, int32_t imageHeight, int32_t cellWidth, int32_t cellHeight,
                            int32_t itemWidth, int32_t itemHeight)
{
    // The base sizes are the reference that zoomed sizes are derived from; the current sizes are
    // reset to them.
    m_base = {imageWidth, imageHeight, cellWidth, cellHeight, itemWidth, itemHeight};
    m_sizes = m_base;
    UpdateDocumentSize();
    Repaint();
}

void cListBox::SetImageSize(int32_t width, int32_t height)
{
    // Derived from the base sizes rather than the current ones, so repeated zooms don't compound.
    m_sizes = ListSizesForImage(m_base, width, height);
    UpdateDocumentSize();
    Repaint();
}

void cListBox::ZoomImage(int32_t delta)
{
    const int32_t height = ZoomListImageHeight(m_sizes.imageHeight, delta);
    int32_t width = 0;
    // No-op when the zoomed height equals the current one or no width can be found for it.
    if (height == m_sizes.imageHeight || !ZoomListImageWidth(m_base, height, width))
        return;
    SetImageSize(width, height);
}

// ---- Header and sorting.

void cListBox::CreateHeader()
{
    if (GetHandle() == nullptr || m_header.GetHandle() != nullptr)
        return;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    // The header is LineHeight()+4 tall, the same height RecalcLayout later gives it.
    m_header.Create(0, u"", WS_CHILD | WS_VISIBLE, client.left, client.top, client.right, client.top + LineHeight() + 4,
                    this, nullptr, nullptr);
    // The header takes space from the client area, so the document size is recomputed.
    UpdateDocumentSize();
}

int32_t cListBox::GetColumnCount() const
{
    return m_header.GetHandle() != nullptr ? m_header.GetColumnCount() : 0;
}

void cListBox::Sort(int32_t column, bool descending)
{
    // The column serves both as the header's sort column and as CompareColumns' parameter.
    SortItems(column, descending, CompareColumns, column);
}

void cListBox::SortItems(int32_t column, bool descending, cCompare compare, intptr_t parameter)
{
    if (m_header.GetHandle() != nullptr) {
        // Sort state 2 marks descending and 1 ascending; a column outside the header clears the
        // header's sort column.
        if (column >= 0 && column < m_header.GetColumnCount()) {
            m_header.sortColumn = column;
            m_header.GetColumn(column)->sortState = descending ? 2 : 1;
        } else {
            m_header.sortColumn = -1;
        }
        m_header.Invalidate(false);
    }
    // The column and direction are recorded even when no sort happens (fewer than two items or no
    // compare function).
    m_sortColumn = column;
    m_sortDescending = descending;
    if (m_items.size() < 2 || compare == nullptr)
        return;
    // Moves the owning pointers, so item addresses stay valid while their indices change.
    QuickSortListItems(m_items, descending, [&](const std::unique_ptr<cItem>& a, const std::unique_ptr<cItem>& b) {
        return compare(a.get(), b.get(), parameter);
    });
    Repaint();
}

// ---- Notifications.

LRESULT cListBox::NotifyParent(int32_t code, cNotifyInfo* record)
{
    if (record == nullptr)
        return 0;
    // The item pointer is resolved from the index just before sending.
    record->item = GetItem(record->index);
    return SendNotify(code, record);
}

LRESULT cListBox::SendNotify(int32_t code, cNotifyInfo* record)
{
    // An explicit notifyTarget takes precedence over the parent window object.
    cWindow* target = notifyTarget != nullptr ? notifyTarget : GetParentObject();
    if (record == nullptr || target == nullptr || target->GetHandle() == nullptr || GetHandle() == nullptr)
        return 0;
    // The control ID goes both into wParam and into the header's idFrom, as WM_NOTIFY expects; the
    // target's return value is passed back.
    const int id = ::GetDlgCtrlID(GetHandle());
    record->header.hwndFrom = GetHandle();
    record->header.idFrom = static_cast<UINT_PTR>(id);
    record->header.code = static_cast<UINT>(code);
    return ::SendMessageW(target->GetHandle(), WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(record));
}

void cListBox::ActivateItem(int32_t index, bool isExplicit, int32_t how)
{
    cNotifyInfo info;
    info.index = index;
    info.isExplicit = isExplicit;
    info.how = how;
    NotifyParent(NotifyActivate, &info);
}

void cListBox::OnRenameDone() {}

void cListBox::BeginRename(const char16_t* defaultText)
{
    // Only the first selected item is renamed.
    const int32_t index = GetNextSelected(-1);
    cItemRects r;
    // Needs the rename edit that OnAttach creates.
    if (index < 0 || !GetItemRects(&r, index) || m_rename.GetHandle() == nullptr)
        return;
    // Inset one pixel on each side of the text rectangle.
    cRect rect(mapping.ToClientX(r.text.left) + 1, mapping.ToClientY(r.text.top) + 1,
               mapping.ToClientX(r.text.right) - 1, mapping.ToClientY(r.text.bottom) - 1);
    // In report mode the edit extends to the first column's right edge.
    if (GetListViewMode(GetStyle()) == ListViewMode::Report && m_header.GetColumnCount() > 0) {
        cRect column;
        m_header.GetColumnRect(&column, 0);
        rect.right = mapping.ToClientX(column.right) - 1;
    }
    // The edit is a popup window, so its position is converted to screen coordinates (the null
    // target of MapWindowPoints).
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(GetHandle(), nullptr, corners, 2);
    ::MoveWindow(m_rename.GetHandle(), corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                 corners[1].y - corners[0].y, TRUE);
    const cItem& item = *m_items[size_t(index)];
    // The default text is used only when the item's own text is empty.
    m_rename.SetTextQuiet(item.text.IsEmpty() && defaultText != nullptr ? defaultText : item.text.GetText());
    ::SendMessageW(m_rename.GetHandle(), EM_SETSEL, 0, -1);
    ::ShowWindow(m_rename.GetHandle(), SW_SHOW);
    ::SetFocus(m_rename.GetHandle());
}

void cListBox::RegisterToolTip()
{
    if (toolTip == nullptr || toolTip->GetHandle() == nullptr || GetHandle() == nullptr)
        return;
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = GetHandle();
    info.uId = 0;
    // The tool covers a screen-sized rectangle, so any point in the window triggers it; the text
    // is requested through the callback that GetToolTipText answers.
    info.rect = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    info.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(toolTip->GetHandle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void cListBox::GetToolTipText(NMTTDISPINFOW* record)
{
    POINT cursor{};
    GetCursorPosClient(&cursor);
    // The view mapping starts below a visible header, so the header's height is taken off here.
    const int32_t dx = mapping.ToLogicalX(cursor.x);
    const int32_t dy = mapping.ToLogicalY(cursor.y);
    cItemRects r;
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        // Linear search, building a layout for each item tested; when no item is under the cursor,
        // szText is left untouched.
        if (GetItemRects(&r, i) && r.item.ContainsXY(dx, dy)) {
            const Container::cWideString& text = m_items[size_t(i)]->text;
            // szText holds 80 characters, so at most 79 are copied before the terminator. For
            // example, a 100-character text shows its first 79.
            const int32_t n = std::min<int32_t>(79, text.GetLength());
            if (n > 0)
                std::memcpy(record->szText, text.GetBuffer(), size_t(n) * sizeof(wchar_t));
            record->szText[n] = 0;
            return;
        }
    }
}

void cListBox::BeginHotTracking()
{
    POINT cursor{};
    GetCursorPosClient(&cursor);
    m_tracker.Begin(0, cursor.x, cursor.y);
    // Marks what kind of tracking is running.
    m_tracker.extra = TrackHot;
}

void cListBox::EndTracking()
{
    POINT cursor{};
    GetCursorPosClient(&cursor);
    // Ends at the current cursor position; StopTracking does the same at a point the caller
    // supplies.
    m_tracker.End(cursor.x, cursor.y);
    ::ReleaseCapture();
}

void cListBox::StopTracking(int32_t x, int32_t y)
{
    m_tracker.End(x, y);
    ::ReleaseCapture();
}

// ---- Window operations.

void cListBox::GetClientArea(cRect* rect) const
{
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    *rect = ToRect(client);
    if (m_header.GetHandle() != nullptr && m_header.IsVisible()) {
        RECT header{};
        ::GetWindowRect(m_header.GetHandle(), &header);
        // Clamped to the bottom so the rectangle never inverts when the window is shorter than the
        // header.
        rect->top = std::min<int32_t>(rect->bottom, rect->top + (header.bottom - header.top));
    }
}

void cListBox::RecalcLayout()
{
    // The base lays out the scroll bars first, then the header is created, shown or hidden for the
    // current mode.
    cScrollWnd::RecalcLayout();
    const uint32_t style = GetStyle();
    // The header exists only in report mode with kShowHeader; SW_SHOWNA shows it without
    // activating it.
    if (GetListViewMode(style) == ListViewMode::Report && (style & S::kShowHeader)) {
        if (m_header.GetHandle() == nullptr)
            CreateHeader();
        else if (!m_header.IsVisible())
            ::ShowWindow(m_header.GetHandle(), SW_SHOWNA);
    } else if (m_header.GetHandle() != nullptr && m_header.IsVisible()) {
        ::ShowWindow(m_header.GetHandle(), SW_HIDE);
    }
    if (m_header.GetHandle() != nullptr && m_header.IsVisible()) {
        RECT client{};
        ::GetClientRect(GetHandle(), &client);
        int32_t width = client.right - client.left;
        // The header stops short of the list's own vertical scroll bar.
        if (GetOwnBar(kVertical).GetHandle() != nullptr) {
            RECT bar{};
            ::GetWindowRect(GetOwnBar(kVertical).GetHandle(), &bar);
            width -= bar.right - bar.left;
        }
        ::MoveWindow(m_header.GetHandle(), client.left, client.top, width, LineHeight() + 4, TRUE);
    }
    // Showing or hiding the header changes the client area, so the document size is recomputed
    // afterwards.
    UpdateDocumentSize();
    Repaint();
}

void cListBox::OnAttach(uint32_t style)
{
    wchar_t className[64] = {};
    ::GetClassNameW(GetHandle(), className, 64);
    if (std::wcscmp(className, L"VeskList") != 0) {
        // A window of another class becomes an icon view and keeps its high style word.
        const uint32_t have = GetStyle();
        ::SetWindowLongPtrW(GetHandle(), GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>((have & 0xFFFF0000u) | 0x0100u)));
    }
    cScrollWnd::OnAttach(style);
    const int32_t h = LineHeight();
    // Sizes follow the skin's line height. For example, an item height of 16 gives cell and item
    // height 16, report image height 18 and report row height 20.
    m_sizes.cellWidth = m_sizes.itemWidth = 16;
    m_sizes.cellHeight = m_sizes.itemHeight = h;
    m_reportImageHeight = h + 2;
    m_reportRowHeight = h + 4;
    if (m_rename.GetHandle() == nullptr) {
        // Created hidden (no WS_VISIBLE) at a 10 by 10 placeholder size; BeginRename moves and
        // shows it.
        m_rename.Create(WS_POPUP | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 10, 10, this, 0);
        if (m_rename.GetHandle() != nullptr && GetSkin() != nullptr)
            ::SendMessageW(m_rename.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetSkin()->GetNormalFont()), 0);
    }
    RecalcLayout();
}

int32_t cListBox::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cScrollWnd::OnCreate(create);
    // Indices are reset after the base has created the window.
    m_current = m_anchor = m_hot = -1;
    return result;
}

void cListBox::OnDestroy()
{
    // Items go first, then the header and rename windows, before the base cleanup.
    DeleteAllItems();
    if (m_header.GetHandle() != nullptr)
        ::DestroyWindow(m_header.GetHandle());
    if (m_rename.GetHandle() != nullptr)
        ::DestroyWindow(m_rename.GetHandle());
    cScrollWnd::OnDestroy();
}

void cListBox::OnStyleChanged(int32_t which, STYLESTRUCT* styles)
{
    // The layout is redone before the base handler, since the view mode or the header bit may have
    // changed.
    RecalcLayout();
    cScrollWnd::OnStyleChanged(which, styles);
}

LRESULT cListBox::OnGetDlgCode(int32_t, MSG*)
{
    // Arrow keys and characters go to the list instead of to dialog navigation.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void cListBox::OnSize(int32_t type, int32_t width, int32_t height)
{
    // The order is document size, base resize, view mapping, then layout. When a header exists, a
    // second RecalcLayout runs with the header already moved by the first.
    UpdateDocumentSize();
    cScrollWnd::OnSize(type, width, height);
    UpdateViewMapping();
    RecalcLayout();
    if (m_header.GetHandle() != nullptr)
        RecalcLayout();
}

bool cListBox::OnEraseBkgnd(GDI::cDC&)
{
    // Reports the background as erased without drawing it, so there is no separate erase before
    // painting.
    return true;
}

void cListBox::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    cScrollWnd::OnHScroll(code, position, sender);
    if (m_header.GetHandle() != nullptr) {
        // Keeps the header's columns lined up with the scrolled rows.
        m_header.horizontalOffset = GetScrollPos(kHorizontal);
        m_header.Invalidate(false);
    }
}

// Frame and client are both invalidated so drawing that depends on focus is refreshed.
void cListBox::OnSetFocus(cWindow* previous)
{
    // The base tells the parent's object and runs the default handling.
    cScrollWnd::OnSetFocus(previous);
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void cListBox::OnKillFocus(cWindow* next)
{
    // The base tells the parent's object and runs the default handling.
    cScrollWnd::OnKillFocus(next);
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace Window
