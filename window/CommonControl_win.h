#pragma once
// The base of the controls that keep a native Windows control underneath (Windows builds only):
// every message the object does not take goes to the native control's own procedure, and the
// font lives in the native control.

#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cCommonControl : public cWindow
{
public:
    cCommonControl() = default;

    // Creates a native window of GetClassName with WS_EX_CLIENTEDGE and no title, binds this
    // object to it and subclasses it, gives it the current skin's Normal font (when a skin
    // exists) and calls OnAttach(options). False when the window could not be made; the object
    // then stays unbound.
    bool Create(uint32_t style, uint32_t options, int32_t left, int32_t top, int32_t right, int32_t bottom,
                cWindow* parent, int32_t id);

    // The saved native procedure (DefWindowProcW for a window that was bound without one).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The native control's answer to WM_GETFONT.
    HFONT GetFont() override;
    // Stores the font and hands it to the native control with the redraw flag.
    void SetFont(HFONT font, bool redraw) override;
};

}  // namespace Window
