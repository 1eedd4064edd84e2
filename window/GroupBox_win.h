#pragma once
// A group box (Windows builds only): the native button control does everything but painting,
// which draws the frame and caption through the skin.

#include "window/CommonControl_win.h"

namespace Window
{

class cGroupBox : public cCommonControl
{
public:
    cGroupBox() = default;

    const char16_t* GetClassName() const override;
    bool OnPaint() override;
    // The skin's group box with the caption in the window's font (the skin's Normal font when it
    // has none).
    bool RenderClient(GDI::cPictureDC& target) override;

protected:
    // The box never paints where a visible sibling lies: it overlaps the controls it frames, and they show whole
    // whatever the order in which the system paints siblings.
    void ExcludeFromPaint(HDC dc, const RECT& client) override;
};

}  // namespace Window
