/*
 * Runs the tree window's non-painting side: attaching to a window, fonts and row heights, adding
 * and deleting items, selection, marks and expansion with their notifications, document size and
 * scrolling, the header's layout and the tooltip text. Items hang under m_root, and the window
 * holds many pointers into them; Slots gathers every such pointer so a deletion clears each one
 * before the item is freed. Geometry is read from the snapshot that GetMetrics builds, which the
 * row iterator and the tree helpers walk. After a change to fonts, expansion or size,
 * UpdateDocumentSize must run again so the scroll ranges match the rows.
 */
#include "window/TreeWindow_win.h"
#include "window/TreeWindow_p.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/HeaderWindowRules.h"
#include "window/ScrollBar_win.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace Window
{

namespace
{

// The drag image's frame and fill (0xAARRGGBB).
constexpr uint32_t kDragFrame = 0xFF222222u;
constexpr uint32_t kDragFill = 0xFF72FFD2u;

}  // namespace

// ---- The drag image window.

cTreeWindow::cPopupDragImageWnd::~cPopupDragImageWnd() = default;

// Paints a 1-pixel kDragFrame border around a kDragFill interior. It returns false when the drag
// window has no target item or a zero-size client area.
bool cTreeWindow::cPopupDragImageWnd::RenderClient(GDI::cPictureDC& target)
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    if (this->target == nullptr || client.right <= 0 || client.bottom <= 0)
        return false;
    const cRect all(0, 0, client.right, client.bottom);
    target.GetBuffer().FillRect(all, kDragFrame);
    target.GetBuffer().FillRect(cRect(1, 1, client.right - 1, client.bottom - 1), kDragFill);
    ::SetBkMode(target.GetHandle(), TRANSPARENT);
    return true;
}

bool cTreeWindow::cPopupDragImageWnd::OnPaint()
{
    PaintRendered();
    return true;
}

// ---- Construction.

cTreeWindow::cTreeWindow() : m_tracker(this)
{
    // The root is marked as having children from the start. m_dragImage keeps a pointer back to
    // this tree.
    m_root.flags = TreeItemFlag::kHasChildren;
    m_dragImage.tree = this;
}

cTreeWindow::~cTreeWindow()
{
    // The drag window is destroyed only if it was ever created.
    if (m_dragImage.GetHandle() != nullptr)
        m_dragImage.Destroy();
}

const char16_t* cTreeWindow::GetClassName() const
{
    return u"VeskTree";
}

uint32_t cTreeWindow::Style() const
{
    // Before a window exists this returns 0, so GetMetrics on an unattached tree sees no style
    // bits.
    return GetHandle() ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
}

void cTreeWindow::OnAttach(uint32_t style)
{
    // A window of another class carries foreign bits in its low word: the tree's own word replaces them.
    wchar_t className[64] = {};
    ::GetClassNameW(GetHandle(), className, 64);
    if (std::wcscmp(className, L"VeskTree") != 0) {
        // Keeps the high word of the current style, replaces the low word with 0x0100, and writes
        // the result back to the window.
        style = (static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) & 0xFFFF0000u) | 0x0100u;
        ::SetWindowLongPtrW(GetHandle(), GWL_STYLE, static_cast<LONG_PTR>(style));
    }
    // Clipping of child windows and tab stop are always added to whatever style arrives.
    cScrollWnd::OnAttach(style | WS_CLIPCHILDREN | WS_TABSTOP);
    // MeasureFont needs the window handle, so it runs only after attaching.
    MeasureFont();
    // The inline editor is created once, as a zero-size popup.
    if (m_editor.GetHandle() == nullptr)
        m_editor.Create(WS_POPUP | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, 0, this, 0);
}

