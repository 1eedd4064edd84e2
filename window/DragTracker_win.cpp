/*
 * Keeps the state of one drag. Begin resets it and captures the mouse, Move follows the mouse
 * through MoveDragPoint, and End clears active and releases the capture.
 */
#include "window/DragTracker_win.h"

#include "window/DragRule.h"
#include "window/Window_win.h"

namespace Window
{

void cDragTracker::Begin(int32_t dragPart, int32_t x, int32_t y)
{
    active = true;
    part = dragPart;
    start = cPoint(x, y);
    current = start;
    moved = 0;
    // Without an owner window the drag is still recorded; only the capture is skipped.
    if (owner != nullptr && owner->GetHandle() != nullptr)
        ::SetCapture(owner->GetHandle());
}

void cDragTracker::BeginWithData(int32_t value, int32_t x, int32_t y)
{
    Begin(0, x, y);
    // Set after Begin, since Begin does not touch extra.
    extra = value;
}

bool cDragTracker::Move(int32_t x, int32_t y)
{
    return MoveDragPoint(current, moved, x, y);
}

void cDragTracker::End(int32_t x, int32_t y)
{
    active = false;
    current = cPoint(x, y);
    ::ReleaseCapture();
}

}  // namespace Window
