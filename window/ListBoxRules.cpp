/*
 * Computes list geometry, selection, navigation, scrolling and zoom from plain values, with no
 * window involved. The view mode comes from the style. GetListColumns and GetIconRowHeight feed
 * GetListItemRects, which ListHitTest and ListSelectInRect call once per item. Each selection
 * operation is one ApplySelection pass with its own want rule, so only changed flags are written
 * and their indices are recorded in ascending order. Sums that could overflow are formed in 64
 * bits and narrowed with Clamp32.
 */
#include "window/ListBoxRules.h"

#include "window/Clamp.h"

#include <algorithm>

namespace Window
{

namespace
{

cRect MakeRect(int64_t left, int64_t top, int64_t width, int64_t height)
{
    // Right and bottom are summed in 64 bits before Clamp32 narrows each edge, so a large left
    // plus width cannot wrap.
    return cRect(Clamp32(left), Clamp32(top), Clamp32(left + width), Clamp32(top + height));
}

// Rows of a grid of count items, columns to a row.
int64_t GridRows(int32_t count, int32_t columns)
{
    // Ceiling division; for example, 10 items in 4 columns make (10 + 3) / 4 = 3 rows.
    // GetListColumns never returns less than 1, so the division is defined.
    return count <= 0 ? 0 : (int64_t(count) + columns - 1) / columns;
}

// Writes the new state of every item whose selected flag differs from want(i) and records it.
template <typename Want>
void ApplySelection(cListItemFlags& flags, cChangedItems& changed, Want want)
{
    // The loop ascends, so changed gets indices in increasing order. Bits other than kSelected are
    // written back unchanged.
    const int32_t count = flags.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t old = flags.GetFlags(i);
        const bool was = (old & ListBoxItemFlag::kSelected) != 0;
        const bool now = want(i, was);
        if (now != was) {
            flags.SetFlags(i, now ? (old | ListBoxItemFlag::kSelected) : (old & ~ListBoxItemFlag::kSelected));
            changed.push_back(i);
        }
    }
}

}  // namespace

ListViewMode GetListViewMode(uint32_t style)
{
    // Only mode values 0 to 3 map to a view; 4 to 15 give Unknown, which stops geometry and the
    // document size.
    switch (style & ListBoxStyle::kModeMask) {
    case 0:
    case 1:
        return ListViewMode::Icon;
    case 2:
        return ListViewMode::List;
    case 3:
        return ListViewMode::Report;
    default:
        return ListViewMode::Unknown;
    }
}

int32_t GetListColumns(const cListLayout& layout)
{
    // List view lays out by the base item width; icon view uses the current, zoomed width. For
    // example, a view 500 wide and slots of 120 give 4 columns; a view 100 wide gives max(1, 0) =
    // 1.
    const int32_t slot = GetListViewMode(layout.style) == ListViewMode::List ? layout.base.itemWidth
                                                                             : layout.current.itemWidth;
    if (slot <= 0)
        return 1;
    return std::max(1, layout.viewWidth / slot);
}

int32_t GetIconRowHeight(const cListLayout& layout)
{
    int64_t r = layout.current.itemHeight;
    if (layout.style & ListBoxStyle::kTextLines)
        r += int64_t(layout.lineHeight) * layout.textLines + 2;
    return Clamp32(r);
}

