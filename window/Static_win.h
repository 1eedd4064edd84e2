#pragma once
// A static control drawn through the skin (Windows builds only): a text, an etched line or frame,
// or a picture. A static never keeps the keyboard focus, and with SS_NOTIFY a click reaches its
// parent as a command. Statics of dialog templates are bound to these objects; a bound native
// static never reaches its own procedure again.

#include "painter/Picture.h"
#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cStatic : public cWindow
{
public:
    cStatic() = default;

    // DefWindowProcW: the native static's procedure is never called once the object is bound.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A new text repaints the static at once; everything else as the base.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The static edge (see RenderNonClient), else the base.
    void OnNcPaint(HRGN region) override;
    // Nothing: the paint covers the whole client area.
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // Gives the focus on to the next sibling, unless TakeFocus is placing it here.
    void OnSetFocus(cWindow* previous) override;
    // DLGC_STATIC, as the native static answers: the dialog manager then finds the static's underlined letter.
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnEnable(bool enable) override;
    // With SS_NOTIFY: a command with code 0 to the parent (when it has an object).
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;

    // The skin's static drawing of the client area.
    bool RenderClient(GDI::cPictureDC& target) override;
    // A child with WS_EX_CLIENTEDGE and WS_BORDER or SS_SUNKEN (and no caption) gets the static
    // edge: a Shadow frame (its bottom and right Light for SS_SUNKEN alone) around a Face frame.
    // Every other static gets the base frame.
    void RenderNonClient(GDI::cDC& dc) override;

    // Takes the focus and keeps it. The dialog manager answers a label's underlined letter by focusing the label
    // and then moving on to the next tab stop itself; a label that passed the focus on at once would make it skip
    // the control that follows the label.
    void TakeFocus();

    // Handed to the skin, which draws it for picture-type statics.
    Painter::cPicture picture;
    // 0: the text follows the style; 1: one line centred vertically; 2: one line at the bottom.
    int32_t verticalPlacement = 0;

protected:
    // The DrawTextW flags of the text, by the style and the vertical placement.
    uint32_t GetTextFlags() const;
    // True when the static edge applies to the window's current styles.
    bool HasStaticEdge() const;

private:
    // True while TakeFocus gives this static the focus.
    bool m_keepFocus = false;
};

}  // namespace Window
