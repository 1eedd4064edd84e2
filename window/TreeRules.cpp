/*
 * Lays out and keeps the books of a tree of plain item records. cTreeRowIterator walks the rows
 * depth first, keeping a stack of (group, index) levels and a running x/y position taken from the
 * metrics. Hit testing, drop targets, flag ranges, the parent search, neighbour rows and row
 * positions are each a loop over that walk. TreeItemRects turns the iterator's current row into
 * rectangles, which the hit and drop searches then test against. cTreeItemSlots clears the
 * pointers a tree holds into items, so it can run from DeleteChildren's callback before each item
 * is destroyed.
 */
#include "window/TreeRules.h"

#include <algorithm>

namespace Window
{

cTreeItem* cTreeItem::AddChild(std::unique_ptr<cTreeItem> child)
{
    children.push_back(std::move(child));
    // The pointer stays valid while the child lives, because the unique_ptr's heap object does not
    // move when the vector reallocates.
    return children.back().get();
}

void cTreeItem::DeleteChildren(const std::function<void(cTreeItem*)>& onDelete)
{
    // The children leave the item first, so that a walk started from a callback no longer meets them.
    cTreeItemList doomed;
    doomed.swap(children);
    for (std::unique_ptr<cTreeItem>& child : doomed) {
        // Recursing first means onDelete hears of every descendant before it hears of the child
        // itself.
        child->DeleteChildren(onDelete);
        if (onDelete)
            onDelete(child.get());
        // Destroys the item now; doomed is left holding null pointers, which go when it leaves
        // scope.
        child.reset();
    }
}

// ---- The row walk.

cTreeRowIterator::cTreeRowIterator(const cTreeItem& root, const cTreeMetrics& metrics, bool expandedOnly)
    : m_metrics(&metrics), m_group(const_cast<cTreeItem*>(&root)), m_expandedOnly(expandedOnly)
{
    // With no children the walk is Done at once; otherwise the first row is the root's first child
    // at index 0, depth 0 and position (0, 0).
    if (root.children.empty())
        m_group = nullptr;
}

bool cTreeRowIterator::IsGridLeaf() const
{
    const cTreeItem* item = Item();
    // A grid leaf is any row that is not a group while the style has kGrid.
    return item && !item->IsGroup() && (m_metrics->style & TreeStyle::kGrid) != 0;
}

int32_t cTreeRowIterator::RowHeight() const
{
    const cTreeItem* item = Item();
    if (!item)
        return 0;
    if (item->IsGroup())
        return m_metrics->groupRowHeight;
    return IsGridLeaf() ? m_metrics->tileHeight : m_metrics->leafRowHeight;
}

int32_t TreeTilesPerRow(const cTreeMetrics& metrics, int32_t depth)
{
    // The width left at this depth, worked out in 64 bits and never below 0. Example: a view from
    // 0 to 300 at depth 1 leaves 300 - 16 = 284 pixels, and 284 / 68 gives 4 tiles.
    const int64_t free = std::max<int64_t>(0, int64_t(metrics.view.right) - int64_t(depth) * kTreeIndent - metrics.view.left);
    // Tiles narrower than 1 pixel count as 1, so the division below never divides by zero.
    const int64_t tile = std::max<int32_t>(1, metrics.tileWidth);
    // Always at least one tile, even when no width is left.
    return int32_t(std::max<int64_t>(1, std::min<int64_t>(free / tile, INT32_MAX)));
}

void cTreeRowIterator::Next()
{
    cTreeItem* item = Item();
    if (!item)
        return;
    const cTreeMetrics& m = *m_metrics;
    if (item->IsGroup()) {
        // A group is entered only if it has children and, in an expanded-only walk, is expanded.
        // Entering it pushes the current level and starts at the group's first child one depth
        // deeper; otherwise the walk steps past the group.
        if (!item->children.empty() && (!m_expandedOnly || item->IsExpanded())) {
            m_stack.push_back({m_group, m_index});
            m_group = item;
            m_index = 0;
            ++m_depth;
        } else {
            ++m_index;
        }
        // This runs after the depth may have grown, so an entered group's first child starts at
        // the child indent.
        m_x = m_depth * kTreeIndent;
        m_y += m.groupRowHeight;
    } else if ((m.style & TreeStyle::kGrid) == 0) {
        ++m_index;
        m_x = m_depth * kTreeIndent;
        m_y += m.leafRowHeight;
    } else {
        // Tiles fill a line left to right. The walk wraps to the next line when the index reaches
        // a multiple of perRow or the group runs out. Example with perRow 4: after the 2nd tile x
        // moves one tile right; after the 4th, 4 % 4 == 0, so x returns to the indent and y drops
        // by tileHeight. The last tile of a group also drops y, so the next row starts below the
        // tiles.
        ++m_index;
        const int32_t perRow = TreeTilesPerRow(m, m_depth);
        if (m_index % perRow != 0 && size_t(m_index) < m_group->children.size()) {
            m_x += std::max<int32_t>(1, m.tileWidth);
        } else {
            m_x = m_depth * kTreeIndent;
            m_y += m.tileHeight;
        }
    }
    // Settle runs after every step so that Item() never indexes past the end of its group.
    Settle();
    ++m_row;
}

void cTreeRowIterator::Settle()
{
    // Climbing a level restores the parent group and moves to the row after the finished group.
    // Example: when a depth-1 group's last child is done, depth becomes 0 and the index becomes
    // the group's own index + 1. An empty stack means the root itself is finished.
    while (m_group && size_t(m_index) >= m_group->children.size()) {
        --m_depth;
        if (m_stack.empty()) {
            m_group = nullptr;
            return;
        }
        m_group = m_stack.back().group;
        m_index = m_stack.back().index + 1;
        m_stack.pop_back();
        // The next row starts at the left of its own depth.
        m_x = m_depth * kTreeIndent;
    }
}

// ---- Row geometry.

int32_t TreeItemRects(cTreeItemRects& r, const cTreeRowIterator& row, int32_t textWidth)
{
    const cTreeMetrics& m = row.Metrics();
    const int32_t x = row.X();
    const int32_t y = row.Y();
    if (row.IsGridLeaf()) {
        // Worked with the default metrics: the 68-pixel tile centres the 64-pixel image area 2
        // pixels in. The 16-pixel icon sits 24 pixels in from the image area's left and (64 - 20)
        // / 2 - 8 = 14 pixels below its top. The text band runs from 46 to 64 below the image
        // area's top.
        r.row = cRect(x, y, x + m.tileWidth, y + m.tileHeight);
        const int32_t backLeft = x + (m.tileWidth - m.tileImageWidth) / 2;
        const int32_t backTop = y + (m.tileHeight - m.tileImageHeight) / 2;
        r.back = cRect(backLeft, backTop, backLeft + m.tileImageWidth, backTop + m.tileImageHeight);
        const int32_t imageLeft = backLeft + (m.tileImageWidth - m.iconWidth) / 2;
        const int32_t imageTop = backTop + (m.tileImageHeight - m.measureHeight) / 2 - m.iconHeight / 2;
        r.image = cRect(imageLeft, imageTop, imageLeft + m.iconWidth, imageTop + m.iconHeight);
        r.text = cRect(r.back.left, backTop + m.tileImageHeight - m.measureHeight + 2, r.back.right,
                       backTop + m.tileImageHeight);
        r.glyph = cRect();
        r.stateBox = cRect();
        // Grid leaves report the text bottom rather than a right edge.
        return r.text.bottom;
    }

    const cTreeItem* item = row.Item();
    const int32_t h = item && item->IsGroup() ? m.groupRowHeight : m.leafRowHeight;
    const int32_t indent = row.Depth() * kTreeIndent;
    const int32_t centre = y + h / 2;
    // The view's right edge moved by the horizontal scroll position.
    const int32_t right = m.view.right + m.scrollX;
    r.row = cRect(0, y, textWidth, y + h);
    r.back = cRect(indent, y, textWidth, y + h);
    if (m.style & TreeStyle::kExpandGlyph) {
        // A square glyph textHeight - 3 pixels wide, 3 pixels past the indent and centred on the
        // row. Example: textHeight 16 at depth 1 gives a 13-pixel glyph spanning x 19 to 32.
        const int32_t g = m.textHeight - 3;
        r.glyph = cRect(indent + 3, centre - g / 2, indent + 3 + g, centre - g / 2 + g);
    } else {
        // Without glyphs every row starts at the left edge, whatever its depth.
        r.glyph = cRect();
    }
    if (m.style & TreeStyle::kStateBox) {
        // The box is three quarters of the icon size, so a 16-pixel icon gives a 12 by 12 box
        // placed 3 pixels right of the glyph.
        const int32_t w = m.iconWidth * 3 / 4;
        const int32_t hBox = m.iconHeight * 3 / 4;
        const int32_t left = r.glyph.right + 3;
        const int32_t top = centre - hBox / 2;
        r.stateBox = cRect(left, top, left + w, top + hBox);
    } else {
        // With no box, an empty rectangle at the glyph's right edge keeps the image and text
        // positions chained from that edge.
        r.stateBox = cRect(r.glyph.right, r.glyph.top, r.glyph.right, r.glyph.top);
    }
    // Any image value other than -1 gets a slot, including -2, which is asked of the owner when
    // drawing.
    if (m.hasImages && item && item->image != -1) {
        const int32_t left = r.stateBox.right + 2;
        const int32_t top = centre - m.iconHeight / 2;
        r.image = cRect(left, top, left + m.iconWidth, top + m.iconHeight);
    } else {
        r.image = cRect(r.stateBox.right, r.stateBox.top, r.stateBox.right, r.stateBox.top);
    }
    // The text starts 4 pixels right of the image and is inset by one pixel at the top and bottom.
    r.text = cRect(r.image.right + 4, y + 1, r.image.right + 4 + textWidth, y + h - 1);
    // The row and its background reach at least the view's right edge, so a short text still gives
    // a full-width row.
    const int32_t rowRight = std::max(r.text.right, right);
    r.row.right = rowRight;
    r.back.right = rowRight;
    return rowRight;
}

namespace
{

// The row rectangle as hit testing and dropping see it.
cRect HitRowRect(const cTreeRowIterator& it, cTreeItemRects& rects)
{
    // The rectangles go into the caller's scratch record, and the caller reads the glyph, box and
    // text parts from it afterwards.
    TreeItemRects(rects, it, it.Item()->textWidth);
    cRect row = rects.row;
    row.right += it.Metrics().scrollX;
    return row;
}

}  // namespace

bool TreeHitTest(const cTreeItem& root, const cTreeMetrics& metrics, int32_t x, int32_t y, cTreeHit& hit)
{
    // Reset first, so a miss leaves part at kNothing and both item pointers null.
    hit = cTreeHit();
    cTreeItemRects rects;
    for (cTreeRowIterator it(root, metrics); !it.Done(); it.Next()) {
        const cRect row = HitRowRect(it, rects);
        if (!row.ContainsXY(x, y))
            continue;
        // The glyph is tested before the box and the box before the text; any other point in the
        // row counts as the row itself.
        if (rects.glyph.ContainsXY(x, y))
            hit.part = TreeHitPart::kGlyph;
        else if (rects.stateBox.ContainsXY(x, y))
            hit.part = TreeHitPart::kStateBox;
        else if (rects.text.ContainsXY(x, y))
            hit.part = TreeHitPart::kText;
        else
            hit.part = TreeHitPart::kRow;
        // The group is the hit item's parent, which is the root for a top-level row.
        hit.group = it.Group();
        hit.item = it.Item();
        hit.row = row;
        return true;
    }
    return false;
}

void TreeDropTarget(const cTreeItem& root, const cTreeMetrics& metrics, int32_t x, int32_t y, cTreeItem*& target,
                    bool& into)
{
    cTreeItemRects rects;
    for (cTreeRowIterator it(root, metrics); !it.Done(); it.Next()) {
        const cRect row = HitRowRect(it, rects);
        cTreeItem* item = it.Item();
        const bool group = item->IsGroup();
        const int32_t h = row.GetHeight();
        // Only rows whose x range holds the point are tested. Example with h 20: a point between
        // top + 5 and bottom - 5 of a group means into it. Otherwise a point from 10 pixels above
        // the top down to the bottom falls on that row. Earlier rows are tested first, so a point
        // already inside the row above goes to that row instead.
        if (x >= row.left && x < row.right) {
            if (group && y >= row.top + h / 4 && y < row.bottom - h / 4) {
                target = item;
                into = true;
                return;
            }
            if (y >= row.top - h / 2 && y < row.bottom) {
                // Before a leaf; over the edges of a group there is no target and into stays.
                if (group) {
                    target = nullptr;
                } else {
                    target = item;
                    into = false;
                }
                return;
            }
        }
        // Passing a leaf that does not hold the point clears into; passing a group leaves it as it
        // was.
        if (!group)
            into = false;
    }
    // Past the last row there is no target, and into keeps whatever the walk left in it.
    target = nullptr;
}

// ---- Selection and marks.

void TreeClearFlag(const cTreeItem& root, uint32_t bit, std::vector<cTreeItem*>& changed)
{
    // Default metrics are enough here, because only the order of the rows is used, not their
    // positions.
    const cTreeMetrics metrics;
    for (cTreeRowIterator it(root, metrics); !it.Done(); it.Next()) {
        cTreeItem* item = it.Item();
        if (item->flags & bit) {
            item->flags &= ~bit;
            changed.push_back(item);
        }
    }
}

void TreeSetFlagBetween(const cTreeItem& root, const cTreeItem* anchor, const cTreeItem* item, bool toggle,
                        uint32_t bit, std::vector<cTreeItem*>& changed)
{
    if (!anchor || !item)
        return;
    const cTreeMetrics metrics;
    bool inside = false;
    const cTreeItem* end = nullptr;
    for (cTreeRowIterator it(root, metrics); !it.Done(); it.Next()) {
        cTreeItem* row = it.Item();
        // Nothing changes until the walk meets anchor or item. Whichever comes first opens the
        // range, and the other becomes its end.
        if (!inside) {
            if (row == anchor) {
                end = item;
            } else if (row == item) {
                end = anchor;
            } else {
                continue;
            }
            inside = true;
        }
        // Coming from the item, the walk stops just before the anchor.
        if (row == end && end == anchor && anchor != item)
            return;
        const uint32_t old = row->flags;
        // Example with visible rows A, B and C, anchor C and item A: the range opens at A, then A
        // and B are set, and the walk returns at C without setting it. With anchor equal to item,
        // only that one row is set. If the end is never met, the range runs to the last visible
        // row.
        row->flags = toggle ? (row->flags ^ bit) : (row->flags | bit);
        if (row->flags != old)
            changed.push_back(row);
        if (row == end)
            return;
    }
}

void TreeSelectedTopItems(const cTreeItem& root, std::vector<cTreeItem*>& items)
{
    // Only the root's direct children are looked at; selected items deeper down are not collected.
    for (const std::unique_ptr<cTreeItem>& child : root.children)
        if (child->IsSelected())
            items.push_back(child.get());
}

cTreeItem* TreeFindParent(const cTreeItem& root, const cTreeItem* item)
{
    if (!item)
        return nullptr;
    const cTreeMetrics metrics;
    // The walk is not limited to expanded groups, so items inside collapsed groups are found too.
    for (cTreeRowIterator it(root, metrics, false); !it.Done(); it.Next())
        if (it.Item() == item)
            return it.Group();
    return nullptr;
}

cTreeItem* TreeNeighbourRow(const cTreeItem& root, const cTreeItem* item, bool down)
{
    const cTreeMetrics metrics;
    cTreeItem* previous = nullptr;
    for (cTreeRowIterator it(root, metrics); !it.Done(); it.Next()) {
        cTreeItem* row = it.Item();
        // Going down, the row after item is returned, or the first row when there is no item.
        // Going up, the row before item is returned, which is null for the first row. An item that
        // is not among the visible rows gives null in both directions.
        if (down && (item == nullptr || previous == item))
            return row;
        if (!down && item != nullptr && row == item)
            return previous;
        previous = row;
    }
    // Up with no item: the last row.
    return down || item != nullptr ? nullptr : previous;
}

void TreeRowOf(const cTreeItem& root, const cTreeMetrics& metrics, const cTreeItem* item, int32_t& y,
               int32_t& height)
{
    for (cTreeRowIterator it(root, metrics); !it.Done(); it.Next()) {
        if (it.Item() == item) {
            // For a grid leaf this is the top of its line of tiles.
            y = it.Y();
            height = it.RowHeight();
            return;
        }
    }
    y = 0;
    height = metrics.leafRowHeight;
}

bool TreeEnsureVisibleY(int32_t y, int32_t height, int32_t position, int32_t viewHeight, int32_t& newPosition)
{
    // The sum is taken in 64 bits so that it cannot overflow. A row below the view is scrolled so
    // that its bottom meets the view's bottom. Example: y 100, height 20, position 0 and
    // viewHeight 80 give 120 > 80, so the new position is 40. Because the bottom is checked first,
    // a row taller than the view is aligned by its bottom.
    const int64_t bottom = int64_t(y) + height;
    if (bottom > int64_t(position) + viewHeight) {
        newPosition = int32_t(bottom - viewHeight);
        return true;
    }
    if (y >= position)
        return false;
    newPosition = y;
    return true;
}

bool cTreeItemSlots::Forget(const cTreeItem* item) const
{
    bool cleared = false;
    // Null registrations are skipped. Every list loses every copy of the item, and cleared reports
    // whether anything at all changed.
    for (cTreeItem** slot : items) {
        if (slot && *slot == item) {
            *slot = nullptr;
            cleared = true;
        }
    }
    for (cTreeHit* hit : hits) {
        if (hit && (hit->item == item || hit->group == item)) {
            *hit = cTreeHit();
            cleared = true;
        }
    }
    for (std::vector<cTreeItem*>* list : lists) {
        if (!list)
            continue;
        const size_t before = list->size();
        list->erase(std::remove(list->begin(), list->end(), item), list->end());
        cleared = cleared || list->size() != before;
    }
    return cleared;
}

}  // namespace Window
