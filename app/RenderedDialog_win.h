#pragma once
// A child dialog that paints itself: its background is not erased, and a paint shows what RenderClient draws
// (printing the client area draws the same, through the dialog). The menu bar, the wizard and its panels are ones.
#include "window/Dialog_win.h"

class cRenderedDialog : public Window::cDialog {
public:
    // Nothing is erased: the paint covers the whole client area.
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    // RenderClient into a buffer, then one blit.
    bool OnPaint() override;
};
