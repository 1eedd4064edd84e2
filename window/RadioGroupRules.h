#pragma once
// Where an arrow key moves the focus from a radio button, as a pure function so that it builds and tests everywhere.
// A radio group is a run of sibling windows in z-order: it starts at a window with WS_GROUP (or at the first
// sibling) and ends before the next window with WS_GROUP. The arrow keys move among the radio buttons of that run
// only, wrapping round at its ends, and pass over the other windows in it (labels, boxes, buttons) and over radio
// buttons that are hidden or disabled.

#include <cstdint>
#include <vector>

namespace Window
{

// One sibling window, in z-order.
struct cGroupSibling
{
    bool groupStart = false;  // carries WS_GROUP
    bool radio = false;       // answers WM_GETDLGCODE with DLGC_RADIOBUTTON
    bool available = false;   // shown and enabled
};

// The index of the sibling that the arrow key moves to from the one at `from`: the next (forward) or previous
// available radio button of its group, wrapping round inside the group. -1 when `from` is not an index of the list
// or its group holds no other available radio button.
int32_t NextRadioInGroup(const std::vector<cGroupSibling>& siblings, int32_t from, bool forward);

}  // namespace Window
