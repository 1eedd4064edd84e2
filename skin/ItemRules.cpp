/*
 * Pure geometry for the item views that works from the records' integers and draws nothing. Sums
 * that could leave the 32-bit range are computed in 64 bits before being narrowed. ShiftLightness
 * is the one colour rule and keeps the alpha byte.
 */
#include "skin/ItemRules.h"

#include "painter/ColorModels.h"

#include <algorithm>

namespace Skin
{

cRect SortArrowRect(const cRect& column, int32_t itemHeight)
{
    // Example: item height 20 gives q 5, so the square runs from right - 15 to right - 5 and from
    // top + 5 to bottom - 5.
    const int32_t q = itemHeight / 4;
    return cRect(column.right - itemHeight + q, column.top + q, column.right - q, column.bottom - q);
}

cRect InsertMarkRect(const cRect& rect, bool after, bool verticalOrder)
{
    cRect bar = rect;
    if (verticalOrder) {
        // The max stops the bar from leaving the rectangle. With top 10 and bottom 11, top stays
        // 10 and the bar is one row high.
        if (after)
            bar.top = std::max(rect.top, static_cast<int32_t>(int64_t(rect.bottom) - 2));
        else
            bar.bottom = std::min(rect.bottom, static_cast<int32_t>(int64_t(rect.top) + 2));
    } else {
        if (after)
            bar.left = std::max(rect.left, static_cast<int32_t>(int64_t(rect.right) - 2));
        else
            bar.right = std::min(rect.right, static_cast<int32_t>(int64_t(rect.left) + 2));
    }
    return bar;
}

cTabOutline TabOutline(const cTabGeometry& g, int32_t itemHeight)
{
    cTabOutline outline;
    std::vector<cPoint>& p = outline.points;
    if (!g.raised) {
        // Computed in 64 bits and then narrowed, so extreme values wrap in the cast rather than in
        // the arithmetic.
        const int32_t top = static_cast<int32_t>(int64_t(itemHeight) + 2 * int64_t(g.extraHeight));
        p = {{g.stripLeft, g.baseLine}, {g.stripLeft, top}, {g.stripRight, top}, {g.stripRight, g.baseLine}};
        return outline;
    }
    p = {{g.stripLeft, g.baseLine}, {g.stripLeft, g.stripTop}};
    // Example: tabLeft 8 with stripLeft 0 fails this test. The strip's left side then goes
    // straight up to tabTop and the outline loses a point.
    if (int64_t(g.tabLeft) >= int64_t(g.stripLeft) + 10) {
        p.push_back({g.tabLeft, g.stripTop});
        p.push_back({g.tabLeft, g.tabTop});
    } else {
        p.push_back({g.stripLeft, g.tabTop});
    }
    // topCorner is 3 when the tab has its own left side and 2 otherwise.
    outline.topCorner = static_cast<int32_t>(p.size()) - 1;
    p.push_back({g.tabRight, g.tabTop});
    p.push_back({g.tabRight, g.stripTop});
    p.push_back({g.stripRight, g.stripTop});
    p.push_back({g.stripRight, g.baseLine});
    return outline;
}

TabHighlight TabHighlightRect(const cTabItem& tab, uint32_t style, cRect& out)
{
    if (tab.index != tab.hotTab || tab.index == tab.dropPosition)
        return TabHighlight::None;
    const cRect& r = tab.rect;
    const int32_t x = r.left < 10 ? 0 : r.left;
    if (tab.index == tab.currentTab) {
        if ((style & 0x100) != 0)
            out = cRect(x, r.top, r.right, r.bottom);
        else
            out = cRect(x + 1, r.top + 1, r.right - 1, r.bottom + 1);
        return TabHighlight::Current;
    }
    // Only the first tab keeps its left edge; every other tab starts one pixel in.
    out = cRect(tab.index == 0 ? x : x + 1, r.top, r.right - 1, r.bottom - 1);
    return TabHighlight::Other;
}

bool TabDropMarkerRect(const cTabItem& tab, uint32_t style, cRect& out)
{
    if ((style & 0x4) == 0 || tab.index != tab.dropPosition || tab.index == tab.currentTab)
        return false;
    // Example: dragging tab 4 over tab 1 marks tab 1's left edge, spanning edge - 3 to edge + 3.
    const int32_t edge = tab.dropPosition < tab.pressedTab ? tab.rect.left : tab.rect.right;
    out = cRect(edge - 3, tab.rect.top + 3, edge + 3, tab.rect.bottom - 3);
    return true;
}

cRect ToolSeparatorLine(const cRect& item, int32_t offset, bool horizontal)
{
    if (horizontal) {
        const int32_t y = item.top + offset + 1;
        return cRect(item.left + 3, y, item.right - 3, y + 1);
    }
    const int32_t x = item.left + offset + 1;
    return cRect(x, item.top + 3, x + 1, item.bottom - 3);
}

cRect TreeHighlightRect(const cTreeItemRects& rects, bool fullRow)
{
    return cRect(rects.back.left, rects.back.top, fullRow ? rects.row.right : rects.text.right, rects.back.bottom);
}

uint32_t ShiftLightness(uint32_t colour, int32_t delta)
{
    Painter::cHLS hls(colour);
    hls.lightness = static_cast<uint8_t>(std::clamp(int32_t(hls.lightness) + delta, 0, 255));
    // Unlike the gradient stops, the colour keeps its top byte as the alpha.
    return hls.ToRGB(static_cast<uint8_t>(colour >> 24));
}

}  // namespace Skin