// Copies the sizes into a snapshot. The view rect is filled only when a window exists; otherwise
// it stays at its default.
cTreeMetrics cTreeWindow::GetMetrics() const
{
    cTreeMetrics m;
    m.style = Style();
    m.textHeight = textHeight;
    m.leafRowHeight = leafRowHeight;
    m.groupRowHeight = groupRowHeight;
    m.measureHeight = measureHeight;
    m.iconWidth = iconWidth;
    m.iconHeight = iconHeight;
    m.tileImageWidth = tileImageWidth;
    m.tileImageHeight = tileImageHeight;
    m.tileWidth = tileWidth;
    m.tileHeight = tileHeight;
    if (GetHandle())
        GetViewRect(&m.view);
    m.scrollX = GetDisplayedX();
    m.scrollY = GetDisplayedY();
    m.hasImages = pictureList != nullptr || imageList != nullptr;
    return m;
}

// Turns client coordinates into document coordinates. With the view at left 0, top 24 and scroll
// 0, 100, the client point (10, 30) becomes (10, 106).
cPoint cTreeWindow::ClientToDocument(int32_t x, int32_t y) const
{
    cRect view;
    GetViewRect(&view);
    return cPoint(x - view.left + GetDisplayedX(), y - view.top + GetDisplayedY());
}

LRESULT cTreeWindow::Notify(int32_t code, cItem* item)
{
    cNotify record{};
    record.item = item;
    // Only the image-wanted code carries the mask bit, which is what DrawItemImage checks after
    // sending.
    record.mask = code == TreeNotifyImageWanted ? kImageWantedMask : 0;
    return SendNotify(code, &record.header);
}

void cTreeWindow::NotifySelected(cItem* item, uint32_t oldFlags)
{
    // The XOR keeps only the selected bit that differs. A notification goes out only when that bit
    // actually changed.
    if (item && ((item->flags ^ oldFlags) & TreeItemFlag::kSelected) != 0)
        Notify(TreeNotifySelectedChanged, item);
}

// ---- Fonts and sizes.

HFONT cTreeWindow::GetFont()
{
    // Once SetFont has been called, the given font wins. Otherwise the skin's font is used, and
    // with no skin the stock GUI font.
    if (m_font)
        return m_font;
    return GetSkin() ? GetSkin()->GetNormalFont() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT cTreeWindow::GetBoldFont()
{
    // With a font of its own, the tree returns the bold copy made in SetFont. Without a skin,
    // there is no bold font at all (nullptr).
    if (m_font)
        return m_boldFont.Get();
    return GetSkin() ? GetSkin()->GetBoldFont() : nullptr;
}

void cTreeWindow::SetFont(HFONT font, bool redraw)
{
    if (redraw)
        Invalidate(false);
    m_font = font;
    // The bold copy is rebuilt from each new font, so it always matches m_font.
    m_boldFont.Reset(GDI::CopyFont(font, FW_BOLD));
    if (GetHandle()) {
        MeasureFont();
        if (redraw)
            Invalidate(false);
    }
}

void cTreeWindow::MeasureFont()
{
    const GDI::cTextMeasure measure(GetHandle(), GetFont());
    TEXTMETRICW tm{};
    if (measure.GetTextMetrics(tm)) {
        textHeight = tm.tmHeight;
        // Group row height and measure height are set to tmHeight plus both leadings plus 2; for
        // example 13+3+0+2 gives 18. leafRowHeight is left as it is. If the metrics call fails,
        // all the old values stay.
        groupRowHeight = measureHeight = tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading + 2;
    }
}

// ---- Items.

cTreeWindow::cItem* cTreeWindow::AddItem(const char16_t* text)
{
    // New items go directly under the root. The image index is set to 0, not -2, so entry 0 is
    // drawn without an image-wanted request to the owner.
    cItem* item = m_root.AddChild(std::make_unique<cItem>(text));
    item->image = 0;
    m_root.flags |= TreeItemFlag::kHasChildren;
    Invalidate(false);
    return item;
}

cTreeItemSlots cTreeWindow::Slots()
{
    cTreeItemSlots slots;
    // Lists every pointer the window keeps to an item, so ForgetItem can clear each of them.
    slots.items = {&m_current, &m_pendingItem, &m_dropTarget, &m_dragImage.target};
    slots.hits = {&m_hover, &m_pressed};
    slots.lists = {&m_dragImage.items};
    return slots;
}

void cTreeWindow::ForgetItem(cItem* doomed, const cTreeItemSlots& slots)
{
    // The hook runs first. wasCurrent is read before Forget, which may clear m_current.
    OnDeleteItem(doomed);
    const bool wasCurrent = doomed == m_current;
    // Hover, pressed, pending, drop and drag pointers must not outlive the item.
    slots.Forget(doomed);
    // A pending click is dropped once its item is gone.
    if (m_pendingItem == nullptr)
        m_pendingClick = false;
    if (wasCurrent)
        Invalidate(false);
}

void cTreeWindow::DeleteChildren(cItem* item)
{
    if (!item)
        return;
    const cTreeItemSlots slots = Slots();
    // Only the descendants are deleted; each one passes through ForgetItem, and the item itself
    // stays.
    item->DeleteChildren([&](cItem* doomed) { ForgetItem(doomed, slots); });
}

bool cTreeWindow::DeleteItem(cItem* item)
{
    // Returns false for null, for the root and for any item with no parent found.
    cItem* parent = item != nullptr && item != &m_root ? FindParent(item) : nullptr;
    if (parent == nullptr)
        return false;
    cTreeItemList& siblings = parent->children;
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [item](const std::unique_ptr<cItem>& sibling) { return sibling.get() == item; });
    // Ownership is moved out before the erase, so the item stays alive while its children are
    // deleted and its pointers are cleared. It is freed last, by the reset below.
    std::unique_ptr<cItem> owned = std::move(*at);
    siblings.erase(at);
    const cTreeItemSlots slots = Slots();
    item->DeleteChildren([&](cItem* doomed) { ForgetItem(doomed, slots); });
    ForgetItem(item, slots);
    owned.reset();
    Invalidate(false);
    return true;
}

