#pragma once
// The in-place rename box of lists and trees (Windows builds only): a popup edit box that takes
// every key, hides itself when the edit ends, and remembers whether Escape ended it. Its owner
// hears the end from the native edit's EN_KILLFOCUS and then reads the text and the flag.

#include "window/EditBox_win.h"

namespace Window
{

class cPopupNameEditBox : public cEditBox
{
public:
    cPopupNameEditBox() = default;

    // True when the last edit ended with Escape; cleared whenever the box gains the focus.
    bool IsCancelled() const { return m_cancelled; }

    // Every key, Return, Escape and Tab included.
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnSetFocus(cWindow* previous) override;
    // Return hides the box; Escape marks the edit cancelled and hides it.
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    // Losing the focus hides the box.
    void OnKillFocus(cWindow* next) override;

private:
    bool m_cancelled = false;
};

}  // namespace Window