bool GetListItemRects(const cListLayout& layout, int32_t index, cListItemRects& out)
{
    const ListViewMode mode = GetListViewMode(layout.style);
    if (mode == ListViewMode::Unknown)
        return false;
    cListItemRects r;
    const int32_t h = layout.lineHeight;
    if (mode == ListViewMode::Icon) {
        const cListItemSizes& s = layout.current;
        const int32_t columns = GetListColumns(layout);
        const int64_t rowHeight = GetIconRowHeight(layout);
        // Grid position: column index % columns, row index / columns. For example, index 5 with 4
        // columns is column 1, row 1.
        r.item = MakeRect(int64_t(s.itemWidth) * (index % columns), rowHeight * (index / columns), s.itemWidth,
                          rowHeight);
        // The cell is centred in the item's first itemHeight pixels, not the whole row, so the
        // text block sits below it.
        r.cell = MakeRect(int64_t(r.item.left) + (int64_t(s.itemWidth) - s.cellWidth) / 2,
                          int64_t(r.item.top) + (int64_t(s.itemHeight) - s.cellHeight) / 2, s.cellWidth, s.cellHeight);
        r.image = MakeRect((int64_t(r.cell.left) + r.cell.right) / 2 - s.imageWidth / 2,
                           (int64_t(r.cell.top) + r.cell.bottom) / 2 - s.imageHeight / 2, s.imageWidth, s.imageHeight);
        if (layout.style & ListBoxStyle::kTextLines) {
            // With text lines, the cell grows down by the text block, and the text starts 2 pixels
            // below the image.
            r.cell.bottom = Clamp32(int64_t(r.cell.bottom) + int64_t(h) * layout.textLines + 2);
            r.text = cRect(r.cell.left, Clamp32(int64_t(r.image.bottom) + 2), r.cell.right, r.cell.bottom);
        } else {
            // Without text lines, the text rectangle has zero height at the image's bottom.
            r.text = cRect(r.cell.left, r.image.bottom, r.cell.right, r.image.bottom);
        }
    } else if (mode == ListViewMode::List) {
        const int32_t columns = GetListColumns(layout);
        const int32_t w = layout.base.itemWidth;
        // List rows are the line height plus 4. Cells are inset 2 at left and top and 1 at right,
        // and the image sits at the cell's left, centred vertically.
        const int64_t rowHeight = int64_t(h) + 4;
        r.item = MakeRect(int64_t(w) * (index % columns), rowHeight * (index / columns), w, rowHeight);
        r.cell = cRect(Clamp32(int64_t(r.item.left) + 2), Clamp32(int64_t(r.item.top) + 2),
                       Clamp32(int64_t(r.item.right) - 1), r.item.bottom);
        const cPoint size = layout.smallImageSize;
        r.image = MakeRect(r.cell.left, (int64_t(r.cell.top) + r.cell.bottom) / 2 - size.y / 2, size.x, size.y);
        r.text = cRect(Clamp32(int64_t(r.image.right) + 2), Clamp32(int64_t(r.cell.top) + 1),
                       Clamp32(int64_t(r.cell.right) - 1), Clamp32(int64_t(r.cell.bottom) - 1));
    } else {
        const int64_t rowHeight = layout.reportRowHeight;
        // Report rows span to the header's total width when there is a header window, else to the
        // client's right.
        const int32_t right = layout.headerWidth >= 0 ? layout.headerWidth : layout.client.right;
        r.item = cRect(layout.client.left, Clamp32(rowHeight * index), right, Clamp32(rowHeight * index + rowHeight));
        // The cell is reportImageHeight tall, centred vertically in the row.
        const int64_t cellTop = int64_t(r.item.top) + (rowHeight - layout.reportImageHeight) / 2;
        r.cell = cRect(Clamp32(int64_t(r.item.left) + 1), Clamp32(cellTop), r.item.right,
                       Clamp32(cellTop + layout.reportImageHeight));
        const cPoint size = layout.reportImageSize;
        r.image = MakeRect(r.cell.left, r.cell.top, size.x, size.y);
        r.text = cRect(Clamp32(int64_t(r.image.right) + 2), r.cell.top, r.cell.right, Clamp32(int64_t(r.cell.bottom) - 1));
    }
    r.imagePoint = cPoint(r.image.left, r.image.top);
    // Without check boxes, checkCorner equals imagePoint, an empty box; with them it is 12 pixels
    // right of and below the image's top-left.
    r.checkCorner = r.imagePoint;
    if (layout.style & ListBoxStyle::kCheckBoxes)
        r.checkCorner = cPoint(Clamp32(int64_t(r.image.left) + 12), Clamp32(int64_t(r.image.top) + 12));
    out = r;
    return true;
}

int32_t ListHitTest(const cListLayout& layout, int32_t count, int32_t x, int32_t y)
{
    cListItemRects r;
    // Linear scan in index order; the first cell containing the point wins, and an unknown mode
    // gives -1.
    for (int32_t i = 0; i < count; ++i) {
        if (!GetListItemRects(layout, i, r))
            return -1;
        if (r.cell.ContainsXY(x, y))
            return i;
    }
    return -1;
}

cPoint GetListDocumentSize(const cListLayout& layout, int32_t count, int32_t clientAreaWidth, int32_t verticalBarWidth,
                           int32_t lastHeaderRight)
{
    switch (GetListViewMode(layout.style)) {
    case ListViewMode::List:
        return cPoint(Clamp32(int64_t(clientAreaWidth) - verticalBarWidth),
                      Clamp32(GridRows(count, GetListColumns(layout)) * (int64_t(layout.lineHeight) + 4)));
    case ListViewMode::Report:
        // Report height is count times the row height; a negative count counts as 0.
        return cPoint(lastHeaderRight >= 0 ? lastHeaderRight : Clamp32(int64_t(clientAreaWidth) - verticalBarWidth),
                      Clamp32(int64_t(std::max(count, 0)) * layout.reportRowHeight));
    case ListViewMode::Icon: {
        // The width is what is left over in the last row, never more than the view: the icon view
        // does not scroll sideways.
        const int32_t columns = GetListColumns(layout);
        return cPoint(Clamp32(int64_t(std::max(count, 0) % columns) * layout.current.itemWidth),
                      Clamp32(GridRows(count, columns) * GetIconRowHeight(layout)));
    }
    default:
        return cPoint(0, 0);
    }
}

