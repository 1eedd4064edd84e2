/*
 * Implements the dock geometry as pure functions over rectangles, sizes and style bits. The frame
 * places rows with PlaceDockRow, which uses up its layout rectangle from the outside in; lays bars
 * down each row with LayoutRowBars; builds splitter and gap bands from the placed rows with
 * BuildSplitterBands; and hit-tests them with HitTestSplitterBands. DragRowSize turns a splitter
 * drag into a new row size. Intermediate sums are kept in 64 bits and clamped back to int32
 * ranges.
 */
#include "skin/frame/DockLayout.h"

#include <algorithm>

namespace Window
{

cRect PlaceDockRow(int32_t side, int32_t width, int32_t height, bool splitter, int32_t splitterWidth,
                   int32_t splitterHeight, cRect& layout)
{
    // The room leaves kDockKeepClear pixels free; a layout 300 wide gives roomX 268, so a left row
    // asking for 400 gets 268.
    const int64_t roomX = std::max<int64_t>(0, int64_t(layout.right) - layout.left - kDockKeepClear);
    const int64_t roomY = std::max<int64_t>(0, int64_t(layout.bottom) - layout.top - kDockKeepClear);
    const int32_t w = static_cast<int32_t>(std::clamp<int64_t>(width, 0, roomX));
    const int32_t h = static_cast<int32_t>(std::clamp<int64_t>(height, 0, roomY));
    cRect row;
    // The splitter's thickness is taken from the layout but not put in the returned rect;
    // RowSplitterRect later places the band in that strip. Left and any unknown side take the
    // default branch.
    switch (side) {
    case DockSide::Top:
        row = cRect(layout.left, layout.top, layout.right, layout.top + h);
        layout.top += h + (splitter ? splitterHeight : 0);
        break;
    case DockSide::Bottom:
        row = cRect(layout.left, layout.bottom - h, layout.right, layout.bottom);
        layout.bottom -= h + (splitter ? splitterHeight : 0);
        break;
    case DockSide::Right:
        row = cRect(layout.right - w, layout.top, layout.right, layout.bottom);
        layout.right -= w + (splitter ? splitterWidth : 0);
        break;
    default:
        row = cRect(layout.left, layout.top, layout.left + w, layout.bottom);
        layout.left += w + (splitter ? splitterWidth : 0);
        break;
    }
    return row;
}

std::vector<cRowPlace> LayoutRowBars(const std::vector<cRowBar>& bars, int32_t side, int32_t rowLength,
                                     int32_t gap)
{
    const uint32_t gapStyle = RowGapStyle(side);
    const uint32_t stretchStyle = RowStretchStyle(side);
    std::vector<cRowPlace> places(bars.size());
    // last is the index of the last shown bar, or bars.size() when none is shown, so that then no
    // i matches it.
    size_t last = bars.size();
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i].shown)
            last = i;

    int64_t offset = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        const cRowBar& bar = bars[i];
        if (!bar.shown)
            continue;
        // What remains of the row from the current offset; it is 0 once the offset has passed
        // rowLength.
        const int64_t available = std::max<int64_t>(0, rowLength - offset);
        // Reserve the least sizes of the bars after this one, the gap after this bar when the
        // next bar takes part, and the gaps after the later bars but the last.
        int64_t reserve = 0;
        // The gap after this bar is reserved only when the very next bar is shown.
        if ((bar.style & gapStyle) != 0 && i + 1 < bars.size() && bars[i + 1].shown)
            reserve += gap;
        for (size_t j = i + 1; j < bars.size(); ++j) {
            if (!bars[j].shown)
                continue;
            reserve += bars[j].least;
            if ((bars[j].style & gapStyle) != 0 && j != last)
                reserve += gap;
        }
        // Example: rowLength 300, offset 0, two later bars of least 50 each and no gaps give
        // reserve 100 and fit min(300, max(least, 200)) = 200; if this bar's least is 250, fit is
        // 250, though never more than available.
        const int64_t fit = std::min<int64_t>(available, std::max<int64_t>(bar.least, available - reserve));
        int64_t length;
        // An expanded last bar with the row's stretch style takes all that remains; any other last
        // bar takes its size, up to fit.
        if (i == last) {
            const bool stretch = bar.expanded && (bar.style & stretchStyle) != 0;
            length = stretch ? available : std::min<int64_t>(fit, bar.size);
        } else if ((bar.style & (BarStyle::WidthResize | BarStyle::HeightResize | BarStyle::FullCaption)) != 0) {
            length = std::min<int64_t>(fit, std::max(bar.least, bar.size));
        } else {
            length = std::min<int64_t>(fit, bar.size);
        }
        length = std::max<int64_t>(0, length);
        places[i].offset = static_cast<int32_t>(offset);
        places[i].length = static_cast<int32_t>(length);
        offset += length;
        // The gap follows only expanded bars with the gap style, the same bars that
        // BuildSplitterBands gives gap bands.
        if (bar.expanded && (bar.style & gapStyle) != 0)
            offset += gap;
        // Capping the offset keeps it castable to int32 for the next bar's place.
        offset = std::min<int64_t>(offset, INT32_MAX);
    }
    return places;
}

