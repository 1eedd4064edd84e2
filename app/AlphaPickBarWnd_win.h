#pragma once
// The alpha bar of the colour choosers: white growing opaque from left to right over a dark checkerboard, with a
// one-pixel line at the current alpha (0..255), white over the lighter, more transparent part and black beyond.
// Always horizontal; a press or drag picks the alpha and tells the parent's object with WM_COMMAND (control id,
// code 0).
#include <cstdint>
#include "app/ColorPickBarWnd_win.h"

class cAlphaPickBarWnd : public cColorPickBarWnd {
public:
    cAlphaPickBarWnd();

    void SetFromPoint(int32_t x, int32_t y) override;

    // The alpha (0..255); repaints.
    void SetAlpha(int32_t alpha);
    int32_t GetAlpha() const { return m_alpha; }

    bool RenderClient(GDI::cPictureDC& target) override;

private:
    int32_t m_alpha = 255;
};
