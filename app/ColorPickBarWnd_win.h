#pragma once
// The hue bar of the colour choosers: red at both ends through yellow, green, cyan, blue and magenta, with a
// one-pixel black marker at the current hue (0..360). Vertical by default (360 at the top), horizontal on request
// (360 at the left). A press or drag picks the hue and tells the parent's object with WM_COMMAND (control id,
// code 0).
#include <cstdint>
#include "window/Static_win.h"

class cColorPickBarWnd : public Window::cStatic {
public:
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;

    cColorPickBarWnd() = default;

    // Sets the bar from a client point: repaints at once and tells the parent. Nothing for an empty bar.
    virtual void SetFromPoint(int32_t x, int32_t y);

    // The hue (0..360); repaints.
    void SetHue(int32_t hue);
    int32_t GetHue() const { return m_hue; }
    bool IsPressing() const { return m_pressing; }
    bool IsRightButton() const { return m_rightButton; }

    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override;

    // 1 vertical, 0 horizontal; any other value paints nothing and picks nothing.
    int32_t orientation = kVertical;

protected:
    // The client size.
    void GetClientSize(int32_t& w, int32_t& h) const;
    // Repaints at once, then tells the parent's object.
    void RepaintAndNotify();

private:
    void Press(bool right, int32_t x, int32_t y);
    void Release(bool right);

    bool m_dragging = false;
    bool m_rightButton = false;
    POINT m_pressPoint{};
    POINT m_lastPoint{};
    int32_t m_hue = 0;
    bool m_pressing = false;
};