cRect RowSplitterRect(int32_t side, const cRect& row, int32_t splitterWidth, int32_t splitterHeight)
{
    // The band lies on the row's centre side, in the strip PlaceDockRow left after the row.
    switch (side) {
    case DockSide::Top:
        return cRect(row.left, row.bottom, row.right, row.bottom + splitterHeight);
    case DockSide::Bottom:
        return cRect(row.left, row.top - splitterHeight, row.right, row.top);
    case DockSide::Right:
        return cRect(row.left - splitterWidth, row.top, row.left, row.bottom);
    default:
        return cRect(row.right, row.top, row.right + splitterWidth, row.bottom);
    }
}

cRect BarGapRect(int32_t side, const cRect& bar, int32_t gapX, int32_t gapY)
{
    if (IsAcrossSide(side))
        return cRect(bar.right, bar.top, bar.right + gapX, bar.bottom);
    return cRect(bar.left, bar.bottom, bar.right, bar.bottom + gapY);
}

std::vector<cSplitterBand> BuildSplitterBands(const std::vector<cBandRow>& rows, int32_t splitterWidth,
                                              int32_t splitterHeight, int32_t gapX, int32_t gapY)
{
    std::vector<cSplitterBand> bands;
    for (size_t r = 0; r < rows.size(); ++r) {
        const cBandRow& row = rows[r];
        // Row splitters are added first, so the hit test prefers them over any gap band that
        // overlaps them.
        if (!row.shown || !row.splitter)
            continue;
        cSplitterBand band;
        band.rect = RowSplitterRect(row.side, row.rect, splitterWidth, splitterHeight);
        band.kind = IsAcrossSide(row.side) ? SplitterKind::ResizeHeight : SplitterKind::ResizeWidth;
        band.rowSplitter = true;
        band.row = static_cast<int32_t>(r);
        // A row splitter records the row's bar count as its bar, which marks it as lying past
        // every bar.
        band.bar = static_cast<int32_t>(row.bars.size());
        bands.push_back(band);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const cBandRow& row = rows[r];
        if (!row.shown)
            continue;
        const uint32_t gapStyle = RowGapStyle(row.side);
        size_t last = row.bars.size();
        for (size_t i = 0; i < row.bars.size(); ++i)
            if (row.bars[i].shown)
                last = i;
        for (size_t i = 0; i < row.bars.size(); ++i) {
            const cBandBar& bar = row.bars[i];
            // The last shown bar gets no gap band, and neither do collapsed bars or bars without
            // the row's gap style.
            if (!bar.shown || i == last || !bar.expanded || (bar.style & gapStyle) == 0)
                continue;
            cSplitterBand band;
            band.rect = BarGapRect(row.side, bar.rect, gapX, gapY);
            band.kind = IsAcrossSide(row.side) ? SplitterKind::ResizeWidth : SplitterKind::ResizeHeight;
            band.row = static_cast<int32_t>(r);
            band.bar = static_cast<int32_t>(i);
            bands.push_back(band);
        }
    }
    return bands;
}

