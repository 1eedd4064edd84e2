#include "window/ListBox_win.h"

#include "painter/DC_win.h"
#include "painter/Picture.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "skin/TintPicture.h"
#include "window/HeaderGeometry.h"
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

constexpr uint32_t kSingleLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// The items' flags as the selection rules see them.
class cItemFlagsOf : public cListItemFlags
{
public:
    explicit cItemFlagsOf(std::vector<std::unique_ptr<cListBox::cItem>>& items) : m_items(items) {}
    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }
    uint32_t GetFlags(int32_t index) const override { return m_items[size_t(index)]->flags; }
    void SetFlags(int32_t index, uint32_t flags) override { m_items[size_t(index)]->flags = flags; }

private:
    std::vector<std::unique_ptr<cListBox::cItem>>& m_items;
};

// Column 0 the main text, else the column text; a null string is the null text.
int32_t CompareColumns(const cListBox::cItem* a, const cListBox::cItem* b, intptr_t column)
{
    return CompareListTexts(a->GetColumnText(int32_t(column)), b->GetColumnText(int32_t(column)));
}

cPoint ImageListSize(const cListBox::cImageList* list)
{
    int cx = 0, cy = 0;
    if (list != nullptr && list->handle != nullptr && ImageList_GetIconSize(list->handle, &cx, &cy))
        return cPoint(cx, cy);
    return cPoint(0, 0);
}

bool ImageListHas(const cListBox::cImageList* list, int32_t index)
{
    return list != nullptr && list->handle != nullptr && index >= 0 && index < ImageList_GetImageCount(list->handle);
}

void DrawImageListImage(HDC dc, const cListBox::cImageList* list, int32_t index, const cRect& rect, bool ghosted)
{
    const cPoint size = ImageListSize(list);
    const int32_t x = (rect.left + rect.right) / 2 - size.x / 2;
    const int32_t y = (rect.top + rect.bottom) / 2 - size.y / 2;
    ImageList_Draw(list->handle, index, dc, x, y, ILD_TRANSPARENT | (ghosted ? ILD_BLEND50 : 0));
}

LPARAM PackClient(int32_t x, int32_t y)
{
    return MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

}  // namespace

// ---- Items.

cListBox::cItem::~cItem()
{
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
    while (columnTexts.size() < size_t(column))
        columnTexts.push_back(std::make_unique<Container::cWideString>());
    columnTexts[size_t(column) - 1]->Assign(value);
}

const Container::cWideString* cListBox::cItem::GetColumnText(int32_t column) const
{
    if (column == 0)
        return &text;
    if (column < 0 || size_t(column) > columnTexts.size())
        return nullptr;
    return columnTexts[size_t(column) - 1].get();
}

cListBox::cListBox()
{
    m_sizes = {16, 16, 20, 20, 24, 24};
    m_tracker.owner = this;
}

cListBox::~cListBox()
{
    m_items.clear();
}

const char16_t* cListBox::GetClassName() const
{
    return u"VeskList";
}

uint32_t cListBox::GetStyle() const
{
    return GetHandle() != nullptr ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
}

int32_t cListBox::LineHeight() const
{
    const Skin::cSkin* skin = GetSkin();
    return skin != nullptr ? skin->GetItemHeight() : 16;
}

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
    l.headerWidth = m_header.GetHandle() != nullptr ? m_header.GetTotalWidth() : -1;
    l.smallImageSize = ImageListSize(smallImages);
    l.reportImageSize = l.smallImageSize;
    if (pictures != nullptr && !pictures->empty() && pictures->front() != nullptr)
        l.reportImageSize = cPoint(pictures->front()->GetWidth(), pictures->front()->GetHeight());
    return l;
}

