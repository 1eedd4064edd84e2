#include "skin/frame/DockTarget.h"

#include <algorithm>

namespace Window
{

namespace
{

// The rectangle a new row on the side would take against that edge of the area.
cRect NewRowRect(int32_t side, const cRect& area, const cDockFrame& frame)
{
    switch (side) {
    case DockSide::Top:
        return cRect(area.left, area.top, area.right, area.top + frame.acrossHeight);
    case DockSide::Bottom:
        return cRect(area.left, area.bottom - frame.acrossHeight, area.right, area.bottom);
    case DockSide::Right:
        return cRect(area.right - frame.downWidth, area.top, area.right, area.bottom);
    default:
        return cRect(area.left, area.top, area.left + frame.downWidth, area.bottom);
    }
}

cDockTarget Target(int32_t kind, int32_t row, int32_t afterBar, int32_t side, const cRect& rect)
{
    cDockTarget target;
    target.kind = kind;
    target.row = row;
    target.afterBar = afterBar;
    target.side = side;
    target.rect = rect;
    return target;
}

// The side whose band of the given width inside the rectangle holds the point, tried left,
// top, right, bottom; 0 for none.
int32_t EdgeBandSide(const cRect& area, int32_t width, int32_t x, int32_t y)
{
    if (!area.ContainsXY(x, y))
        return 0;
    if (int64_t(x) < int64_t(area.left) + width)
        return DockSide::Left;
    if (int64_t(y) < int64_t(area.top) + width)
        return DockSide::Top;
    if (int64_t(x) >= int64_t(area.right) - width)
        return DockSide::Right;
    if (int64_t(y) >= int64_t(area.bottom) - width)
        return DockSide::Bottom;
    return 0;
}

// The targets inside one shown row.
cDockTarget RowTarget(const cDockFrame& frame, int32_t index, int32_t x, int32_t y)
{
    const cBandRow& row = frame.rows[static_cast<size_t>(index)];
    const cRect& r = row.rect;
    if (!r.ContainsXY(x, y))
        return {};
    const bool across = IsAcrossSide(row.side);
    // The part toward the frame's centre: a new row just inside this one.
    const int32_t thickness = across ? r.GetHeight() : r.GetWidth();
    const int32_t quarter = std::min(kDockInnerBand, thickness / 4);
    switch (row.side) {
    case DockSide::Top:
        if (y >= r.bottom - quarter)
            return Target(DockTargetKind::NewRow, index + 1, -1, row.side,
                          NewRowRect(row.side, cRect(r.left, r.bottom, r.right, r.bottom), frame));
        break;
    case DockSide::Bottom:
        if (y < r.top + quarter)
            return Target(DockTargetKind::NewRow, index + 1, -1, row.side,
                          NewRowRect(row.side, cRect(r.left, r.top, r.right, r.top), frame));
        break;
    case DockSide::Right:
        if (x < r.left + quarter)
            return Target(DockTargetKind::NewRow, index + 1, -1, row.side,
                          NewRowRect(row.side, cRect(r.left, r.top, r.left, r.bottom), frame));
        break;
    default:
        if (x >= r.right - quarter)
            return Target(DockTargetKind::NewRow, index + 1, -1, row.side,
                          NewRowRect(row.side, cRect(r.right, r.top, r.right, r.bottom), frame));
        break;
    }
    // Along the row: after a bar, or at the row's start.
    const int32_t along = across ? x : y;
    const int32_t start = across ? r.left : r.top;
    const int32_t length = across ? frame.acrossWidth : frame.downHeight;
    auto into = [&](int32_t afterBar, int32_t from) {
        const cRect place = across ? cRect(from, r.top, from + length, r.bottom)
                                   : cRect(r.left, from, r.right, from + length);
        return Target(DockTargetKind::IntoRow, index, afterBar, row.side, place);
    };
    const int32_t half = kDockInnerBand / 2;
    for (size_t b = 0; b < row.bars.size(); ++b) {
        const cBandBar& bar = row.bars[b];
        if (!bar.shown)
            continue;
        const int32_t trailing = across ? bar.rect.right : bar.rect.bottom;
        if (int64_t(along) >= int64_t(trailing) - half && int64_t(along) < int64_t(trailing) + half)
            return into(static_cast<int32_t>(b), trailing);
    }
    if (int64_t(along) < int64_t(start) + kDockInnerBand)
        return into(-1, start);
    return {};
}

}  // namespace

cDockTarget FindDockTarget(const cDockFrame& frame, int32_t x, int32_t y)
{
    const int32_t rowCount = static_cast<int32_t>(std::min<size_t>(frame.rows.size(), INT32_MAX - 1));
    // Along the client's edges: a new first row, except on the right.
    const int32_t edge = EdgeBandSide(frame.client, kDockEdgeBand, x, y);
    if (edge == DockSide::Right)
        return Target(DockTargetKind::OuterRow, rowCount, -1, edge, NewRowRect(edge, frame.layout, frame));
    if (edge != 0)
        return Target(DockTargetKind::NewRow, 0, -1, edge, NewRowRect(edge, frame.client, frame));
    for (int32_t r = 0; r < rowCount; ++r) {
        if (!frame.rows[static_cast<size_t>(r)].shown)
            continue;
        const cDockTarget target = RowTarget(frame, r, x, y);
        if (target.kind != DockTargetKind::None)
            return target;
    }
    // Inside the edges of what the rows leave: a new row after every other.
    const int32_t inner = EdgeBandSide(frame.layout, kDockInnerBand, x, y);
    if (inner != 0)
        return Target(DockTargetKind::OuterRow, rowCount, -1, inner, NewRowRect(inner, frame.layout, frame));
    return {};
}

}  // namespace Window
