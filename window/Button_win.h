#pragma once
// The toolkit's push button, check box and radio button in one class (Windows builds only). It
// handles the mouse and the keyboard itself, keeps its hot, pressed and check states, checks
// radio groups, tells its parent of clicks and paints through the skin. The type comes from the
// low four style bits, as for native buttons; a bound native button never reaches its own
// procedure again.

#include "painter/Picture.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cButton : public cWindow
{
public:
    cButton() = default;
    ~cButton() override = default;

    // Creates a "VeskButton" child whose caption is the id's language caption (empty without
    // one).
    bool CreateWithCaption(uint32_t style, int32_t left, int32_t top, int32_t right, int32_t bottom, cWindow* parent,
                           int32_t id);
    // Stores the check state (0 or 1); a radio button carries WS_TABSTOP only while checked. When the check of a
    // radio group moves away from the auto radio button that has the focus, the focus moves to the checked one: an
    // unchecked auto radio button that takes the focus checks itself, so a focus left on it would change the choice
    // when it came back.
    void SetCheck(int32_t state);
    // Checks this button and unchecks the other radio buttons of its dialog group.
    void CheckInGroup();
    // The checked auto radio button of this auto radio button's dialog group (this one when it is checked) that is
    // shown and enabled; null for other buttons and when there is none.
    HWND CheckedRadioOfGroup() const;
    int32_t GetCheck() const { return m_check; }
    // 0 normal, 1 hot, 2 pressed, 3 disabled.
    int32_t GetVisualState() const { return m_visual; }

    const char16_t* GetClassName() const override;
    // DefWindowProcW, also for a bound native button.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Resets the check and visual states; the style stays.
    void OnAttach(uint32_t style) override;
    // A new text repaints at once; BM_SETCHECK sets the check state; BM_CLICK, which the dialog manager sends for
    // the button's underlined letter, presses the button as a click does; the other button messages answer 0 and
    // do nothing (the state is read from the object).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // By type; a push button also asks for Enter, which presses it.
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnEnable(bool enable) override;
    // Space down shows the button pressed (the click comes with Space up); Enter clicks a push button at once.
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;

    // The skin's button of the client area.
    bool RenderClient(GDI::cPictureDC& target) override;

    // Drawn on the face when not empty.
    Painter::cPicture picture;
    // The skin recolours the picture with the state's text colour.
    bool tintPicture = false;
    // With a picture: the text beside it; false draws the picture alone.
    bool textBesidePicture = true;

private:
    void SetVisualState(int32_t state);
    // An auto radio button checks its group, an auto check box toggles.
    void ClickCheck();
    // BN_CLICKED to the parent, when it has an object. A tip shown for the button goes first: the click may open a
    // menu or a dialog, which the tip would otherwise cover.
    void NotifyClick();
    // The press of BM_CLICK: a shown, enabled button takes the focus, then is clicked.
    void ClickByMessage();
    bool HoldsCapture() const;
    bool InClient(int32_t x, int32_t y) const;

    int32_t m_check = 0;
    int32_t m_visual = 0;
    bool m_mouseInside = false;
    bool m_leaveTracking = false;
};

}  // namespace Window
