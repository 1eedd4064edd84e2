#pragma once
// The colour dialog's swatch list: an icon-view list whose items are plain colour squares, the colour held in each
// item's user value. A selected swatch is ringed white and black; the current one is framed in the list's
// background colour.
#include <cstdint>
#include "window/ListBox_win.h"

class cSwatchWnd : public Window::cListBox {
public:
    cSwatchWnd() = default;

    // The list draws every message itself: a template's static that it takes over never paints its own text nor
    // answers hit tests as transparent.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects) override;
};
