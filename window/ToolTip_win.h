#pragma once
// The tooltip window that dialogs and views register their tools with (Windows builds only). The
// native tooltip control handles all its messages: the object is bound to the window but does
// not subclass it.

#include "window/CommonControl_win.h"

#include <commctrl.h>

namespace Window
{

class cToolTip : public cCommonControl
{
public:
    cToolTip() = default;

    // Creates a topmost tooltip window (always tips, no prefix handling) owned by the owner's
    // window, and binds this object to it. False when the window could not be made.
    bool Create(cWindow* owner);

    const char16_t* GetClassName() const override;

    // The record of a registered tool (TTM_GETTOOLINFOW): the caller fills cbSize, hwnd and uId.
    // False when the tooltip has no such tool.
    bool GetToolInfo(TOOLINFOW& tool) const;
};

}  // namespace Window
