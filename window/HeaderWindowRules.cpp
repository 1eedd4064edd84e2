/*
 * Computes the geometry of the header columns from a list of widths. Edges are summed in 64 bits,
 * so that many large widths cannot overflow, and they are brought back into 32 bits only at the
 * end with SaturateToInt32. The dragged column counts as its width plus the drag delta, floored at
 * 0, in the same way in ColumnEdges and in HeaderColumnRect, so painting and hit tests agree on
 * where a moving divider is. cHeaderTextSpans keeps its running left edge between calls, so Next
 * must be called once per column, from the left.
 */
#include "window/HeaderWindowRules.h"

#include "base/Narrowing.h"

#include <algorithm>
#include <vector>

namespace Window
{
namespace
{

// The left and right edge of every column, in order.
void ColumnEdges(std::span<const int32_t> widths, const cHeaderDrag& drag, std::vector<int64_t>& lefts,
                 std::vector<int64_t>& rights)
{
    lefts.resize(widths.size());
    rights.resize(widths.size());
    int64_t left = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        int64_t width = widths[i];
        if (static_cast<int64_t>(i) == drag.column)
            width = std::max<int64_t>(width + drag.delta, 0);
        lefts[i] = left;
        rights[i] = left + width;
        left += width;
    }
}

}  // namespace

cRect HeaderColumnRect(std::span<const int32_t> widths, int32_t index, int32_t top, int32_t bottom,
                       const cHeaderDrag& drag)
{
    int64_t left = 0;
    const int64_t count = static_cast<int64_t>(widths.size());
    // Clamping lets an index past the end sum every column and a negative one sum none. Example:
    // widths {50, 80} and index 5 give left 130, and right stays 130: the empty rectangle at the
    // end.
    const int64_t last = std::clamp<int64_t>(index, 0, count);
    for (int64_t i = 0; i < last; ++i) {
        int64_t width = widths[static_cast<size_t>(i)];
        if (i == drag.column)
            width = std::max<int64_t>(width + drag.delta, 0);
        left += width;
    }
    int64_t right = left;
    if (index >= 0 && index < count) {
        int64_t width = widths[static_cast<size_t>(index)];
        if (index == drag.column)
            width = std::max<int64_t>(width + drag.delta, 0);
        right = left + width;
    }
    return cRect(SaturateToInt32(left), top, SaturateToInt32(right), bottom);
}

int32_t HeaderTotalWidth(std::span<const int32_t> widths, int32_t clientWidth)
{
    if (widths.empty())
        return clientWidth;
    int64_t total = 0;
    for (int32_t width : widths)
        total += width;
    return SaturateToInt32(total);
}

cHeaderHit HeaderHitTest(std::span<const int32_t> widths, int32_t top, int32_t bottom, const cHeaderDrag& drag,
                         int32_t x, int32_t y)
{
    cHeaderHit hit;
    if (y < top || y >= bottom)
        return hit;
    std::vector<int64_t> lefts;
    std::vector<int64_t> rights;
    ColumnEdges(widths, drag, lefts, rights);
    // Example: widths {50, 2} put the right edges at 50 and 52, so x = 51 lies in both [48, 52)
    // and [50, 54); searching from the last column reports the divider of column 1.
    for (size_t i = widths.size(); i-- > 0;) {
        if (x >= rights[i] - 2 && x < rights[i] + 2) {
            hit.kind = cHeaderHit::Divider;
            hit.column = static_cast<int32_t>(i);
            return hit;
        }
    }
    for (size_t i = 0; i < widths.size(); ++i) {
        if (x >= lefts[i] && x < rights[i]) {
            hit.kind = cHeaderHit::Title;
            hit.column = static_cast<int32_t>(i);
            return hit;
        }
    }
    return hit;
}

cRect cHeaderTextSpans::Next(int32_t width)
{
    const int64_t right = m_left + width;
    // Example: firstLeft 4, then widths 50 and 80, give the spans 4..48 and 52..128.
    const cRect span(m_first ? m_firstLeft : SaturateToInt32(m_left + 2), m_top, SaturateToInt32(right - 2), m_bottom);
    m_left = right;
    m_first = false;
    return span;
}

}  // namespace Window