cRect CollapseButtonRect(const cSplitterBand& band)
{
    if (!band.rowSplitter)
        return cRect();
    const cRect& r = band.rect;
    // Example: a band from x = 0 to x = 400 has its middle at 200, giving a button from 184 to 217
    // (33 pixels); with the middle at 32 or less there is no button.
    if (band.kind == SplitterKind::ResizeHeight) {
        // A band across the frame: the button lies along x.
        const int32_t middle = static_cast<int32_t>((int64_t(r.left) + r.right) / 2);
        if (middle <= kDockKeepClear)
            return cRect();
        return cRect(middle - kCollapseHalf, r.top, middle + kCollapseHalf + 1, r.bottom);
    }
    const int32_t middle = static_cast<int32_t>((int64_t(r.top) + r.bottom) / 2);
    if (middle <= kDockKeepClear)
        return cRect();
    return cRect(r.left, middle - kCollapseHalf, r.right, middle + kCollapseHalf + 1);
}

cSplitterHit HitTestSplitterBands(const std::vector<cSplitterBand>& bands, int32_t x, int32_t y)
{
    cSplitterHit hit;
    // The first band holding the point wins, so the order BuildSplitterBands gives decides
    // overlaps.
    for (const cSplitterBand& band : bands) {
        if (!band.rect.ContainsXY(x, y))
            continue;
        hit.kind = band.kind;
        if (CollapseButtonRect(band).ContainsXY(x, y))
            hit.kind = band.kind == SplitterKind::ResizeHeight ? SplitterKind::CollapseAcross
                                                               : SplitterKind::CollapseDown;
        // The position is the band's left edge for bands dragged sideways and its top edge
        // otherwise.
        hit.position = band.kind == SplitterKind::ResizeWidth ? band.rect.left : band.rect.top;
        hit.row = band.row;
        hit.bar = band.bar;
        return hit;
    }
    return hit;
}

int32_t DragRowSize(int32_t side, int32_t pressedSize, int32_t dx, int32_t dy, int32_t clientWidth,
                    int32_t clientHeight)
{
    // Example: a left row pressed at 200 and dragged by dx = -250 gives -50, clamped to 0; a top
    // row at 100 dragged by dy = 30 gives 130, within the client's height.
    int64_t size = pressedSize;
    int64_t limit = clientWidth;
    switch (side) {
    case DockSide::Top:
        size += dy;
        limit = clientHeight;
        break;
    case DockSide::Bottom:
        size -= dy;
        limit = clientHeight;
        break;
    case DockSide::Right:
        size -= dx;
        break;
    default:
        size += dx;
        break;
    }
    // A negative client size is treated as 0, so the result is always at least 0.
    return static_cast<int32_t>(std::clamp<int64_t>(size, 0, std::max<int64_t>(0, limit)));
}

cItemTextParts SplitItemText(const char16_t* text, size_t length)
{
    cItemTextParts parts;
    parts.leftLength = length;
    // A null text gives all-zero parts whatever the length, not the leftLength set above.
    if (text == nullptr)
        return cItemTextParts();
    // Scanning from the end finds the last tab; "Open\tCtrl+O" (length 11) gives leftLength 4,
    // rightStart 5 and rightLength 6.
    for (size_t i = length; i > 0; --i) {
        if (text[i - 1] == u'\t') {
            parts.hasTab = true;
            parts.leftLength = i - 1;
            parts.rightStart = i;
            parts.rightLength = length - i;
            break;
        }
    }
    return parts;
}

}  // namespace Window
