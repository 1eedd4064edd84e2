#pragma once
// Where a floating bar dragged over a frame would dock, as a pure function of the rows'
// rectangles: bands along the client's edges, bands inside each shown row and bands inside the
// edges of the rectangle the rows leave. The floating frame applies it during a drag.

#include "base/Rect.h"
#include "skin/frame/DockLayout.h"

#include <cstdint>
#include <vector>

namespace Window
{

// What a dock target does with the bar.
namespace DockTargetKind
{
constexpr int32_t None = 0;
constexpr int32_t NewRow = 1;    // a new row on the side, inserted at the row index
constexpr int32_t IntoRow = 2;   // into the row after the bar (-1: at its start)
constexpr int32_t OuterRow = 3;  // a new row on the side, after every other row
}  // namespace DockTargetKind

// The width of the bands along the client's edges, and of the bands inside the rows and inside
// the layout rectangle.
constexpr int32_t kDockEdgeBand = 8;
constexpr int32_t kDockInnerBand = 32;

struct cDockTarget
{
    int32_t kind = DockTargetKind::None;
    int32_t row = -1;       // NewRow: the index the new row takes; IntoRow: the row
    int32_t afterBar = -1;  // IntoRow: the index of the bar to insert after, -1 for the start
    int32_t side = 0;       // the side the bar lies along once docked
    cRect rect;             // where the bar would go (client coordinates)
};

// The frame as the test sees it. rows: the frame's rows in order (a row that is not shown and
// bars that are not shown take no part); client: the client rectangle; layout: what the rows
// leave of it. downSize and acrossSize: the dragged bar's size calculation for a left or right
// row and for a top or bottom row, which size the target rectangle.
struct cDockFrame
{
    std::vector<cBandRow> rows;
    cRect client;
    cRect layout;
    int32_t downWidth = 0;
    int32_t downHeight = 0;
    int32_t acrossWidth = 0;
    int32_t acrossHeight = 0;
};

// The target at the point (x, y) of the client area, tried in order:
// 1. 8 pixels along the client's left, top, right and bottom edges: a new first row on the left,
//    top or bottom, and a new outer row on the right;
// 2. each shown row in turn: the part toward the frame's centre, a quarter of its thickness but
//    at most 32 pixels, gives a new row just inside it; 32 pixels centred on the trailing edge of
//    each shown bar give an insertion after that bar; the row's first 32 pixels give an
//    insertion at its start;
// 3. 32 pixels inside the layout rectangle's left, top, right and bottom edges: a new outer row
//    on that side.
// Anything else gives no target.
cDockTarget FindDockTarget(const cDockFrame& frame, int32_t x, int32_t y);

}  // namespace Window
