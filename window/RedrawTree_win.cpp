/*
 * Marks a window, with its frame and background, for repainting, then does the same depth-first
 * for each child in z-order.
 */
#include "window/RedrawTree_win.h"

namespace Window
{

void RedrawTree(HWND window)
{
    if (window == nullptr)
        return;
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        RedrawTree(child);
}

}  // namespace Window
