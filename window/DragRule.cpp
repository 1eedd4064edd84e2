/*
 * Applies the drag move rule: a changed point is stored and flagged as moved.
 */
#include "window/DragRule.h"

namespace Window
{

bool MoveDragPoint(cPoint& current, int32_t& movedFlags, int32_t x, int32_t y)
{
    if (current.x == x && current.y == y)
        return false;
    movedFlags |= kDragMoved;
    current = cPoint(x, y);
    return true;
}

}  // namespace Window