cListBox::cItem* cListBox::GetItem(int32_t index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

cListBox::cItem* cListBox::InsertItem(int32_t index, const char16_t* text)
{
    if (index < 0 || index > GetItemCount())
        return nullptr;
    auto item = std::make_unique<cItem>();
    item->text.Assign(text);
    cItem* result = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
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
    m_current = m_anchor = m_hot = -1;
    if (GetHandle() != nullptr) {
        UpdateDocumentSize();
        Repaint();
    }
}

int32_t cListBox::FindItem(const char16_t* text, bool exact) const
{
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        const Container::cWideString& t = m_items[size_t(i)]->text;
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
    GetListItemRects(MakeLayout(), index, *rects);
    return true;
}

void cListBox::InvalidateItem(int32_t index)
{
    cItemRects r;
    if (GetHandle() == nullptr || !GetItemRects(&r, index))
        return;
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
    int32_t x = GetScrollPos(kHorizontal);
    int32_t y = GetScrollPos(kVertical);
    const cRect inDocument(view.left + x, view.top + y, view.right + x, view.bottom + y);
    if (!ListEnsureVisible(inDocument, r.cell, x, y))
        return;
    // Thumb-position commands with full 32-bit positions, which the scroll window applies smoothly.
    OnHScroll(SB_THUMBPOSITION, x, nullptr);
    OnVScroll(SB_THUMBPOSITION, y, nullptr);
    Repaint();
}

void cListBox::SetCurrent(int32_t index)
{
    const int32_t old = m_current;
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
    for (int32_t pass = 0; pass < 4; ++pass) {
        cRect before;
        GetViewRect(&before);
        const bool hadH = GetOwnBar(kHorizontal).GetHandle() != nullptr;
        const bool hadV = GetOwnBar(kVertical).GetHandle() != nullptr;
        cRect area;
        GetClientArea(&area);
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
    if (!ListSelectItem(flags, index, extend, toggle, changed))
        return;
    RepaintChanged(changed);
    NotifyIndex(NotifySelectionChanged, index);
}

void cListBox::ExtendSelection(int32_t from, int32_t to, bool toggle)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
    if (!ListExtendSelection(flags, from, to, toggle, changed))
        return;
    RepaintChanged(changed);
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
    if (notify)
        NotifyIndex(NotifySelectionChanged, -1);
}

void cListBox::AddToSelection(int32_t index)
{
    cItemFlagsOf flags(m_items);
    cChangedItems changed;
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
    ListDeselectAll(flags, changed);
    RepaintChanged(changed);
}

// ---- Sizes.

void cListBox::SetItemSizes(int32_t imageWidth, int32_t imageHeight, int32_t cellWidth, int32_t cellHeight,
                            int32_t itemWidth, int32_t itemHeight)
{
    m_base = {imageWidth, imageHeight, cellWidth, cellHeight, itemWidth, itemHeight};
    m_sizes = m_base;
    UpdateDocumentSize();
    Repaint();
}

void cListBox::SetImageSize(int32_t width, int32_t height)
{
    m_sizes = ListSizesForImage(m_base, width, height);
    UpdateDocumentSize();
    Repaint();
}

void cListBox::ZoomImage(int32_t delta)
{
    const int32_t height = ZoomListImageHeight(m_sizes.imageHeight, delta);
    int32_t width = 0;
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
    m_header.Create(0, u"", WS_CHILD | WS_VISIBLE, client.left, client.top, client.right, client.top + LineHeight() + 4,
                    this, nullptr, nullptr);
    UpdateDocumentSize();
}

int32_t cListBox::GetColumnCount() const
{
    return m_header.GetHandle() != nullptr ? m_header.GetColumnCount() : 0;
}

void cListBox::Sort(int32_t column, bool descending)
{
    SortItems(column, descending, CompareColumns, column);
}

void cListBox::SortItems(int32_t column, bool descending, cCompare compare, intptr_t parameter)
{
    if (m_header.GetHandle() != nullptr) {
        if (column >= 0 && column < m_header.GetColumnCount()) {
            m_header.sortColumn = column;
            m_header.GetColumn(column)->sortState = descending ? 2 : 1;
        } else {
            m_header.sortColumn = -1;
        }
        m_header.Invalidate(false);
    }
    m_sortColumn = column;
    m_sortDescending = descending;
    if (m_items.size() < 2 || compare == nullptr)
        return;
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
    record->item = GetItem(record->index);
    return SendNotify(code, record);
}

LRESULT cListBox::SendNotify(int32_t code, cNotifyInfo* record)
{
    cWindow* target = notifyTarget != nullptr ? notifyTarget : GetParentObject();
    if (record == nullptr || target == nullptr || target->GetHandle() == nullptr || GetHandle() == nullptr)
        return 0;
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
    const int32_t index = GetNextSelected(-1);
    cItemRects r;
    if (index < 0 || !GetItemRects(&r, index) || m_rename.GetHandle() == nullptr)
        return;
    cRect rect(mapping.ToClientX(r.text.left) + 1, mapping.ToClientY(r.text.top) + 1,
               mapping.ToClientX(r.text.right) - 1, mapping.ToClientY(r.text.bottom) - 1);
    if (GetListViewMode(GetStyle()) == ListViewMode::Report && m_header.GetColumnCount() > 0) {
        cRect column;
        m_header.GetColumnRect(&column, 0);
        rect.right = mapping.ToClientX(column.right) - 1;
    }
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(GetHandle(), nullptr, corners, 2);
    ::MoveWindow(m_rename.GetHandle(), corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                 corners[1].y - corners[0].y, TRUE);
    const cItem& item = *m_items[size_t(index)];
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
        if (GetItemRects(&r, i) && r.item.ContainsXY(dx, dy)) {
            const Container::cWideString& text = m_items[size_t(i)]->text;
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
    m_tracker.extra = TrackHot;
}

void cListBox::EndTracking()
{
    POINT cursor{};
    GetCursorPosClient(&cursor);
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
        rect->top = std::min<int32_t>(rect->bottom, rect->top + (header.bottom - header.top));
    }
}

void cListBox::RecalcLayout()
{
    cScrollWnd::RecalcLayout();
    const uint32_t style = GetStyle();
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
        if (GetOwnBar(kVertical).GetHandle() != nullptr) {
            RECT bar{};
            ::GetWindowRect(GetOwnBar(kVertical).GetHandle(), &bar);
            width -= bar.right - bar.left;
        }
        ::MoveWindow(m_header.GetHandle(), client.left, client.top, width, LineHeight() + 4, TRUE);
    }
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
    m_sizes.cellWidth = m_sizes.itemWidth = 16;
    m_sizes.cellHeight = m_sizes.itemHeight = h;
    m_reportImageHeight = h + 2;
    m_reportRowHeight = h + 4;
    if (m_rename.GetHandle() == nullptr) {
        m_rename.Create(WS_POPUP | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 10, 10, this, 0);
        if (m_rename.GetHandle() != nullptr && GetSkin() != nullptr)
            ::SendMessageW(m_rename.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetSkin()->GetNormalFont()), 0);
    }
    RecalcLayout();
}

