#pragma once
// The integer geometry of the item views' drawing: the header's sort arrow, the list's insert
// mark, the tab strip's outline, a tab's highlight and drop marker, a tool separator line and a
// tree row's highlight.

#include "base/Point.h"
#include "base/Rect.h"
#include "skin/ItemRecords.h"

#include <cstdint>
#include <vector>

namespace Skin
{

// The square the sort arrow fills at the right end of a header column:
// {right - h + h / 4, top + h / 4, right - h / 4, bottom - h / 4} with h the item height.
cRect SortArrowRect(const cRect& column, int32_t itemHeight);

// The 2-pixel bar of a list's insert mark inside rect: the bottom two rows when after, else the top
// two, for a list in vertical order; otherwise the right two columns when after, else the left two.
// A rectangle thinner than 2 pixels keeps the bar inside it.
cRect InsertMarkRect(const cRect& rect, bool after, bool verticalOrder);

// The tab strip's outline as a closed polygon. Raised: the strip's frame with the current tab
// standing on it; the tab's left side is its own only when it lies at least 10 pixels right of the
// strip's left end, else the strip's left side runs up to the tab's top. Not raised: the strip's
// frame from ItemHeight + 2 * extraHeight down. topCorner is the index of the tab's top-left point
// (the top-right one follows it), or -1 without a raised tab.
struct cTabOutline
{
    std::vector<cPoint> points;
    int32_t topCorner = -1;
};
cTabOutline TabOutline(const cTabGeometry& geometry, int32_t itemHeight);

// The highlight of the hot tab (none when it is also the drop position). The current tab's spans
// the tab from x (0 when the tab starts left of 10, else its left) in a borderless strip (style
// 0x100), else {x + 1, top + 1, right - 1, bottom + 1}; another tab's is {x, top, right - 1,
// bottom - 1}, with x + 1 for every tab but the first.
enum class TabHighlight : int32_t
{
    None = 0,
    Current = 1,
    Other = 2,
};
TabHighlight TabHighlightRect(const cTabItem& tab, uint32_t style, cRect& out);

// The 6-pixel-wide marker of a dragged tab's landing place (style 0x4), on the drop position's
// left edge when it lies before the dragged tab, else on its right edge, from top + 3 to
// bottom - 3. False for any other tab and for the current one.
bool TabDropMarkerRect(const cTabItem& tab, uint32_t style, cRect& out);

// A tool separator's 1-pixel line: horizontal, 3 pixels in from each end at offset + 1 below the
// item's top; vertical, 3 pixels in from top and bottom at offset + 1 right of its left edge.
cRect ToolSeparatorLine(const cRect& item, int32_t offset, bool horizontal);

// A selected or hot tree item's highlight: its back rectangle reaching the row's right edge with
// the full-row style, else the text's right edge.
cRect TreeHighlightRect(const cTreeItemRects& rects, bool fullRow);

// The colour with its HLS lightness moved by delta (clamped to 0..255), hue, saturation and alpha
// kept.
uint32_t ShiftLightness(uint32_t colour, int32_t delta);

}  // namespace Skin
