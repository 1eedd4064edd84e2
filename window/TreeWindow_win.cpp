#include "window/TreeWindow_win.h"

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/HeaderGeometry.h"
#include "window/ScrollBar_win.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace Window
{

namespace
{

constexpr uint32_t kImageWantedMask = 2;
// How far (integer pixels) the pointer must move before a press becomes a drag.
constexpr int32_t kDragDistance = 4;
// The drag image: at most this high, this translucent.
constexpr int32_t kDragImageMaxHeight = 48;
constexpr int32_t kDragImageAlpha = 153;
// The drag image's frame and fill (0xAARRGGBB).
constexpr uint32_t kDragFrame = 0xFF222222u;
constexpr uint32_t kDragFill = 0xFF72FFD2u;
// The palette entries of the row texts.
constexpr int32_t kTextColour = Skin::cColorSet::WindowText;
constexpr int32_t kGridGroupTextColour = Skin::cColorSet::FaceText;
constexpr int32_t kHighlightTextColour = Skin::cColorSet::LinkText;
constexpr int32_t kSelectedTextColour = Skin::cColorSet::SelectedText;

bool IsRowPart(int32_t part)
{
    return part == TreeHitPart::kRow || part == TreeHitPart::kText;
}

}  // namespace

// ---- The drag image window.

cTreeWindow::cPopupDragImageWnd::~cPopupDragImageWnd() = default;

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
    m_root.flags = TreeItemFlag::kHasChildren;
    m_dragImage.tree = this;
}

cTreeWindow::~cTreeWindow()
{
    if (m_dragImage.GetHandle() != nullptr)
        m_dragImage.Destroy();
}

const char16_t* cTreeWindow::GetClassName() const
{
    return u"VeskTree";
}

uint32_t cTreeWindow::Style() const
{
    return GetHandle() ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
}

void cTreeWindow::OnAttach(uint32_t style)
{
    // A window of another class carries foreign bits in its low word: the tree's own word replaces them.
    wchar_t className[64] = {};
    ::GetClassNameW(GetHandle(), className, 64);
    if (std::wcscmp(className, L"VeskTree") != 0) {
        style = (static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) & 0xFFFF0000u) | 0x0100u;
        ::SetWindowLongPtrW(GetHandle(), GWL_STYLE, static_cast<LONG_PTR>(style));
    }
    cScrollWnd::OnAttach(style | WS_CLIPCHILDREN | WS_TABSTOP);
    MeasureFont();
    if (m_editor.GetHandle() == nullptr)
        m_editor.Create(WS_POPUP | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, 0, this, 0);
}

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
    record.mask = code == TreeNotifyImageWanted ? kImageWantedMask : 0;
    return SendNotify(code, &record.header);
}

void cTreeWindow::NotifySelected(cItem* item, uint32_t oldFlags)
{
    if (item && ((item->flags ^ oldFlags) & TreeItemFlag::kSelected) != 0)
        Notify(TreeNotifySelectedChanged, item);
}

// ---- Fonts and sizes.

HFONT cTreeWindow::GetFont()
{
    if (m_font)
        return m_font;
    return GetSkin() ? GetSkin()->GetNormalFont() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HFONT cTreeWindow::GetBoldFont()
{
    if (m_font)
        return m_boldFont.Get();
    return GetSkin() ? GetSkin()->GetBoldFont() : nullptr;
}

void cTreeWindow::SetFont(HFONT font, bool redraw)
{
    if (redraw)
        Invalidate(false);
    m_font = font;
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
        groupRowHeight = measureHeight = tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading + 2;
    }
}

// ---- Items.

cTreeWindow::cItem* cTreeWindow::AddItem(const char16_t* text)
{
    cItem* item = m_root.AddChild(new cItem(text));
    item->image = 0;
    m_root.flags |= TreeItemFlag::kHasChildren;
    Invalidate(false);
    return item;
}

cTreeItemSlots cTreeWindow::Slots()
{
    cTreeItemSlots slots;
    slots.items = {&m_current, &m_pendingItem, &m_dropTarget, &m_dragImage.target};
    slots.hits = {&m_hover, &m_pressed};
    slots.lists = {&m_dragImage.items};
    return slots;
}