int32_t cListBox::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cScrollWnd::OnCreate(create);
    m_current = m_anchor = m_hot = -1;
    return result;
}

void cListBox::OnDestroy()
{
    DeleteAllItems();
    if (m_header.GetHandle() != nullptr)
        ::DestroyWindow(m_header.GetHandle());
    if (m_rename.GetHandle() != nullptr)
        ::DestroyWindow(m_rename.GetHandle());
    cScrollWnd::OnDestroy();
}

void cListBox::OnStyleChanged(int32_t which, STYLESTRUCT* styles)
{
    RecalcLayout();
    cScrollWnd::OnStyleChanged(which, styles);
}

LRESULT cListBox::OnGetDlgCode(int32_t, MSG*)
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void cListBox::OnSize(int32_t type, int32_t width, int32_t height)
{
    UpdateDocumentSize();
    cScrollWnd::OnSize(type, width, height);
    UpdateViewMapping();
    RecalcLayout();
    if (m_header.GetHandle() != nullptr)
        RecalcLayout();
}

bool cListBox::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

void cListBox::OnHScroll(int32_t code, int32_t position, cWindow* sender)
{
    cScrollWnd::OnHScroll(code, position, sender);
    if (m_header.GetHandle() != nullptr) {
        m_header.horizontalOffset = GetScrollPos(kHorizontal);
        m_header.Invalidate(false);
    }
}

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

// ---- Painting.

cRect cListBox::ToPicture(const cRect& rect) const
{
    cRect view;
    GetViewRect(&view);
    return cRect(mapping.ToClientX(rect.left) - view.left, mapping.ToClientY(rect.top) - view.top,
                 mapping.ToClientX(rect.right) - view.left, mapping.ToClientY(rect.bottom) - view.top);
}

cRect cListBox::BandRect() const
{
    cRect band(m_tracker.start.x, m_tracker.start.y, m_tracker.current.x, m_tracker.current.y);
    band.Normalize();
    return band;
}

