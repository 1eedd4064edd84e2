#pragma once
// The geometry of a column header as pure functions of the column widths: where each column lies
// (with the live width of a divider being dragged), the total width, what a point hits, and where
// a row of a list or tree under the header writes each column's text. The header window asks
// these on every paint, cursor change and press.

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

// The column format code, read three ways (each reading is the one its control has always used):
// - the header's own title: bits 2-3 equal to kTitleCentred centre the title, other values leave
//   it on the left;
// - a list's report column: bits 0-1 equal to kListCentred centre the text, equal to kListRight
//   put it on the right, other values leave it on the left;
// - a tree's column: bit kTreeCentred centres the text, else bit kTreeRight puts it on the right.
namespace HeaderFormat
{
constexpr int32_t kTitleAlignMask = 0x0C;
constexpr int32_t kTitleCentred = 0x04;
constexpr int32_t kListAlignMask = 0x03;
constexpr int32_t kListCentred = 0x01;
constexpr int32_t kListRight = 0x02;
constexpr int32_t kTreeCentred = 0x04;
constexpr int32_t kTreeRight = 0x01;
}  // namespace HeaderFormat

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

// Walks a row's columns from the left and gives where each column's text goes between top and
// bottom: the first column's text starts at firstLeft, every other one 2 pixels inside its
// column; each ends 2 pixels before its column's right edge. Columns start at x = 0; the edges
// are summed in 64 bits and brought into the 32-bit range.
class cHeaderTextSpans
{
public:
    cHeaderTextSpans(int32_t firstLeft, int32_t top, int32_t bottom) : m_firstLeft(firstLeft), m_top(top), m_bottom(bottom)
    {
    }

    // The span of the next column, width wide.
    cRect Next(int32_t width);

private:
    int32_t m_firstLeft;
    int32_t m_top;
    int32_t m_bottom;
    int64_t m_left = 0;
    bool m_first = true;
};

}  // namespace Window
