/*
 * Computes, in 64-bit arithmetic, the rectangles a scroll bar is cut into along one axis: the
 * whole bar, an arrow at each end, the track between them, and the thumb with a page area on each
 * side. Span turns each interval along the bar into a rectangle across its full width.
 */
#include "skin/ScrollBarParts.h"

#include "painter/MulDiv.h"

#include <algorithm>

namespace Skin
{

namespace
{

// The rectangle from a to b along the bar and across its full width.
cRect Span(const cRect& rect, bool vertical, int64_t a, int64_t b)
{
    if (vertical)
        return cRect(rect.left, static_cast<int32_t>(a), rect.right, static_cast<int32_t>(b));
    return cRect(static_cast<int32_t>(a), rect.top, static_cast<int32_t>(b), rect.bottom);
}

}  // namespace

void CalcScrollBarParts(cRect parts[ScrollPartCount], const cRect& rect, const cScrollValues& values, bool tracking,
                        bool vertical, int32_t arrow, int32_t minThumb)
{
    // Parts 1 to 6 are cleared first, so each early return leaves them empty.
    for (int32_t i = 1; i < ScrollPartCount; ++i)
        parts[i] = cRect(0, 0, 0, 0);
    parts[ScrollWhole] = rect;
    const int64_t start = vertical ? rect.top : rect.left;
    const int64_t end = vertical ? rect.bottom : rect.right;
    const int64_t a = std::max<int64_t>(arrow, 0);
    // Example: a 30-pixel bar with 17-pixel arrows gives 30 < 34, so only part 0 is set.
    if (end - start < 2 * a)
        return;
    const int64_t trackStart = start + a, trackEnd = end - a;
    parts[ScrollFirstArrow] = Span(rect, vertical, start, trackStart);
    parts[ScrollSecondArrow] = Span(rect, vertical, trackEnd, end);
    parts[ScrollTrack] = Span(rect, vertical, trackStart, trackEnd);

    const int64_t page = values.page;
    if (page >= int64_t(values.max) - values.min)
        return;
    const int64_t T = trackEnd - trackStart;
    const int64_t n = int64_t(values.max) - values.min + 1;
    // Example: page 10, range 0..99 (n = 100), T = 200: 10 * 200 / 100 = 20, and a minimum of 17
    // leaves t = 20.
    const int64_t t = std::max<int64_t>(minThumb, Painter::MulDiv(page, T, n));
    if (T < t)
        return;
    const int64_t p = std::clamp<int64_t>(tracking ? values.trackPos : values.pos, values.min,
                                          int64_t(values.max) - page + 1);
    // At p = min the thumb starts at trackStart; at p = max - page + 1 the offset is (n - page) *
    // (T - t) / (n - page) = T - t, so the thumb ends at trackEnd.
    const int64_t thumbStart = trackStart + Painter::MulDiv(p - values.min, T - t, n - page);
    // Keeps rounding from pushing the thumb past the track.
    const int64_t thumbEnd = std::min(thumbStart + t, trackEnd);
    parts[ScrollPageBefore] = Span(rect, vertical, trackStart, thumbStart);
    parts[ScrollThumb] = Span(rect, vertical, thumbStart, thumbEnd);
    parts[ScrollPageAfter] = Span(rect, vertical, thumbEnd, trackEnd);
}

}  // namespace Skin