bool cListBox::OnPaint()
{
    GDI::cPaintDC dc(GetHandle());
    cRect view;
    GetViewRect(&view);
    RECT box{};
    ::GetClipBox(dc.GetHandle(), &box);
    cRect clip(box.left - view.left, box.top - view.top, box.right - view.left, box.bottom - view.top);
    clip.IntersectInPlace(cRect(0, 0, view.GetWidth(), view.GetHeight()));
    if (clip.IsEmpty())
        return true;
    GDI::cPictureDC picture;
    if (!picture.Create(view.GetWidth(), view.GetHeight()))
        return true;
    RenderView(picture);
    ::BitBlt(dc.GetHandle(), view.left + clip.left, view.top + clip.top, clip.GetWidth(), clip.GetHeight(),
             picture.GetHandle(), clip.left, clip.top, SRCCOPY);
    return true;
}

bool cListBox::RenderClient(GDI::cPictureDC& target)
{
    // The target covers the client area; the list paints the view rectangle, below the header.
    cRect view;
    GetViewRect(&view);
    if (view.IsEmpty())
        return false;
    const Painter::cPicture& buffer = target.GetBuffer();
    if (view.left == 0 && view.top == 0 && buffer.GetWidth() == view.GetWidth() &&
        buffer.GetHeight() == view.GetHeight())
        return RenderView(target);
    GDI::cPictureDC picture;
    if (!picture.Create(view.GetWidth(), view.GetHeight()) || !RenderView(picture))
        return false;
    return target.BlitFrom(view.left, view.top, picture, cRect(0, 0, view.GetWidth(), view.GetHeight()));
}

bool cListBox::RenderView(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    cRect view;
    GetViewRect(&view);
    if (skin == nullptr || view.IsEmpty())
        return false;
    const int32_t width = view.GetWidth();
    const int32_t height = view.GetHeight();
    const uint32_t style = GetStyle();
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE));
    const bool focused = ::GetFocus() == GetHandle();
    HDC dc = target.GetHandle();

    // The target's font, modes and colours come back when painting ends, then its mapping.
    const GDI::cSaveDC saved(dc);
    const cMappedDC mapped(*this, dc);
    skin->FillListBack(target, cRect(0, 0, width, height));
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(GetHandle(), WM_GETFONT, 0, 0));
    if (font == nullptr)
        font = skin->GetNormalFont();
    ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    target.SetTextColor(skin->Color(Skin::cColorSet::WindowText));
    ::SetStretchBltMode(dc, HALFTONE);

    m_paintPicture = &target.GetBuffer();
    const cListLayout layout = MakeLayout();
    const cRect picture(0, 0, width, height);
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        cItemRects r;
        GetListItemRects(layout, i, r);
        cRect meet;
        if (!ToPicture(r.item).GetIntersection(picture, meet))
            continue;
        cItem& item = *m_items[size_t(i)];
        bool drawn = false;
        if (style & S::kOwnerDraw) {
            cWindow* owner = notifyTarget != nullptr ? notifyTarget : GetParentObject();
            if (owner != nullptr && owner->GetHandle() != nullptr) {
                Painter::cRenderContext context(m_paintPicture);
                cCustomDrawInfo info;
                info.header.hwndFrom = GetHandle();
                info.header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(GetHandle()));
                info.header.code = NotifyCustomDraw;
                info.index = i;
                info.dc = &target;
                info.context = &context;
                info.item = &item;
                info.rects = &r;
                ::SendMessageW(owner->GetHandle(), WM_NOTIFY, info.header.idFrom, reinterpret_cast<LPARAM>(&info));
                drawn = true;
            }
        }
        if (!drawn)
            DrawItem(target, i, item, r);
    }
    if (m_tracker.active && m_tracker.extra == TrackInsert && GetItemCount() > 0) {
        const bool after = m_insertIndex < 0 || m_insertIndex >= GetItemCount();
        cItemRects r;
        GetListItemRects(layout, after ? GetItemCount() - 1 : m_insertIndex, r);
        skin->DrawListInsertMark(target, r.item, after, (style & S::kVerticalInsert) != 0);
    } else if (m_tracker.active && m_tracker.extra == TrackBand) {
        cRect band = BandRect();
        band.right += 1;
        band.bottom += 1;
        skin->DrawListFrame(target, band);
    }
    m_paintPicture = nullptr;
    skin->DrawListFocusRect(target, picture, style, exStyle, focused);
    return true;
}

