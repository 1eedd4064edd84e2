#pragma once
// The colour well (Windows builds only): one ARGB colour over a checkerboard, so that
// transparency shows, optionally with a drop-down button at its right (style 0x1) and an alpha
// slider beside it (style 0x2). It chooses no colour itself: clicks and drop-down presses go to
// the owner through OnClick and OnDropDown (by default WM_COMMAND codes 0 and 1 to the parent),
// and the owner writes the result back with SetColor. A change of the alpha with the slider
// sends code 2.

#include "base/Rect.h"
#include "window/Slider_win.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cColorBox : public cWindow
{
public:
    // Style bits.
    static constexpr uint32_t kDropDownButton = 0x1;
    static constexpr uint32_t kAlphaSlider = 0x2;
    static constexpr uint32_t kSliderStays = 0x10;  // the slider is not moved with the box
    // Codes of the WM_COMMAND sent to the parent.
    static constexpr int32_t kClicked = 0;
    static constexpr int32_t kDropDown = 1;
    static constexpr int32_t kAlphaChanged = 2;

    cColorBox();
    ~cColorBox() override;

    // The colour; the slider shows its alpha; repaint.
    virtual void SetColor(uint32_t colour);
    // The default sends code 1 to the parent.
    virtual void OnDropDown();
    // The default sends code 0 to the parent.
    virtual void OnClick();

    // Only the alpha byte changes; the slider follows; repaint.
    void SetAlpha(uint32_t alpha);
    uint32_t GetColor() const { return m_colour; }
    // True when the last button event on the box was a right-button one.
    bool IsRightButton() const { return m_rightButton; }
    // The slider's notifying flag while an alpha change is reported, else false.
    bool IsSliderNotifying() const { return m_sliderNotifying; }
    // The alpha slider once it exists, else null.
    cSlider* GetSlider() const { return m_attachedSlider; }
    bool GetButtonState() const { return m_buttonState; }

    // The drop-down strip and the colour area in client coordinates.
    cRect GetButtonRect() const;
    cRect GetSwatchRect() const;

    int32_t cellSize = 4;
    // Without the flag the skin's checker colours are used.
    bool ownCheckerColours = false;
    uint32_t checkerColour1 = 0xFFCCCCCC;
    uint32_t checkerColour2 = 0xFFFFFFFF;

    // DefWindowProcW: a taken-over native window's own procedure never runs, so that it neither answers hit
    // tests as transparent (a static without SS_NOTIFY would let every click through) nor paints its text over
    // the colour.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnAttach(uint32_t style) override;
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnWindowPosChanged(WINDOWPOS* position) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    // From the attached slider: the horizontal form reads the slider's value, the vertical one
    // the position argument; both send code 2.
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override;

protected:
    // Tells the parent that the colour changed (code 2), with the slider-notifying flag held at pressing for the
    // call.
    void NotifyColorChanged(bool pressing);

private:
    uint32_t Style() const;
    cRect ClientRect() const;
    bool InGrownButton(int32_t x, int32_t y) const;
    bool OnButtonStrip(int32_t x, int32_t y) const;
    void SendCode(int32_t code);
    void ShowAlphaOnSlider();
    void RepaintWithSlider();

    uint32_t m_colour = 0;
    bool m_rightButton = false;
    bool m_attaching = false;
    cSlider m_slider;
    cSlider* m_attachedSlider = nullptr;
    bool m_tracking = false;
    bool m_sliderNotifying = false;
    bool m_buttonState = false;
};

}  // namespace Window
