#pragma once
// The status bar (Windows builds only): a control bar a line of text high that paints the
// skin's status bar background and stretches its first child window over its client part,
// which starts one pixel below its top.

#include "skin/frame/ControlBar_win.h"

namespace Window
{

class cStatusBar : public cControlBar
{
public:
    cStatusBar() = default;

    // 10 wide and the skin's item height + 4 high.
    cBarSize CalcSize(int32_t availableWidth, int32_t availableHeight, bool fixedWidth, bool fixedHeight,
                      bool vertical) override;
    // The rectangle with its top moved down by 1.
    void AdjustClientRect(cRect& rect) const override;
    // Moves the first child window over the client part when it belongs to a toolkit object.
    void RecalcLayout() override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // The skin's status bar background over the whole client area.
    bool RenderClient(GDI::cPictureDC& target) override;
};

}  // namespace Window