void cTreeWindow::ForgetItem(cItem* doomed, const cTreeItemSlots& slots)
{
    OnDeleteItem(doomed);
    const bool wasCurrent = doomed == m_current;
    // Hover, pressed, pending, drop and drag pointers must not outlive the item.
    slots.Forget(doomed);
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
    item->DeleteChildren([&](cItem* doomed) { ForgetItem(doomed, slots); });
}

bool cTreeWindow::DeleteItem(cItem* item)
{
    cItem* parent = item != nullptr && item != &m_root ? FindParent(item) : nullptr;
    if (parent == nullptr)
        return false;
    std::vector<cItem*>& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), item));
    const cTreeItemSlots slots = Slots();
    item->DeleteChildren([&](cItem* doomed) { ForgetItem(doomed, slots); });
    ForgetItem(item, slots);
    delete item;
    Invalidate(false);
    return true;
}

void cTreeWindow::OnDeleteItem(cItem*)
{
}

void cTreeWindow::Sort(int32_t, bool)
{
}

// ---- Selection.

void cTreeWindow::SelectItem(cItem* item)
{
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
    TreeSetFlagBetween(m_root, anchor, item, toggle, TreeItemFlag::kSelected, changed);
    if (!changed.empty())
        Invalidate(false);
    for (cItem* row : changed)
        Notify(TreeNotifySelectedChanged, row);
}

void cTreeWindow::DeselectAll()
{
    std::vector<cItem*> changed;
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
    UpdateDocumentSize();
    ScrollTo(GetScrollPos(kHorizontal), GetScrollPos(kVertical), true);
    Invalidate(false);
}

void cTreeWindow::Expand(cItem* item, bool expand)
{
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
    const bool found = TreeHitTest(m_root, GetMetrics(), x, y, local);
    if (hit)
        *hit = local;
    return found;
}

int32_t cTreeWindow::GetItemRects(cTreeItemRects* rects, const cTreeRowIterator& row, HDC dc)
{
    cItem* item = row.Item();
    if (dc && item && !item->text.IsEmpty())
        item->textWidth = GDI::MeasureTextWidth(dc, item->text.GetText(), -1, DT_NOPREFIX,
                                                cRect(0, 0, 1000, row.Metrics().measureHeight));
    return TreeItemRects(*rects, row, item ? item->textWidth : 0);
}

void cTreeWindow::UpdateDocumentSize()
{
    if (!GetHandle())
        return;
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
        rect->top = std::min(rect->bottom, rect->top + static_cast<int32_t>(header.bottom - header.top));
    }
}

void cTreeWindow::CreateHeader()
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const int32_t height = (GetSkin() ? GetSkin()->GetItemHeight() : leafRowHeight) + 4;
    m_header.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, height, this, nullptr, nullptr);
    UpdateDocumentSize();
}

void cTreeWindow::RecalcLayout()
{
    cScrollWnd::RecalcLayout();
    const uint32_t style = Style();
    const bool headerVisible = m_header.GetHandle() != nullptr && ::IsWindowVisible(m_header.GetHandle());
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
        m_header.horizontalOffset = GetScrollPos(kHorizontal);
        m_header.MoveWindowXYWH(0, 0, std::max(0, width), textHeight + 4, true);
    }
    Invalidate(false);
}

void cTreeWindow::OnSize(int32_t type, int32_t width, int32_t height)
{
    UpdateDocumentSize();
    cScrollWnd::OnSize(type, width, height);
}

LRESULT cTreeWindow::OnGetDlgCode(int32_t, MSG*)
{
    return DLGC_WANTARROWS;
}

bool cTreeWindow::OnEraseBkgnd(GDI::cDC&)
{
    return true;
}

// ---- Commands, notifications and the tooltip.