// Does nothing here.
void cTreeWindow::OnDeleteItem(cItem*)
{
}

// Does nothing here, so a header click only updates the sort column and direction.
void cTreeWindow::Sort(int32_t, bool)
{
}

// ---- Selection.

void cTreeWindow::SelectItem(cItem* item)
{
    // m_current is set even when the item is null. In that case the selection flags are left as
    // they are. No notification is sent, unlike SelectItemEx.
    m_current = item;
    if (!item)
        return;
    DeselectAll();
    item->flags |= TreeItemFlag::kSelected;
    Invalidate(false);
}

void cTreeWindow::SelectItemEx(cItem* item, bool extend, bool toggle)
{
    if (!item)
        return;
    // Plain: single selection. Extend alone: adds the item and never removes it. Toggle: flips the
    // item's selected bit.
    if (!extend && !toggle)
        DeselectAll();
    const uint32_t old = item->flags;
    if (!item->IsSelected())
        item->flags |= TreeItemFlag::kSelected;
    else if (toggle)
        item->flags &= ~TreeItemFlag::kSelected;
    Invalidate(false);
    NotifySelected(item, old);
}

void cTreeWindow::SelectBetween(cItem* anchor, cItem* item, bool toggle)
{
    std::vector<cItem*> changed;
    // Every item whose flag changed is collected. One repaint is requested, then one notification
    // is sent per changed row.
    TreeSetFlagBetween(m_root, anchor, item, toggle, TreeItemFlag::kSelected, changed);
    if (!changed.empty())
        Invalidate(false);
    for (cItem* row : changed)
        Notify(TreeNotifySelectedChanged, row);
}

void cTreeWindow::DeselectAll()
{
    std::vector<cItem*> changed;
    // Sends no notifications. DeselectAllNotify adds a single cleared notification with a null
    // item.
    TreeClearFlag(m_root, TreeItemFlag::kSelected, changed);
    if (!changed.empty())
        Invalidate(false);
}

void cTreeWindow::DeselectAllNotify()
{
    DeselectAll();
    Notify(TreeNotifySelectionCleared, nullptr);
}

