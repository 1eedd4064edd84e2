#pragma once
// The saturation/value field of the colour choosers: saturation grows to the right, value upwards, at the field's
// hue; a ring marks the current saturation and value. A press or drag picks both and tells the parent's object
// with WM_COMMAND (control id, code 0).
#include <cstdint>
#include "painter/ColorModels.h"
#include "window/Static_win.h"

class cColorPickRectWnd : public Window::cStatic {
public:
    cColorPickRectWnd() = default;

    // The field's hue, saturation and value; repaints.
    void SetHSV(const Painter::cHSV& hsv);
    const Painter::cHSV& GetHSV() const { return m_hsv; }
    // True while the pick made by a button press is reported.
    bool IsPressing() const { return m_pressing; }
    bool IsRightButton() const { return m_rightButton; }

    // Picks the point's saturation and value (nothing for an empty field), tells the parent and repaints at once.
    void Pick(int32_t x, int32_t y);

    bool OnPaint() override;
    // The field's colours, then the marker ring inverted with the NOT-XOR pen.
    bool RenderClient(GDI::cPictureDC& target) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override;

private:
    void Press(bool right, int32_t x, int32_t y);
    void Release(bool right);

    Painter::cHSV m_hsv;
    bool m_rightButton = false;
    bool m_pressing = false;
    bool m_dragging = false;
    POINT m_pressPoint{};
    POINT m_lastPoint{};
};
