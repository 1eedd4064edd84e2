#pragma once
// The geometry of a column header as pure functions of the column widths: where each column lies
// (with the live width of a divider being dragged), the total width and what a point hits. The
// header window asks these on every paint, cursor change and press.

#include "base/Rect.h"

#include <cstdint>
#include <span>

namespace Window
{

// A divider drag in progress: the dragged column's live width is its width plus delta.
struct cHeaderDrag
{
    int32_t column = -1;  // -1: no divider is being dragged
    int32_t delta = 0;    // current x - start x
};

// What a point of the header hits.
struct cHeaderHit
{
    enum Kind : int32_t
    {
        Nothing = 0,
        Title = 1,
        Divider = 2,
    };
    Kind kind = Nothing;
    int32_t column = -1;
};

// Column index's rectangle between top and bottom; columns start at x = 0. The dragged column
// counts with its live width w': the columns after it start at the sum that uses w' when
// w' >= 0 and nothing for it otherwise; its own right edge is left + w', or left when w' < 0.
// An index outside the columns gives the empty rectangle at the end of the columns.
cRect HeaderColumnRect(std::span<const int32_t> widths, int32_t index, int32_t top, int32_t bottom,
                       const cHeaderDrag& drag);

// The sum of the widths (without a drag); clientWidth when there is no column.
int32_t HeaderTotalWidth(std::span<const int32_t> widths, int32_t clientWidth);

// Dividers first, searched from the last column down over [right - 2, right + 2) of each
// column, so that of two dividers less than 4 pixels apart the later column wins; then the
// first column whose rectangle holds the point is a title hit; otherwise nothing.
cHeaderHit HeaderHitTest(std::span<const int32_t> widths, int32_t top, int32_t bottom, const cHeaderDrag& drag,
                         int32_t x, int32_t y);

}  // namespace Window
