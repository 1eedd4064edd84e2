/*
 * Grows a float rectangle to hold another, ignoring empty rectangles and replacing an empty one.
 */
#include "base/RectF.h"

void cRectF::Union(const cRectF& other)
{
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    // A comparison with NaN is false, so a NaN edge of other never replaces an edge.
    if (other.left < left)
        left = other.left;
    if (other.top < top)
        top = other.top;
    if (other.right > right)
        right = other.right;
    if (other.bottom > bottom)
        bottom = other.bottom;
}