void cListBox::DrawItem(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return;
    if ((pictures != nullptr || largeImages != nullptr) &&
        (item.imageIndex == -1 || (item.thumbnail == nullptr && thumbnails != nullptr && item.thumbnailIndex == -1)))
        NotifyIndex(NotifyImageWanted, index);

    bool selected = (item.flags & F::kSelected) != 0;
    if (m_tracker.active && m_tracker.extra == TrackBand && ListBandMeetsCell(BandRect(), rects.cell)) {
        selected = GetModifierKeys().ctrl ? !selected : true;
    }
    if (selected || index == m_hot || index == m_current)
        skin->DrawListItemBack(dc, ToPicture(rects.cell), selected, index == m_current);
    {
        const GDI::cSaveDC saved(dc.GetHandle());
        ::SetBkMode(dc.GetHandle(), TRANSPARENT);
        dc.SetTextColor(skin->Color(selected ? Skin::cColorSet::SelectedText : Skin::cColorSet::WindowText));
        DrawItemText(dc, index, item, rects, selected);
    }
    if ((GetStyle() & S::kCheckBoxes) && m_paintPicture != nullptr) {
        Painter::cRenderContext context(m_paintPicture);
        const cRect box = ToPicture(cRect(rects.imagePoint.x, rects.imagePoint.y, rects.checkCorner.x,
                                          rects.checkCorner.y));
        ::GdiFlush();
        skin->DrawCheckBox(context, box, 0, (item.flags & F::kChecked) ? 1 : 0);
    }
}

