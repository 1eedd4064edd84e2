/*
 * A popup rename edit that claims every key, hides on Return, Escape or focus loss, and records
 * whether Escape ended it.
 */
#include "window/PopupNameEditBox_win.h"

namespace Window
{

LRESULT cPopupNameEditBox::OnGetDlgCode(int32_t, MSG*)
{
    return DLGC_WANTALLKEYS;
}

void cPopupNameEditBox::OnSetFocus(cWindow* previous)
{
    // Each new edit starts out not cancelled.
    m_cancelled = false;
    cEditBox::OnSetFocus(previous);
}

void cPopupNameEditBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    if (key == VK_RETURN) {
        Hide();
        return;
    }
    if (key == VK_ESCAPE) {
        m_cancelled = true;
        Hide();
        return;
    }
    cEditBox::OnKeyDown(key, repeat, flags);
}

void cPopupNameEditBox::OnKillFocus(cWindow* next)
{
    Hide();
    cEditBox::OnKillFocus(next);
}

}  // namespace Window
