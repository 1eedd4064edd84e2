#pragma once
// The edit part of an editable combo box (Windows builds only): an edit box whose arrow and page
// keys either take the combo's current item or go on to the combo, and whose selection follows
// the focus.

#include "window/EditBox_win.h"

#include <cstdint>

namespace Window
{

class cComboBox;

class cComboEditBox : public cEditBox
{
public:
    cComboEditBox() = default;

    // The combo box this edit belongs to; set by the combo.
    cComboBox* combo = nullptr;

    // The edit box's own pre-translation, then the combo's.
    bool PreTranslateMessage(MSG* message) override;
    // Focus gained selects the whole text; focus lost removes the selection.
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    // Page Up, Page Down, Up and Down take the current item's text when the edit text compares
    // below it (code 0 to the combo's parent); otherwise they go to the combo's key handling.
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    // F4, Alt+Up and Alt+Down open and close the combo's list; while it is open, Enter and Escape go to the
    // combo (the dialog manager leaves them to the edit).
    void OnSysKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
};

}  // namespace Window
