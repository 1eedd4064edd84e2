#pragma once
// A static whose text is a hyperlink (Windows builds only): a click on the text, or Space, opens
// its URL through the URL opener, or, without a URL, sends its parent a command with code 0.

#include "base/Rect.h"
#include "base/WideString.h"
#include "window/Static_win.h"

namespace Window
{

class cLinkStatic : public cStatic
{
public:
    cLinkStatic() = default;

    // Adds SS_NOTIFY and the given bits to the style.
    void OnAttach(uint32_t style) override;
    // The hand cursor over the text, the arrow elsewhere in the client area.
    bool OnSetCursor(cWindow* window, int32_t hit, int32_t message) override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    // Space opens the link.
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    // A press on the text captures the mouse; the release opens the link when it is on the text
    // too.
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;

    // The skin's link drawing of the client area.
    bool RenderClient(GDI::cPictureDC& target) override;

    // The address the link opens; empty: the link reports clicks to its parent instead.
    Container::cWideString url;

private:
    // The rectangle the text takes in the skin's Normal font, aligned in the client area as its
    // flags place it. False when it cannot be measured.
    bool GetTextRect(cRect& rect);
    bool IsOnText(int32_t x, int32_t y);
    void Open();
};

}  // namespace Window