void cTreeWindow::MarkItem(cItem* item, bool extend, bool toggle)
{
    if (!item)
        return;
    if (!extend && !toggle)
        ClearMarks();
    // The mark notification is sent whether or not the flag changed, for example when extending
    // onto an item that is already marked.
    if (!(item->flags & TreeItemFlag::kMarked))
        item->flags |= TreeItemFlag::kMarked;
    else if (toggle)
        item->flags &= ~TreeItemFlag::kMarked;
    Invalidate(false);
    Notify(TreeNotifyMarkChanged, item);
}

void cTreeWindow::ClearMarks()
{
    std::vector<cItem*> changed;
    TreeClearFlag(m_root, TreeItemFlag::kMarked, changed);
    if (!changed.empty())
        Invalidate(false);
}

void cTreeWindow::SetExpanded(cItem* item, bool expand)
{
    if (!item)
        return;
    if (expand)
        item->flags |= TreeItemFlag::kExpanded;
    else
        item->flags &= ~TreeItemFlag::kExpanded;
    // Sizes are recomputed, then the current scroll positions are applied again against the new
    // sizes.
    UpdateDocumentSize();
    ScrollTo(GetScrollPos(kHorizontal), GetScrollPos(kVertical), true);
    Invalidate(false);
}

void cTreeWindow::Expand(cItem* item, bool expand)
{
    // Notifies only on a real change. SetExpanded by itself sends nothing.
    if (!item || item->IsExpanded() == expand)
        return;
    SetExpanded(item, expand);
    Notify(TreeNotifyExpandedChanged, item);
}

void cTreeWindow::GetSelectedItems(std::vector<cItem*>& items) const
{
    TreeSelectedTopItems(m_root, items);
}

cTreeWindow::cItem* cTreeWindow::FindParent(cItem* item) const
{
    return TreeFindParent(m_root, item);
}

// ---- Geometry.

bool cTreeWindow::HitTest(int32_t x, int32_t y, cTreeHit* hit) const
{
    cTreeHit local;
    // Coordinates are in document space; OnNotify converts them with ClientToDocument first. The
    // local copy allows a null hit.
    const bool found = TreeHitTest(m_root, GetMetrics(), x, y, local);
    if (hit)
        *hit = local;
    return found;
}

int32_t cTreeWindow::GetItemRects(cTreeItemRects* rects, const cTreeRowIterator& row, HDC dc)
{
    cItem* item = row.Item();
    // Width is measured in a 1000-wide box of measureHeight. Without a DC, or with empty text, the
    // cached textWidth is used.
    if (dc && item && !item->text.IsEmpty())
        item->textWidth = GDI::MeasureTextWidth(dc, item->text.GetText(), -1, DT_NOPREFIX,
                                                cRect(0, 0, 1000, row.Metrics().measureHeight));
    return TreeItemRects(*rects, row, item ? item->textWidth : 0);
}

void cTreeWindow::UpdateDocumentSize()
{
    if (!GetHandle())
        return;
    // Showing or hiding a scroll bar changes the view, and the document height depends on the view
    // height. The loop repeats, up to four passes, until the view rect and both bars stop
    // changing.
    for (int pass = 0; pass < 4; ++pass) {
        cRect before;
        GetViewRect(&before);
        const bool barsBefore[2] = {GetOwnBar(kHorizontal).GetHandle() != nullptr, GetOwnBar(kVertical).GetHandle() != nullptr};

        const cTreeMetrics metrics = GetMetrics();
        m_documentWidth = 0;
        int32_t lastBottom = 0;
        {
            const GDI::cTextMeasure measure(GetHandle(), GetFont());
            cTreeItemRects rects;
            for (cTreeRowIterator it(m_root, metrics); !it.Done(); it.Next()) {
                GetItemRects(&rects, it, measure.GetHandle());
                m_documentWidth = std::max(m_documentWidth, rects.text.right);
                lastBottom = it.Y() + it.RowHeight();
            }
        }

        cRect area;
        GetClientArea(&area);
        int32_t viewHeight = area.GetHeight();
        // A visible horizontal bar is subtracted from the height. With a client area of 300, a bar
        // of 17 and rows ending at 200, the document height becomes 283.
        if (GetOwnBar(kHorizontal).GetHandle() != nullptr)
            viewHeight = std::max(0, viewHeight - ::GetSystemMetrics(SM_CYHSCROLL));
        const int32_t height = std::max(lastBottom, viewHeight);
        SetScrollSizes(0, 0, m_documentWidth, height, 0, 0, m_documentWidth, height, 20, 50);

        cRect after;
        GetViewRect(&after);
        const bool barsAfter[2] = {GetOwnBar(kHorizontal).GetHandle() != nullptr, GetOwnBar(kVertical).GetHandle() != nullptr};
        if (after == before && barsAfter[0] == barsBefore[0] && barsAfter[1] == barsBefore[1])
            break;
    }
}

