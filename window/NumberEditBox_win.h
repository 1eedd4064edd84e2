#pragma once
// The number edit box (Windows builds only): a right-aligned native "Edit" that takes only digits
// and a few signs, keeps an integer and a float value inside a range and shows them with a fixed
// width and number of decimals, with an optional unit text inside its right border. It can own a
// spin button at its right and a slider beyond that; typing moves both, and they, the arrow keys
// and the wheel set the text.
//
// Every change of the value by the user (typing, the arrow keys, the wheel, the spin button, the
// slider) makes the parent hear the box's own EN_CHANGE, as typing does. A typed number outside the
// range is read as the nearest bound, and when the focus leaves the box it shows that bound.

#include "base/WideString.h"
#include "window/EditBox_win.h"
#include "window/NumberEditBoxRules.h"
#include "window/Slider_win.h"
#include "window/SpinButton_win.h"

#include <cstdint>

namespace Window
{

class cNumberEditBox : public cEditBox
{
public:
    cNumberEditBox();
    ~cNumberEditBox() override;

    // cCommonControl::Create with ES_RIGHT in the creation style (a native edit may not realign on
    // a later style change); options (NumberEditOptions) add the companions.
    bool Create(uint32_t style, uint32_t options, int32_t left, int32_t top, int32_t right, int32_t bottom,
                cWindow* parent, int32_t id);

    // Both the integer and the float bounds; the spin button and the slider follow.
    void SetRange(int32_t minimum, int32_t maximum);
    // Clamps the value, shows it, and moves the companions; notify false keeps the parent from
    // hearing the change.
    void SetValue(int32_t value, bool notify);
    // The float value clamped (NaN as 0), the integer value its truncation; the parent hears it.
    void SetValueF(float value);
    int32_t GetValue() const { return m_value; }
    float GetValueF() const { return m_valueF; }
    // The text read as a number and clamped to the range; text that is not a number reads as 0.
    int32_t GetInt() const;
    float GetFloat() const;
    // The text as an integer clamped to [0, maximum].
    int32_t GetIntClamped(int32_t maximum) const;
    // Zero-padding width (0 none) and decimals (0 an integer display); takes effect at the next
    // value shown.
    void SetNumberFormat(int32_t width, int32_t decimals);
    // The text drawn inside the right border; the client area narrows to leave room for it.
    void SetUnitText(const char16_t* text);

    // Splits the rectangle between the box and its companions; nothing while the box has no window.
    void SetRect(const cRect& rect);
    // The slider beside the box; null without one.
    cSlider* GetSlider() const { return m_attachedSlider; }
    // ShowWindow on the spin button, the slider and then the box, each handing on the focus before it hides
    // (HandOnFocusToNext); the box's result.
    bool Show(int32_t command);
    // The box and its companions take the skin and are repainted.
    void SetSkin(Skin::cSkin* skin);

    bool IsNumberEdit() const override;
    // Makes the box right-aligned and creates the companions the options ask for.
    void OnAttach(uint32_t options) override;
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnVScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;
    LRESULT OnNcCalcSize(bool valid, LPARAM params) override;
    void RenderNonClient(GDI::cDC& dc) override;
    void OnEnable(bool enable) override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnWindowPosChanged(WINDOWPOS* position) override;

private:
    // Shows the value; then the spin button and the slider take it.
    void UpdateText(bool notify);
    // A text that shows no number inside the range gives way to the value held to the range; the parent hears it
    // only when that changes the value.
    void HoldTextToRange();
    // The box's rectangle in its parent's client coordinates.
    cRect RectInParent() const;
    HFONT TextFont();
    bool HasSpinWindow() const { return m_spin.GetHandle() != nullptr; }
    bool HasSliderWindow() const { return m_attachedSlider != nullptr && m_attachedSlider->GetHandle() != nullptr; }
    void RepaintCompanions();

    uint32_t m_options = 0;
    int32_t m_value = 0;
    float m_valueF = 0.0f;
    int32_t m_minimum;
    int32_t m_maximum;
    float m_minimumF;
    float m_maximumF;
    int32_t m_width = 0;
    int32_t m_decimals = 0;
    Container::cWideString m_unit;
    cSpinButton m_spin;
    cSlider m_slider;
    cSlider* m_attachedSlider = nullptr;
    bool m_attaching = false;
    // Held while the box sets its own text quietly: every notification it causes is swallowed.
    bool m_quietText = false;
};

}  // namespace Window