bool cTreeWindow::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    if (sender == &m_editor && code == EN_KILLFOCUS)
        return true;
    if (sender == &m_header) {
        if (code == cHeaderWindow::kColumnResized) {
            UpdateDocumentSize();
            Invalidate(false);
        } else if (code == cHeaderWindow::kColumnClicked && (Style() & TreeStyle::kHeaderSort)) {
            const int32_t column = m_header.GetTrackedColumn();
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
        info->szText[0] = 0;
        info->lpszText = info->szText;
        POINT cursor{};
        GetCursorPosClient(&cursor);
        const cPoint point = ClientToDocument(cursor.x, cursor.y);
        cTreeHit hit;
        if (HitTest(point.x, point.y, &hit) && hit.item && !hit.item->text.IsEmpty()) {
            const cTreeMetrics metrics = GetMetrics();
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
                const int32_t length = std::min(hit.item->text.GetLength(), 79);
                std::copy_n(hit.item->text.GetText(), length, reinterpret_cast<char16_t*>(info->szText));
                info->szText[length] = 0;
            }
        }
        if (result)
            *result = 0;
        return true;
    }
    return cScrollWnd::OnNotify(header, result);
}

// ---- Painting.

void cTreeWindow::DrawItemImage(GDI::cDC& dc, cItem* item, const cTreeRowIterator&, const cRect& image)
{
    if (!item || (!pictureList && !imageList))
        return;
    if (item->image == -2) {
        cNotify record{};
        record.item = item;
        record.mask = kImageWantedMask;
        SendNotify(TreeNotifyImageWanted, &record.header);
        // An owner that answered clears the mask bit; an index still negative then means no image.
        if ((record.mask & kImageWantedMask) == 0 && item->image < 0)
            item->image = -1;
    }
    if (item->image < 0)
        return;
    if (pictureList) {
        if (const Painter::cPicture* picture = pictureList->Get(item->image)) {
            dc.DrawPicture(image.left, image.top, *picture, picture->GetRect());
            return;
        }
    }
    if (imageList)
        ::ImageList_Draw(imageList, item->image, dc.GetHandle(), image.left, image.top, ILD_TRANSPARENT);
}