void cTreeWindow::EnsureVisible(cItem* item)
{
    if (!item)
        return;
    const cTreeMetrics metrics = GetMetrics();
    int32_t y = 0, height = 0;
    // When the row lies outside the view, TreeEnsureVisibleY returns true with a new position, and
    // the tree scrolls there as if the thumb had been dragged.
    TreeRowOf(m_root, metrics, item, y, height);
    int32_t position = 0;
    if (TreeEnsureVisibleY(y, height, GetScrollPos(kVertical), metrics.view.GetHeight(), position))
        OnVScroll(SB_THUMBPOSITION, position, nullptr);
}

void cTreeWindow::InvalidateItem(cItem* item)
{
    if (!item || !GetHandle())
        return;
    const cTreeMetrics metrics = GetMetrics();
    for (cTreeRowIterator it(m_root, metrics); !it.Done(); it.Next()) {
        if (it.Item() != item)
            continue;
        // Converts document y to client y. it.Y() 200, scrollY 150 and view.top 24 give 74. The
        // whole view width is invalidated, and only for the first matching row.
        const int32_t top = it.Y() - metrics.scrollY + metrics.view.top;
        RECT rect{metrics.view.left, top, metrics.view.right, top + it.RowHeight()};
        ::InvalidateRect(GetHandle(), &rect, FALSE);
        return;
    }
}

void cTreeWindow::GetClientArea(cRect* rect) const
{
    cScrollWnd::GetClientArea(rect);
    if (m_header.GetHandle() != nullptr && ::IsWindowVisible(m_header.GetHandle())) {
        RECT header{};
        ::GetWindowRect(m_header.GetHandle(), &header);
        // The area loses the header's height. The top is clamped to the bottom, so the area is
        // never negative.
        rect->top = std::min(rect->bottom, rect->top + static_cast<int32_t>(header.bottom - header.top));
    }
}

void cTreeWindow::CreateHeader()
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    // The first header height is the skin's item height plus 4, or leafRowHeight plus 4 without a
    // skin. RecalcLayout later resizes the header to textHeight plus 4.
    const int32_t height = (GetSkin() ? GetSkin()->GetItemHeight() : leafRowHeight) + 4;
    m_header.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, height, this, nullptr, nullptr);
    UpdateDocumentSize();
}

void cTreeWindow::RecalcLayout()
{
    cScrollWnd::RecalcLayout();
    const uint32_t style = Style();
    const bool headerVisible = m_header.GetHandle() != nullptr && ::IsWindowVisible(m_header.GetHandle());
    // Grid style hides the header and wins over the header style when both bits are set.
    if (style & TreeStyle::kGrid) {
        if (headerVisible)
            m_header.Hide();
    } else if (style & TreeStyle::kHeader) {
        if (m_header.GetHandle() == nullptr)
            CreateHeader();
        else if (!headerVisible)
            ::ShowWindow(m_header.GetHandle(), SW_SHOWNA);
    }
    if (m_header.GetHandle() != nullptr && ::IsWindowVisible(m_header.GetHandle())) {
        RECT client{};
        ::GetClientRect(GetHandle(), &client);
        int32_t width = client.right;
        if (GetOwnBar(kVertical).GetHandle() != nullptr)
            width -= ::GetSystemMetrics(SM_CXVSCROLL);
        // The header follows the horizontal scroll, and its width excludes a visible vertical bar.
        m_header.horizontalOffset = GetScrollPos(kHorizontal);
        m_header.MoveWindowXYWH(0, 0, std::max(0, width), textHeight + 4, true);
    }
    Invalidate(false);
}

