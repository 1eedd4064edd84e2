#pragma once
// The edit box (Windows builds only): the native "Edit" control with a skinned frame, dialog-like
// keys (Return sends OK to the parent, clipboard keys reach the edit before any accelerator) and
// a way to set the text without change notifications.

#include "window/CommonControl_win.h"

#include <cstdint>

namespace Window
{

class cEditBox : public cCommonControl
{
public:
    cEditBox() = default;

    // Sets the text with the box's own EN_CHANGE and EN_UPDATE swallowed; the result of
    // SetWindowTextW.
    bool SetTextQuiet(const char16_t* text);
    // The text read as a decimal number: its leading number, 0 when it starts with none.
    int32_t GetInt() const;

    // Takes a key press addressed to this box before accelerators and dialog navigation see it:
    // the clipboard and undo keys, and every plain key in a popup box. A taken key is translated
    // and dispatched at once.
    bool PreTranslateMessage(MSG* message) override;
    // Swallows the box's own EN_CHANGE and EN_UPDATE (coming back by reflection) while the text
    // is set quietly; the parent sees everything else.
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    const char16_t* GetClassName() const override;
    // A child box without caption or scroll bars gets the skin's edit frame; the others the
    // window's skinned non-client area.
    void OnNcPaint(HRGN region) override;
    void RenderNonClient(GDI::cDC& dc) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    // Focus and enabling redraw the frame, which shows both.
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnEnable(bool enable) override;
    // Return in a box that does not want it sends IDOK to the parent instead of reaching the
    // edit; its character is dropped.
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;

protected:
    // True when the box answers WM_GETDLGCODE for Return with DLGC_WANTALLKEYS (a multi-line
    // box that takes Return, a rename box).
    bool WantsReturn();
    // True when this box's frame is the window's skinned non-client area rather than the edit
    // frame: top-level boxes and boxes with a caption or a scroll bar.
    bool UsesWindowFrame() const;
    // True when the next sibling is a spin button attached to this box.
    bool HasSpinAttached() const;

private:
    bool m_quiet = false;
};

}  // namespace Window
