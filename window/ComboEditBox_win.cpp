/*
 * Routes keys and focus for the edit part of a combo box. The edit box and its owning combo (the
 * combo pointer, which may be null) share the work: the edit handles most keys itself, while the
 * combo gets F4, Alt+Up, Alt+Down, and Enter and Escape while its list is open. Gaining focus
 * selects the whole text and losing it clears the selection. Up, Down, Page Up and Page Down
 * either copy the list's current item into the text as a choice or pass on to the combo.
 */
#include "window/ComboEditBox_win.h"

#include "window/ComboBox_win.h"
#include "window/ComboListBox_win.h"
#include "window/ComboBoxRules.h"

namespace Window
{

bool cComboEditBox::PreTranslateMessage(MSG* message)
{
    // The edit box's own pre-translation comes first; the combo sees the message only when a combo
    // is set and the edit declined it.
    if (cEditBox::PreTranslateMessage(message))
        return true;
    return combo != nullptr && combo->PreTranslateMessage(message);
}

void cComboEditBox::OnSetFocus(cWindow* previous)
{
    // After the base handling, EM_SETSEL with 0 and -1 selects all the text.
    cEditBox::OnSetFocus(previous);
    ::SendMessageW(GetHandle(), EM_SETSEL, 0, -1);
}

void cComboEditBox::OnKillFocus(cWindow* next)
{
    // A start of -1 removes any selection.
    cEditBox::OnKillFocus(next);
    ::SendMessageW(GetHandle(), EM_SETSEL, static_cast<WPARAM>(-1), 0);
}

LRESULT cComboEditBox::OnGetDlgCode(int32_t key, MSG* message)
{
    const LRESULT code = cEditBox::OnGetDlgCode(key, message);
    // DLGC_WANTMESSAGE is added only for keys the combo's list wants, so the dialog manager hands
    // those to this edit instead of using them for navigation.
    return combo != nullptr && combo->WantsListKey(message) ? code | DLGC_WANTMESSAGE : code;
}

void cComboEditBox::OnSysKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // Alt+Up and Alt+Down go to the combo; every other system key stays with the edit.
    if (combo != nullptr && (key == VK_UP || key == VK_DOWN)) {
        combo->OnSysKeyDown(key, repeat, flags);
        return;
    }
    cEditBox::OnSysKeyDown(key, repeat, flags);
}

void cComboEditBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags)
{
    // F4 opens and closes the list; Enter and Escape belong to an open list.
    if (combo != nullptr &&
        (key == VK_F4 || ((key == VK_RETURN || key == VK_ESCAPE) && combo->GetOpenDropDown() != nullptr))) {
        combo->OnKeyDown(key, repeat, flags);
        return;
    }
    // With no combo, or for any key other than the four list keys, the edit handles the key as
    // usual.
    if (combo == nullptr || (key != VK_PRIOR && key != VK_NEXT && key != VK_UP && key != VK_DOWN)) {
        cEditBox::OnKeyDown(key, repeat, flags);
        return;
    }
    Container::cWideString text;
    GetText(text);
    // GetItem may give null when the list has no current item; that is passed on as no text.
    const cListBox::cItem* item = combo->GetList().GetItem(combo->GetList().GetCurrent());
    if (ComboEditKeyTakesItem(key, text, item != nullptr ? &item->text : nullptr)) {
        // A choice, as SetCurSel makes one: the text is written quietly and code 0 tells of it.
        combo->SetText(item->text.GetText());
        ::SendMessageW(GetHandle(), EM_SETSEL, 0, -1);
        combo->Notify(cComboBox::NotifyChosen);
        return;
    }
    // Otherwise the combo moves through its list as for any list key.
    combo->OnKeyDown(key, repeat, flags);
}

}  // namespace Window
