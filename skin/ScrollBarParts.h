#pragma once
// The seven part rectangles of a scroll bar, shared by its drawing and its hit testing.

#include "base/Rect.h"

#include <cstdint>

namespace Skin
{

// Part indexes.
enum ScrollBarPart : int32_t
{
    ScrollWhole = 0,
    ScrollTrack = 1,
    ScrollFirstArrow = 2,
    ScrollPageBefore = 3,
    ScrollThumb = 4,
    ScrollPageAfter = 5,
    ScrollSecondArrow = 6,
    ScrollPartCount = 7
};

// The scroll values the geometry reads (the SCROLLINFO fields of the same names).
struct cScrollValues
{
    int32_t min = 0;
    int32_t max = 0;
    uint32_t page = 0;
    int32_t pos = 0;
    int32_t trackPos = 0;
};

// parts[0] = rect; along y for a vertical bar, else along x. A bar shorter than two arrows has
// parts 1..6 empty. The arrows take arrow pixels at each end and the track lies between them.
// With a page smaller than the range, the thumb is max(minThumb, page * T / n) long
// (T the track length, n = max - min + 1) and starts (pos - min) * (T - t) / (n - page) into the
// track, pos being trackPos while tracking; a position outside min..max - page + 1 is pinned to
// the nearer end. Parts 3 to 5 stay empty when the page covers the range or the thumb does not
// fit the track, so no part is ever inverted.
void CalcScrollBarParts(cRect parts[ScrollPartCount], const cRect& rect, const cScrollValues& values, bool tracking,
                        bool vertical, int32_t arrow, int32_t minThumb);

}  // namespace Skin