void cListBox::DrawItemText(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects, bool)
{
    const ListViewMode mode = GetListViewMode(GetStyle());
    if (mode == ListViewMode::List) {
        if (ImageListHas(smallImages, item.imageIndex))
            DrawImageListImage(dc.GetHandle(), smallImages, item.imageIndex, rects.image, (item.flags & F::kGhosted) != 0);
        dc.DrawText(item.text, rects.text, kSingleLine);
    } else if (mode == ListViewMode::Report) {
        DrawItemImage(dc, index, item, rects.image);
        const int32_t columns = GetColumnCount();
        if (columns < 2) {
            dc.DrawText(item.text, rects.text, kSingleLine);
            return;
        }
        cHeaderTextSpans spans(rects.text.left, rects.text.top, rects.text.bottom);
        for (int32_t c = 0; c < columns; ++c) {
            const cHeaderColumn* column = m_header.GetColumn(c);
            const cRect span = spans.Next(column->width);
            if (span.right <= span.left)
                continue;
            const Container::cWideString* text = item.GetColumnText(c);
            if (text == nullptr)
                continue;
            uint32_t format = kSingleLine;
            if ((column->format & HeaderFormat::kListAlignMask) == HeaderFormat::kListCentred)
                format |= DT_CENTER;
            else if ((column->format & HeaderFormat::kListAlignMask) == HeaderFormat::kListRight)
                format |= DT_RIGHT;
            dc.DrawText(*text, span, format);
        }
    } else if (mode == ListViewMode::Icon) {
        DrawItemImage(dc, index, item, rects.image);
        if (textLines <= 1)
            dc.DrawText(item.text, rects.text, kSingleLine | DT_CENTER);
        else
            dc.DrawText(item.text, rects.text, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void cListBox::DrawItemImage(GDI::cPictureDC& dc, int32_t index, cItem& item, const cRect& imageRect)
{
    const uint32_t style = GetStyle();
    const ListViewMode mode = GetListViewMode(style);
    const bool ghosted = (item.flags & F::kGhosted) != 0;
    if (item.icon != nullptr) {
        ::DrawIcon(dc.GetHandle(), imageRect.left, imageRect.top, item.icon);
        return;
    }
    if ((item.flags & F::kTextImage) && mode != ListViewMode::Report) {
        const char16_t* text = LanguageText(item.imageIndex);
        dc.DrawText(Container::cWideString(text != nullptr ? text : u""), imageRect,
                    DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return;
    }
    const cRect target = ToPicture(imageRect);
    if (mode == ListViewMode::Report) {
        if (pictures != nullptr) {
            if (item.imageIndex >= 0 && size_t(item.imageIndex) < pictures->size() && m_paintPicture != nullptr) {
                const Painter::cPicture* p = (*pictures)[size_t(item.imageIndex)];
                if (p != nullptr) {
                    Painter::cRenderContext context(m_paintPicture);
                    ::GdiFlush();
                    context.CompositePicture((target.left + target.right) / 2 - p->GetWidth() / 2,
                                             (target.top + target.bottom) / 2 - p->GetHeight() / 2, p, p->GetRect());
                }
            }
        } else if (ImageListHas(smallImages, item.imageIndex)) {
            DrawImageListImage(dc.GetHandle(), smallImages, item.imageIndex, imageRect, ghosted);
        }
        return;
    }
    if ((style & S::kModeMask) == 0 && (item.flags & F::kThumbnail)) {
        const Painter::cPicture* thumb = item.thumbnail;
        if (thumb == nullptr && thumbnails != nullptr) {
            if (item.thumbnailIndex >= 0 && size_t(item.thumbnailIndex) < thumbnails->size())
                thumb = (*thumbnails)[size_t(item.thumbnailIndex)];
        } else if (thumb == nullptr && item.thumbnailIndex == -1) {
            cNotifyInfo info;
            info.index = index;
            thumb = reinterpret_cast<const Painter::cPicture*>(NotifyParent(NotifyThumbnailWanted, &info));
        }
        if (thumb != nullptr && !thumb->IsEmpty() && m_paintPicture != nullptr) {
            cRect fitted;
            target.FitAspect(fitted, thumb->GetRect(), false);
            Painter::cRenderContext context(m_paintPicture);
            ::GdiFlush();
            context.ScalePicture(thumb, fitted, thumb->GetRect());
        }
        return;
    }
    if (pictures != nullptr) {
        if (item.imageIndex < 0 || size_t(item.imageIndex) >= pictures->size() || m_paintPicture == nullptr)
            return;
        const Painter::cPicture* p = (*pictures)[size_t(item.imageIndex)];
        if (p == nullptr || p->IsEmpty())
            return;
        Painter::cPicture tinted;
        if (tintPictures && GetSkin() != nullptr && tinted.CopyFrom(*p)) {
            const bool selected = (item.flags & F::kSelected) != 0;
            Skin::TintPicture(tinted, GetSkin()->Color(selected ? Skin::cColorSet::SelectedText
                                                                 : Skin::cColorSet::WindowText));
            p = &tinted;
        }
        cRect fitted;
        target.FitAspect(fitted, p->GetRect(), false);
        Painter::cRenderContext context(m_paintPicture);
        ::GdiFlush();
        if (p->GetFormat() == Painter::PixelFormat::Bgra32)
            context.StretchPicture(p, fitted, p->GetRect());
        else
            context.ScalePicture(p, fitted, p->GetRect());
        return;
    }
    if (!ImageListHas(largeImages, item.imageIndex))
        return;
    const cImageList* list = m_sizes.imageHeight < 32 ? smallImages : largeImages;
    if (ImageListHas(list, item.imageIndex))
        DrawImageListImage(dc.GetHandle(), list, item.imageIndex, imageRect, ghosted);
}

// ---- Input.

void cListBox::PressItem(uint32_t keys, int32_t x, int32_t y, bool right)
{
    const uint32_t style = GetStyle();
    const cModifierState mods = GetModifierKeys();
    InvalidateItem(m_current);
    if (m_rename.GetHandle() != nullptr && m_rename.IsVisible())
        ::ShowWindow(m_rename.GetHandle(), SW_HIDE);
    ::SetFocus(GetHandle());
    const int32_t dx = mapping.ToLogicalX(x);
    const int32_t dy = mapping.ToLogicalY(y);
    const int32_t hit = HitTest(dx, dy);
    if (hit >= 0) {
        cItem& item = *m_items[size_t(hit)];
        cItemRects r;
        GetItemRects(&r, hit);
        if (!right) {
            const cRect box(r.imagePoint.x, r.imagePoint.y, r.checkCorner.x, r.checkCorner.y);
            if (box.ContainsXY(dx, dy)) {
                item.flags ^= F::kChecked;
                Repaint();
                NotifyIndex(NotifyCheckToggled, hit);
                return;
            }
            if (style & S::kHotTrack) {
                m_tracker.Begin(0, x, y);
                m_tracker.extra = TrackHot;
                return;
            }
        }
        const int32_t oldCurrent = m_current;
        m_current = m_anchor = hit;
        NotifyIndex(NotifyCurrentChanged, hit);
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
            m_tracker.Begin(0, dx, dy);
            m_tracker.extra = TrackItem;
            if (!right)
                StartAutoScroll();
        }
    } else {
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
    if (!m_tracker.active) {
        cScrollWnd::OnLButtonUp(keys, x, y);
        return;
    }
    const int32_t kind = m_tracker.extra;
    const int32_t dx = mapping.ToLogicalX(x);
    const int32_t dy = mapping.ToLogicalY(y);
    StopTracking(kind == TrackHot ? x : dx, kind == TrackHot ? y : dy);
    ::KillTimer(GetHandle(), kAutoScrollTimer);
    const cModifierState mods = GetModifierKeys();
    if (kind == TrackBand) {
        cRect band(m_tracker.start.x, m_tracker.start.y, dx, dy);
        band.Normalize();
        SelectInRect(mods.shift, mods.ctrl, band);
        Repaint();
    } else if (kind == TrackItem) {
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
        cNotifyInfo info;
        info.index = m_insertIndex;
        SendNotify(NotifyInsertDrop, &info);
        Repaint();
    } else if (kind == TrackHot) {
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
    if (m_tracker.active) {
        const int32_t kind = m_tracker.extra;
        const cModifierState mods = GetModifierKeys();
        if (kind == TrackBand) {
            cRect band(m_tracker.start.x, m_tracker.start.y, dx, dy);
            band.Normalize();
            SelectInRect(mods.shift, mods.ctrl, band);
            Repaint();
        } else if (kind == TrackItem && m_pendingClick) {
            m_pendingClick = false;
            if (mods.ctrl)
                DeselectItem(m_current);
        }
        StopTracking(dx, dy);
    }
    DefWindowProc(WM_RBUTTONUP, keys, PackClient(dx, dy));
}

void cListBox::OnLButtonDblClk(uint32_t, int32_t x, int32_t y)
{
    InvalidateItem(m_current);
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
    if (hot == m_hot)
        return;
    InvalidateItem(m_hot);
    m_hot = hot;
    if (hot >= 0) {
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
            const double distance = std::sqrt(double(int64_t(dx) - m_tracker.start.x) * (int64_t(dx) - m_tracker.start.x) +
                                              double(int64_t(dy) - m_tracker.start.y) * (int64_t(dy) - m_tracker.start.y));
            if (int64_t(distance) >= kDragDistance) {
                m_pendingClick = false;
                NotifyIndex(NotifyBeginDrag, m_current);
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
            if (x >= client.left && x < client.right && y >= client.top && y < client.bottom)
                UpdateHot(x, y);
        }
        if (kind == TrackHot)
            m_tracker.Move(x, y);
        else
            m_tracker.Move(dx, dy);
        return;
    }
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
    if (GetListViewMode(GetStyle()) == ListViewMode::Icon && delta != 0)
        ZoomImage(delta < 0 ? -8 : 8);
    return true;
}

void cListBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    const cModifierState mods = GetModifierKeys();
    const uint32_t style = GetStyle();
    if (key == VK_RETURN || key == VK_SPACE) {
        if (m_current >= 0 && m_current < GetItemCount())
            ActivateItem(m_current, true, int32_t(key));
        return;
    }
    if (key == VK_ESCAPE) {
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
    if (!IsListNavigationKey(key)) {
        cWindow::OnKeyDown(key, repeat, flags);
        return;
    }
    m_typeAhead.Free();
    const int32_t count = GetItemCount();
    if (count == 0)
        return;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const int32_t page = GetListKeyPage(client.bottom - client.top, m_sizes.itemHeight);
    const int32_t c = m_current;
    const int32_t next = ListNavigate(key, c, count, GetListColumns(MakeLayout()), page,
                                      GetListViewMode(style) == ListViewMode::Report);
    if (next == c || next < 0 || next >= count)
        return;
    InvalidateItem(c);
    m_current = next;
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
    if (id == kAutoScrollTimer || id == kSmoothScrollTimer)
        return cScrollWnd::OnTimer(id, procedure);
    return cWindow::OnTimer(id, procedure);
}

bool cListBox::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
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
                const bool descending = column == m_sortColumn ? state->sortState == 1 : state->sortState == 2;
                Sort(column, descending);
            }
        }
        return true;
    }
    return cScrollWnd::OnCommand(id, code, sender);
}

bool cListBox::OnNotify(NMHDR* header, LRESULT* result)
{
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
