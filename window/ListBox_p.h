#pragma once
// What the list box's files (window/ListBox_win.cpp, ListBoxPaint_win.cpp, ListBoxInput_win.cpp) share.

#include "window/ListBox_win.h"

#include <commctrl.h>

namespace Window
{

inline cPoint ImageListSize(const cListBox::cImageList* list)
{
    int cx = 0, cy = 0;
    if (list != nullptr && list->handle != nullptr && ImageList_GetIconSize(list->handle, &cx, &cy))
        return cPoint(cx, cy);
    return cPoint(0, 0);
}

}  // namespace Window