bool ListSelectItem(cListItemFlags& flags, int32_t index, bool extend, bool toggle, cChangedItems& changed)
{
    if (index < 0 || index >= flags.GetCount())
        return false;
    // only means a plain click: the item ends up the sole selection. With extend or toggle, other
    // items keep their state.
    const bool only = !extend && !toggle;
    ApplySelection(flags, changed, [&](int32_t i, bool was) {
        if (i != index)
            return only ? false : was;
        // With toggle, a selected item is deselected; without it, a selected item stays selected
        // and an unselected one is selected.
        return only ? true : (was ? !toggle : true);
    });
    return true;
}

bool ListExtendSelection(cListItemFlags& flags, int32_t from, int32_t to, bool toggle, cChangedItems& changed)
{
    const int32_t count = flags.GetCount();
    if (from < 0 || from >= count)
        return false;
    // Only from must be valid; to is clamped into the items.
    const int32_t lo = Clamp(std::min(from, to), 0, count - 1);
    const int32_t hi = Clamp(std::max(from, to), 0, count - 1);
    // The anchor's state decides the rule: a selected anchor adds the range and keeps everything
    // else.
    const bool s = (flags.GetFlags(from) & ListBoxItemFlag::kSelected) != 0;
    ApplySelection(flags, changed, [&](int32_t i, bool was) {
        const bool inside = i >= lo && i <= hi;
        if (s)
            return inside ? true : was;
        // With an unselected anchor and no toggle, the selection becomes exactly the range, anchor
        // included.
        if (!toggle)
            return inside;
        // With toggle, range items except to are deselected and the rest kept. For example, from 2
        // to 5 clears 2, 3 and 4 and leaves 5 as it was.
        return (inside && i != to) ? false : was;
    });
    return true;
}

bool ListSelectRange(cListItemFlags& flags, int32_t from, int32_t to, bool keep, cChangedItems& changed)
{
    const int32_t count = flags.GetCount();
    if (count <= 0)
        return false;
    // For example, with 5 items, from 8 to -3 gives lo 0 and hi 4.
    const int32_t lo = Clamp(std::min(from, to), 0, count - 1);
    const int32_t hi = Clamp(std::max(from, to), 0, count - 1);
    ApplySelection(flags, changed, [&](int32_t i, bool was) { return (i >= lo && i <= hi) || (keep && was); });
    return true;
}

bool ListBandMeetsCell(const cRect& band, const cRect& cell)
{
    // Touching the band's left or top edge counts; the band's right and bottom edges are
    // exclusive.
    return cell.right >= band.left && cell.bottom >= band.top && cell.left < band.right && cell.top < band.bottom;
}

void ListSelectInRect(cListItemFlags& flags, const cListLayout& layout, bool extend, bool toggle, const cRect& band,
                      cChangedItems& changed)
{
    cListItemRects r;
    ApplySelection(flags, changed, [&](int32_t i, bool was) {
        // An item whose rectangles cannot be computed (unknown mode) counts as outside the band.
        if (GetListItemRects(layout, i, r) && ListBandMeetsCell(band, r.cell))
            return toggle ? !was : true;
        return (extend || toggle) ? was : false;
    });
}

void ListSelectAll(cListItemFlags& flags, cChangedItems& changed)
{
    ApplySelection(flags, changed, [](int32_t, bool) { return true; });
}

bool ListDeselectItem(cListItemFlags& flags, int32_t index, cChangedItems& changed)
{
    if (index < 0 || index >= flags.GetCount())
        return false;
    ApplySelection(flags, changed, [&](int32_t i, bool was) { return i == index ? false : was; });
    return true;
}

void ListDeselectAll(cListItemFlags& flags, cChangedItems& changed)
{
    ApplySelection(flags, changed, [](int32_t, bool) { return false; });
}

int32_t CurrentAfterDelete(int32_t current, int32_t index)
{
    // For example, current 3 with item 1 deleted gives 2; deleting item 5 leaves 3; deleting the
    // current item 2 gives 1.
    return (current >= 0 && current >= index) ? current - 1 : current;
}

