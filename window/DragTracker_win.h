#pragma once
// The mouse-capture record of a drag (Windows builds only): lists, trees, scroll bars, sliders
// and splitters begin a drag on a press, follow the mouse with Move and end it on the release.

#include "base/Point.h"

#include <cstdint>

namespace Window
{

class cWindow;

class cDragTracker
{
public:
    explicit cDragTracker(cWindow* ownerWindow = nullptr) : owner(ownerWindow) {}

    // Starts a drag of the caller's part at (x, y) and captures the mouse for the owner.
    void Begin(int32_t dragPart, int32_t x, int32_t y);
    // The same with part 0 and the caller's value kept in extra.
    void BeginWithData(int32_t value, int32_t x, int32_t y);
    // Follows the mouse to (x, y): false, and nothing changed, when it has not moved; otherwise
    // the current point and the moved bit are set.
    bool Move(int32_t x, int32_t y);
    // Ends the drag at (x, y) and releases the capture.
    void End(int32_t x, int32_t y);

    bool active = false;
    int32_t part = 0;       // the caller's code for what is dragged
    cPoint start;
    cPoint current;
    int32_t moved = 0;      // bit 0: the point has moved since Begin
    cWindow* owner = nullptr;
    int32_t extra = 0;      // the caller's value
};

}  // namespace Window