void cTreeWindow::DrawItem(GDI::cPictureDC& dc, cItem* item, const cTreeRowIterator& row)
{
    Skin::cSkin* skin = GetSkin();
    if (!item || !skin)
        return;
    const uint32_t style = row.Metrics().style;
    cTreeItemRects rects;
    GetItemRects(&rects, row, dc.GetHandle());
    const bool group = item->IsGroup();
    const bool grid = (style & TreeStyle::kGrid) != 0;
    const bool selected = item->IsSelected();
    const bool hot = item == m_hover.item;
    skin->DrawTreeItem(dc, style, rects, group, grid, selected, hot, row.Row(), (style & TreeStyle::kAlternateRows) != 0,
                       (style & TreeStyle::kSkinFullRow) != 0, (style & TreeStyle::kSkinHotTrack) != 0);

    const bool headerColumns = (group || !grid) && m_header.GetHandle() != nullptr &&
                               ::IsWindowVisible(m_header.GetHandle()) && m_header.GetColumnCount() >= 2;
    if (headerColumns) {
        int32_t x = 0;
        for (int32_t c = 0; c + 1 < m_header.GetColumnCount(); ++c) {
            x += m_header.GetColumn(c)->width;
            skin->DrawTreeColumnLine(dc, cRect(x - 1, rects.row.top, x, rects.row.bottom));
        }
    }

    const uint32_t colour = skin->Color(selected ? kSelectedTextColour : (group && grid ? kGridGroupTextColour : kTextColour));
    const uint32_t oldColour = dc.SetTextColor(colour);
    if (group && !rects.glyph.IsEmpty())
        skin->DrawGlyphDC(dc, rects.glyph, item->IsExpanded() ? 1 : 3, colour);
    if (!rects.stateBox.IsEmpty())
        skin->DrawItemCheckBoxDC(dc, rects.stateBox, 0, (item->flags & TreeItemFlag::kMarked) ? 1 : 0, selected, hot);
    DrawItemImage(dc, item, row, rects.image);

    if (!item->text.IsEmpty()) {
        if (row.IsGridLeaf()) {
            dc.DrawText(item->text, rects.text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        } else if (headerColumns) {
            // Columns are written in the skin's own fonts, whatever font the tree was given.
            const GDI::cSelectObject font(dc.GetHandle(),
                                          (item->flags & TreeItemFlag::kBold) ? skin->GetBoldFont() : skin->GetNormalFont());
            cHeaderTextSpans spans(rects.text.left, rects.text.top, rects.text.bottom);
            for (int32_t c = 0; c < m_header.GetColumnCount(); ++c) {
                const cHeaderColumn* column = m_header.GetColumn(c);
                const cRect span = spans.Next(column->width);
                const Container::cWideString* text =
                    c == 0 ? &item->text
                           : (size_t(c - 1) < item->columnTexts.size() ? item->columnTexts[size_t(c - 1)] : nullptr);
                if (!text || text->IsEmpty())
                    continue;
                dc.SetTextColor(item->highlightColumn == c ? skin->Color(kHighlightTextColour) : colour);
                const uint32_t align = (column->format & HeaderFormat::kTreeCentred)
                                           ? DT_CENTER
                                           : ((column->format & HeaderFormat::kTreeRight) ? DT_RIGHT : DT_LEFT);
                dc.DrawText(*text, span, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        } else {
            // The tree's font is selected already; a bold item takes its bold form.
            const GDI::cSelectObject font(dc.GetHandle(),
                                          (item->flags & TreeItemFlag::kBold) ? GetBoldFont() : nullptr);
            if (item->highlightColumn == 0)
                dc.SetTextColor(skin->Color(kHighlightTextColour));
            dc.DrawText(item->text, rects.text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    dc.SetTextColor(oldColour);
}

void cTreeWindow::PaintView(GDI::cPictureDC& picture)
{
    Skin::cSkin* skin = GetSkin();
    if (!skin)
        return;
    const cTreeMetrics metrics = GetMetrics();
    const int32_t width = metrics.view.GetWidth();
    const int32_t height = metrics.view.GetHeight();
    skin->FillTreeBack(picture, cRect(0, 0, width, height));
    ::SetBkMode(picture.GetHandle(), TRANSPARENT);
    // The mapping comes back after the focus frame, the font right after the rows.
    const cMappedDC mapped(*this, picture.GetHandle());
    {
        const GDI::cSelectObject font(picture.GetHandle(), GetFont());

        const bool dragging = m_tracker.active && m_dragState == 2;
        cRect lastRow;
        bool anyRow = false;
        cTreeItemRects rects;
        for (cTreeRowIterator it(m_root, metrics); !it.Done(); it.Next()) {
            TreeItemRects(rects, it, it.Item()->textWidth);
            lastRow = rects.row;
            anyRow = true;
            const int32_t top = rects.row.top - metrics.scrollY;
            const int32_t bottom = rects.row.bottom - metrics.scrollY;
            if (bottom <= 0 || top >= height)
                continue;
            DrawItem(picture, it.Item(), it);
            if (dragging && it.Item() == m_dropTarget) {
                cRect row = rects.row;
                row.right += metrics.scrollX;
                skin->DrawTreeDropMark(picture, true, m_dropInto, row, cRect(0, row.top, width, row.top + 2));
            }
        }
        if (dragging && m_dropTarget == nullptr && anyRow) {
            const int32_t y = lastRow.bottom;
            skin->DrawTreeDropMark(picture, false, m_dropInto, lastRow, cRect(0, y, width, y + 2));
        }
    }
    const uint32_t exStyle = static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_EXSTYLE));
    skin->DrawTreeFocusRect(picture, cRect(0, 0, width, height), metrics.style, exStyle, ::GetFocus() == GetHandle());
}

bool cTreeWindow::RenderClient(GDI::cPictureDC& target)
{
    cRect view;
    GetViewRect(&view);
    if (view.IsEmpty())
        return false;
    GDI::cPictureDC picture;
    if (!picture.Create(view.GetWidth(), view.GetHeight()))
        return false;
    PaintView(picture);
    target.BlitFrom(view.left, view.top, picture, cRect(0, 0, view.GetWidth(), view.GetHeight()));
    return true;
}

bool cTreeWindow::OnPaint()
{
    GDI::cPaintDC dc(GetHandle());
    cRect view;
    GetViewRect(&view);
    GDI::cPictureDC picture;
    if (view.IsEmpty() || !picture.Create(view.GetWidth(), view.GetHeight()))
        return true;
    PaintView(picture);
    ::BitBlt(dc.GetHandle(), view.left, view.top, view.GetWidth(), view.GetHeight(), picture.GetHandle(), 0, 0,
             SRCCOPY);
    return true;
}

// ---- Focus, keys and timers.

void cTreeWindow::OnSetFocus(cWindow* previous)
{
    ::RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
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
        if (cItem* row = TreeNeighbourRow(m_root, m_current, key == VK_DOWN)) {
            m_current = row;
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
    cScrollWnd::OnKeyDown(key, repeat, flags);
}

bool cTreeWindow::OnTimer(UINT_PTR id, LPARAM procedure)
{
    return cScrollWnd::OnTimer(id, procedure);
}

// ---- Mouse.

void cTreeWindow::OnMouseLeave()
{
    InvalidateItem(m_hover.item);
    m_hover = cTreeHit();
    m_leaveRequested = false;
}

void cTreeWindow::OnMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    const cPoint point = ClientToDocument(x, y);
    if (m_tracker.active) {
        DragMove(point);
        return;
    }
    cScrollWnd::OnMouseMove(keys, x, y);
    cTreeHit hit;
    HitTest(point.x, point.y, &hit);
    if (hit.item != m_hover.item) {
        InvalidateItem(m_hover.item);
        m_hover = hit;
        if (hit.item && m_toolTip && m_toolTip->GetHandle()) {
            TOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.hwnd = GetHandle();
            tool.uId = reinterpret_cast<UINT_PTR>(GetHandle());
            if (::SendMessageW(m_toolTip->GetHandle(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
                tool.lpszText = LPSTR_TEXTCALLBACKW;
                ::SendMessageW(m_toolTip->GetHandle(), TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
            }
        }
        InvalidateItem(hit.item);
    } else {
        m_hover.part = hit.part;
        InvalidateItem(hit.item);
    }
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
    m_dragState = 1;
}

void cTreeWindow::OnLButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    if (IsPanMode()) {
        cScrollWnd::OnLButtonDown(keys, x, y);
        return;
    }
    const cPoint point = ClientToDocument(x, y);
    if (m_editor.GetHandle() != nullptr)
        m_editor.Hide();
    ::SetFocus(GetHandle());
    m_dragState = 0;
    cTreeHit hit;
    if (!HitTest(point.x, point.y, &hit)) {
        DeselectAllNotify();
        m_current = nullptr;
        return;
    }
    const cModifierState modifiers = GetModifierKeys();
    const uint32_t style = Style();
    const bool single = (style & TreeStyle::kSingleSelect) != 0;
    cItem* item = hit.item;

    if (hit.part == TreeHitPart::kGlyph) {
        Expand(item, !item->IsExpanded());
        return;
    }
    if (hit.part == TreeHitPart::kStateBox) {
        // A plain click toggles the mark, Ctrl+click marks only this item.
        if (!(modifiers.shift && m_current))
            MarkItem(item, modifiers.shift, !modifiers.ctrl);
        Invalidate(false);
        Notify(TreeNotifyClicked, item);
        return;
    }

    bool track = false;
    bool pending = false;
    if (!single && modifiers.shift && m_current) {
        SelectBetween(m_current, item, modifiers.ctrl);
        Invalidate(false);
        track = (style & TreeStyle::kDrag) != 0;
    } else if (modifiers.ctrl) {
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
    if (track)
        StartTracking(hit, point, pending);
    Notify(TreeNotifyClicked, item);
    m_current = item;
}

void cTreeWindow::ShowDragImage()
{
    std::vector<cItem*> items;
    GetSelectedItems(items);
    if (items.empty())
        return;
    if (m_dragImage.GetHandle() == nullptr) {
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
        const int64_t distance = static_cast<int64_t>(std::sqrt(double(dx * dx + dy * dy)));
        if (distance > kDragDistance) {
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
        if (HitTest(point.x, point.y, &hit) && IsRowPart(hit.part) && m_pendingClick && hit.item == m_pendingItem) {
            cItem* item = hit.item;
            m_pendingClick = false;
            if (modifiers.ctrl) {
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