int32_t CompareListTexts(const Container::cWideString* a, const Container::cWideString* b)
{
    const char16_t* ta = a ? a->GetBuffer() : nullptr;
    const char16_t* tb = b ? b->GetBuffer() : nullptr;
    // A null a, or one with a null buffer, sorts before a non-null b and equals a null b.
    if (!ta)
        return tb ? -1 : 0;
    return a->CompareNoCase(tb);
}

bool IsListNavigationKey(uint32_t key)
{
    // Relies on the virtual-key codes from PageUp to Down being contiguous.
    return key >= ListKey::kPageUp && key <= ListKey::kDown;
}

int32_t GetListKeyPage(int32_t clientHeight, int32_t itemHeight)
{
    // For example, a client 300 high with items 20 high gives a page of 15; an item height of 0 or
    // less counts as 1.
    return clientHeight / std::max(1, itemHeight);
}

int32_t ListNavigate(uint32_t key, int32_t current, int32_t count, int32_t columns, int32_t page, bool report)
{
    const int64_t c = current;
    if (!report) {
        // In the grids, Up and Down move a whole row and stay put at the first or last row. For
        // example, with 4 columns, current 2 does not move up.
        if (key == ListKey::kUp)
            return c >= columns ? int32_t(c - columns) : current;
        if (key == ListKey::kDown)
            return c + columns < count ? int32_t(c + columns) : current;
    }
    switch (key) {
    case ListKey::kPageUp:
        // Page moves clamp to the first or last item instead of staying put.
        return c >= page ? int32_t(c - page) : 0;
    case ListKey::kPageDown:
        return c + page < count ? int32_t(c + page) : count - 1;
    case ListKey::kHome:
        return 0;
    case ListKey::kEnd:
        return count - 1;
    case ListKey::kLeft:
    case ListKey::kUp:
        // Left and Right always move one item; in report view Up and Down do too.
        return c > 0 ? int32_t(c - 1) : current;
    case ListKey::kRight:
    case ListKey::kDown:
        return c + 1 < count ? int32_t(c + 1) : current;
    default:
        return current;
    }
}

bool ListEnsureVisible(const cRect& view, const cRect& cell, int32_t& x, int32_t& y)
{
    if (view.Contains(cell))
        return false;
    auto along = [](int32_t cellStart, int32_t cellEnd, int32_t viewStart, int32_t viewEnd, int32_t position) {
        // Checked in order: a cell starting at or before the view's start aligns its start, even
        // when it is larger than the view. Otherwise a cell past the end aligns its end, never
        // scrolling below 0.
        if (cellStart <= viewStart)
            return cellStart;
        if (cellEnd >= viewEnd)
            return Clamp32(std::max<int64_t>(0, int64_t(cellEnd) - (int64_t(viewEnd) - viewStart)));
        return position;
    };
    x = along(cell.left, cell.right, view.left, view.right, x);
    y = along(cell.top, cell.bottom, view.top, view.bottom, y);
    return true;
}

int32_t ZoomListImageHeight(int32_t height, int32_t delta)
{
    if (delta < 0)
        return height < 17 ? height : Clamp32(std::max<int64_t>(16, int64_t(height) + delta));
    if (delta > 0)
        return height > 255 ? height : Clamp32(std::min<int64_t>(256, int64_t(height) + delta));
    return height;
}

bool ZoomListImageWidth(const cListItemSizes& base, int32_t height, int32_t& width)
{
    if (base.imageHeight == 0)
        return false;
    // The base aspect scales the height; for example, a base of 48 by 32 and height 64 give width
    // 96.
    width = Clamp32(int64_t(height) * base.imageWidth / base.imageHeight);
    return true;
}

cListItemSizes ListSizesForImage(const cListItemSizes& base, int32_t w, int32_t h)
{
    cListItemSizes s;
    s.imageWidth = w;
    s.imageHeight = h;
    // Each size keeps the base's margin around the image. For example, base image 32, cell 40 and
    // item 48 with w 64 give cell 72 and item 80.
    s.cellWidth = Clamp32(int64_t(w) + base.cellWidth - base.imageWidth);
    s.cellHeight = Clamp32(int64_t(h) + base.cellHeight - base.imageHeight);
    s.itemWidth = Clamp32(int64_t(w) + base.itemWidth - base.imageWidth);
    s.itemHeight = Clamp32(int64_t(h) + base.itemHeight - base.imageHeight);
    return s;
}

}  // namespace Window
