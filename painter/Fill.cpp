/*
 * Begin stores a pass's target and End clears it; ClipSpan trims spans to the target's columns.
 */
#include "painter/Fill.h"

#include <algorithm>

namespace Painter
{

void cFill::Begin(cFillTarget newTarget, const cRect& rectangle)
{
    target = newTarget;
}

void cFill::End()
{
    target = cFillTarget();
}

bool cFill::ClipSpan(const cSpan& span, int32_t width, int32_t height, int32_t& x0, int32_t& x1)
{
    if (span.y < 0 || span.y >= height)
        return false;
    x0 = std::max<int32_t>(span.x, 0);
    // Example: x -5, length 10 gives [0, 5).
    x1 = std::min<int32_t>(int32_t(span.x) + span.length, width);
    return x0 < x1;
}

}  // namespace Painter