void cTreeWindow::OnSize(int32_t type, int32_t width, int32_t height)
{
    // The document size is brought up to date before the base class handles the size change.
    UpdateDocumentSize();
    cScrollWnd::OnSize(type, width, height);
}

LRESULT cTreeWindow::OnGetDlgCode(int32_t, MSG*)
{
    // Only the arrow keys are requested from the dialog manager.
    return DLGC_WANTARROWS;
}

bool cTreeWindow::OnEraseBkgnd(GDI::cDC&)
{
    // Erasing is skipped because PaintView fills the whole view itself.
    return true;
}

// ---- Commands, notifications and the tooltip.

bool cTreeWindow::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    // The editor losing focus is consumed here, so it is never passed to the base class.
    if (sender == &m_editor && code == EN_KILLFOCUS)
        return true;
    if (sender == &m_header) {
        if (code == cHeaderWindow::kColumnResized) {
            UpdateDocumentSize();
            Invalidate(false);
        } else if (code == cHeaderWindow::kColumnClicked && (Style() & TreeStyle::kHeaderSort)) {
            const int32_t column = m_header.GetTrackedColumn();
            // Clicking the same column again flips the direction, while a new column starts with
            // false. Clicks on columns 2, 2, then 3 give false, true, false.
            m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
            m_sortColumn = column;
            Sort(column, m_sortDescending);
        }
        return true;
    }
    return cScrollWnd::OnCommand(id, code, sender);
}

void cTreeWindow::RegisterToolTip(cWindow* toolTip)
{
    m_toolTip = toolTip;
    if (!toolTip || !toolTip->GetHandle() || !GetHandle())
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // uId holds the window handle, and TTF_SUBCLASS lets the tooltip see the tree's mouse
    // messages. The callback text is supplied through TTN_GETDISPINFOW in OnNotify.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetHandle();
    tool.uId = reinterpret_cast<UINT_PTR>(GetHandle());
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(toolTip->GetHandle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool cTreeWindow::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header && header->code == TTN_GETDISPINFOW && m_toolTip && header->hwndFrom == m_toolTip->GetHandle()) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // The text starts empty, so no tip is shown unless the code below fills it.
        info->szText[0] = 0;
        info->lpszText = info->szText;
        POINT cursor{};
        GetCursorPosClient(&cursor);
        const cPoint point = ClientToDocument(cursor.x, cursor.y);
        cTreeHit hit;
        if (HitTest(point.x, point.y, &hit) && hit.item && !hit.item->text.IsEmpty()) {
            const cTreeMetrics metrics = GetMetrics();
            // The width is measured again with the window's font. The rect is then found by
            // walking the rows to the hit item.
            const int32_t textWidth = GDI::cTextMeasure(GetHandle(), GetFont())
                                          .TextWidth(hit.item->text.GetText(), -1, DT_NOPREFIX,
                                                     cRect(0, 0, 1000, measureHeight));
            cTreeItemRects rects;
            for (cTreeRowIterator it(m_root, metrics); !it.Done(); it.Next()) {
                if (it.Item() == hit.item) {
                    TreeItemRects(rects, it, textWidth);
                    break;
                }
            }
            // The text is offered only when it does not fit in the view as scrolled now.
            const int32_t viewLeft = metrics.scrollX;
            const int32_t viewRight = metrics.scrollX + metrics.view.GetWidth();
            if (rects.text.left < viewLeft || rects.text.right > viewRight) {
                // szText holds 80 wide characters: at most 79 are copied and a terminator is
                // added. A 120-character text shows its first 79.
                const int32_t length = std::min(hit.item->text.GetLength(), 79);
                std::copy_n(hit.item->text.GetText(), length, reinterpret_cast<char16_t*>(info->szText));
                info->szText[length] = 0;
            }
        }
        // The tooltip request is always reported as handled.
        if (result)
            *result = 0;
        return true;
    }
    return cScrollWnd::OnNotify(header, result);
}

}  // namespace Window
