#pragma once
// The move rule of a mouse drag, apart from the mouse capture: a drag counts a move only when the
// point really changes.

#include "base/Point.h"

#include <cstdint>

namespace Window
{

// Bit 0 of a drag's moved flags: the point has moved since the drag began.
constexpr int32_t kDragMoved = 1;

// Moves the drag's current point to (x, y). False, and nothing changed, when it is there
// already; otherwise the point is stored, the moved bit set, and true returned.
bool MoveDragPoint(cPoint& current, int32_t& movedFlags, int32_t x, int32_t y);

}  // namespace Window
