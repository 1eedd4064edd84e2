#pragma once
// The horizontal slider (Windows builds only): a track with a 6-pixel thumb, an optional small
// reset button at its right end, a linear or quadratic mapping between the value and the thumb
// position, and three ways to tell others about changes: a buddy window object, a buddy combo
// box whose text it writes, or a plain notify window. Number edit boxes and colour boxes embed
// one.
//
// Changes go out as horizontal scrolls with code 5 while the thumb moves and code 4 (thumb
// position) when the press ends; receivers read the slider's own value, since a message's high
// word holds only 16 bits of the position.

#include "base/Rect.h"
#include "window/DragTracker_win.h"
#include "window/SliderRules.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cSlider : public cWindow
{
public:
    // The scroll codes the slider sends.
    static constexpr int32_t kThumbPosition = 4;  // the press has ended
    static constexpr int32_t kThumbTrack = 5;     // the thumb has moved

    cSlider();
    ~cSlider() override;

    // value = value, float value = value, position mapped from it; repaint.
    void SetValue(int32_t value);
    int32_t ValueToPosition(int32_t value) const;
    int32_t PositionToValue(int32_t position) const;
    float PositionToValueF(int32_t position) const;

    int32_t GetValue() const { return m_value; }
    float GetValueF() const { return m_valueF; }
    int32_t GetPosition() const { return m_position; }
    // True while a thumb press is being announced, so that a receiver can tell it from a drag.
    bool IsNotifying() const { return m_notifying; }
    // 0 none, 1 thumb, 2 track, 3 reset button.
    int32_t GetPressedPart() const { return m_pressedPart; }
    int32_t GetThumbState() const { return m_thumbState; }
    int32_t GetButtonState() const { return m_buttonState; }

    // The parts in client coordinates, from the current client rectangle.
    cRect GetResetRect() const;
    cRect GetTrackRect() const;
    cRect GetThumbRect() const;

    // The owner sets these directly.
    cWindow* buddy = nullptr;       // its horizontal-scroll operation hears the changes
    cWindow* buddyCombo = nullptr;  // its text becomes the value, then CBN_SELCHANGE to its parent
    cWindow* notifyWindow = nullptr;  // gets WM_HSCROLL
    bool resetButton = false;
    bool quadratic = false;
    int32_t valueMin = 0;  // quadratic mapping only
    int32_t valueMax = 100;
    int32_t positionMin = 0;
    int32_t positionMax = 100;
    int32_t resetValue = 0;

    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    // In quadratic mode the position range follows the width.
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    // The sizing cursor over the thumb, the arrow elsewhere.
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    // The focus passes on to the first buddy there is: the slider keeps it only without one.
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnEnable(bool enable) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;

protected:
    // Offers the change to the buddy object, then the buddy combo box, then the notify window;
    // false when none of them exists.
    bool NotifyBuddies(int32_t code, int32_t position);
    // NotifyBuddies, or else WM_HSCROLL to the parent's object.
    void Announce(int32_t code);
    // WM_HSCROLL to the parent window when it has an object.
    void SendToParent(int32_t code);

private:
    cRect ClientRect() const;
    cSliderRange Range() const;
    // The position and both values from a new position; repaint.
    void MoveTo(int32_t position);
    void SelectBuddyText();
    bool HasFocus() const;

    int32_t m_value = 0;
    float m_valueF = 0.0f;
    int32_t m_position = 0;
    int32_t m_pressedPart = 0;
    cDragTracker m_tracker;  // extra: the position at the press
    bool m_notifying = false;
    bool m_tracking = false;
    int32_t m_hotPart = 0;
    int32_t m_buttonState = 0;
    int32_t m_thumbState = 0;
};

}  // namespace Window
