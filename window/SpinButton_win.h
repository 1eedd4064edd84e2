#pragma once
// The spin button (Windows builds only): a pair of halves that step a value up or down, once on a
// press and then repeatedly while the half is held, by the keyboard's delay and rate. Each step
// sends WM_VSCROLL (SB_THUMBPOSITION with the value's low 16 bits) to the buddy, else to the parent
// window's object; receivers read the value from the button itself.

#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cSpinButton : public cWindow
{
public:
    cSpinButton() = default;

    // Creates the button as a toolkit window; false when no window came.
    bool Create(uint32_t style, const cRect& rect, HWND parent, int32_t id);

    // Steps by one in the half (0 upper, 1 lower) and sends the notification, even when the value
    // stayed at its bound.
    void Step(int32_t half);

    cWindow* GetSpinBuddy() const override;

    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;

    // Set by the owner: the window that hears the steps (not owned) and the value with its range.
    cWindow* buddy = nullptr;
    int32_t value = 0;
    int32_t minimum = 0;
    int32_t maximum = 100;

    // The delay timer that starts on a press and the repeat timer that follows it.
    static constexpr UINT_PTR kDelayTimer = 100;
    static constexpr UINT_PTR kRepeatTimer = 101;

private:
    int32_t HalfAt(int32_t x, int32_t y) const;
    void Notify();
    void StopTimers();
    void StartRepeat();
    bool HasCapture() const;

    UINT_PTR m_delayTimer = 0;
    UINT_PTR m_repeatTimer = 0;
    int32_t m_hotHalf = -1;
    int32_t m_pressedHalf = -1;
    bool m_trackingLeave = false;
};

}  // namespace Window
