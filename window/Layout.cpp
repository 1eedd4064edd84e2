/*
 * Lays out a tree of items in two passes per item. The first pass counts the stretch children and
 * the room the fixed children take; the second walks the children in the same order, gives each
 * one a rectangle and recurses into it with the same gap argument. Windows are reached only
 * through the host, which reports visibility and moves them, so hidden windows take no room.
 * Positions are summed in 64 bits and clamped to 32 bits when a rectangle is built.
 */
#include "window/Layout.h"
#include "window/Clamp.h"

namespace Window
{

cLayout::cLayout(int32_t gap_, cWindow* window_, uint32_t flags_, int32_t fixedWidth_, int32_t fixedHeight_)
    : gap(gap_), window(window_), flags(flags_), fixedWidth(fixedWidth_), fixedHeight(fixedHeight_)
{
}

cLayout::~cLayout() = default;

cLayout* cLayout::AddItem(int32_t gap_, cWindow* window_, uint32_t flags_, int32_t fixedWidth_,
                          int32_t fixedHeight_)
{
    m_items.push_back(std::make_unique<cLayout>(gap_, window_, flags_, fixedWidth_, fixedHeight_));
    return m_items.back().get();
}

void cLayout::ClearItems()
{
    m_items.clear();
}

void cLayout::Layout(int32_t gapArgument, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     cLayoutHost& host)
{
    // A leaf with a window ends the recursion; a window on an item that also has children is never
    // moved itself.
    if (window != nullptr && m_items.empty()) {
        host.Move(window, cRect(left, top, right, bottom));
        return;
    }
    // A nonzero argument overrides the own gap of every item down the tree, because the argument,
    // not g, is what the recursion passes on.
    const int64_t g = gapArgument != 0 ? gapArgument : gap;
    const bool horizontal = (flags & Horizontal) != 0;

    auto placed = [&host](const cLayout& item) { return item.window == nullptr || host.IsVisible(item.window); };

    // Counting pass: the stretch children, and the room the fixed ones take.
    int64_t stretchCount = 0;
    // A row reserves the gap at both ends and one gap after each fixed child; a column counts only
    // the fixed heights. For example, gap 4 and two fixed children 50 wide give 8 + 54 + 54 = 116
    // used.
    int64_t used = horizontal ? 2 * g : 0;
    for (const auto& item : m_items) {
        if (!placed(*item))
            continue;
        if ((item->flags & Stretch) != 0)
            ++stretchCount;
        else if (horizontal)
            used += int64_t(item->fixedWidth) + g;
        else
            used += item->fixedHeight;
    }
    const int64_t extent = horizontal ? int64_t(right) - left : int64_t(bottom) - top;
    const int64_t freeSpace = extent - used;
    // The last stretch child takes the remainder: free space 10 over 3 children gives 3, 3 and 4.
    // Free space goes negative when the fixed children overflow the extent.
    const int64_t share = stretchCount > 0 ? freeSpace / stretchCount : 0;
    const int64_t lastShare = freeSpace - share * (stretchCount - 1);

    // Placing pass, in the same order.
    int64_t stretchSeen = 0;
    int64_t position = horizontal ? int64_t(left) + g : top;
    for (const auto& item : m_items) {
        if (!placed(*item))
            continue;
        // The child's own gap, not the argument, is added before the child.
        position += item->gap;
        int64_t size;
        if ((item->flags & Stretch) != 0)
            size = ++stretchSeen == stretchCount ? lastShare : share;
        else
            size = horizontal ? item->fixedWidth : item->fixedHeight;
        cRect r;
        if (horizontal) {
            const bool stretch = (item->flags & Stretch) != 0;
            // Fixed children in a row are inset by g at top and bottom; stretch children span the
            // full height.
            r = cRect(Clamp32(position), Clamp32(stretch ? top : top + g), Clamp32(position + size),
                      Clamp32(stretch ? bottom : bottom - g));
        } else {
            r = cRect(left, Clamp32(position), right, Clamp32(position + size));
        }
        position += size;
        item->Layout(gapArgument, r.left, r.top, r.right, r.bottom, host);
    }
}

}  // namespace Window
