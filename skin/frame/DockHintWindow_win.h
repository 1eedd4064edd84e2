#pragma once
// The translucent hint a frame shows over the place a dragged bar would dock (Windows builds
// only): a grey rim and the selection colour inside it.

#include "window/Window_win.h"

namespace Window
{

class cDockHintWindow : public cWindow
{
public:
    // The rim's colour and width.
    static constexpr uint32_t kRimColor = 0x555555;
    static constexpr int32_t kRimWidth = 5;

    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;

private:
    void Fill(GDI::cDC& dc, const cRect& client);
};

}  // namespace Window
