#pragma once
// The skinned progress bar (Windows builds only). The batch worker moves it from its own thread:
// SetPos stores the position atomically and only invalidates and, with auto-hide, shows or hides
// the bar without waiting for the window's thread, which may itself be waiting for the worker.

#include "window/Window_win.h"

#include <atomic>
#include <cstdint>

namespace Window
{

class cProgressCtrl : public cWindow
{
public:
    cProgressCtrl() = default;

    // The position becomes position; with auto-hide the bar hides at the minimum or the maximum
    // and shows, without activation, above the minimum otherwise; the bar is invalidated. Returns
    // the previous position. Safe from any thread.
    int32_t SetPos(int32_t position);
    int32_t GetPos() const { return m_position.load(); }

    // The owner sets these on the window's thread before the bar is moved.
    bool autoHide = false;
    int32_t minimum = 0;
    int32_t maximum = 100;

    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;

private:
    std::atomic<int32_t> m_position{0};
};

}  // namespace Window
