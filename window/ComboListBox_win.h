#pragma once
// The drop-down list of a combo box (Windows builds only): a list box that, while shown, closes on
// Escape, on a press anywhere else and after a hot-tracked choice. It never takes the focus nor
// activates: the combo keeps the focus and the window holding the combo stays active while the list
// is used with the mouse, its scroll bars included.

#include "window/ListBox_win.h"

#include <cstdint>

namespace Window
{

class cComboBox;

class cComboListBox : public cListBox
{
public:
    cComboListBox();

    // The combo box that owns this list; set by the combo.
    cComboBox* combo = nullptr;

    // Clears the hot row, repainting it.
    void ClearHot();
    // The type-ahead search for text as a prefix of an item's text; -1 when none matches.
    int32_t FindPrefix(const Container::cWideString& text) const;

    // While shown: the horizontal wheel goes to the list; messages for the list, the combo or the
    // list's scroll bars get the list box's pre-translation; a press on any other window closes
    // the list and is dropped, and other mouse input there is dropped.
    bool PreTranslateMessage(MSG* message) override;
    // A click does not activate the list.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    // A press on a row hot-tracks until the release, which chooses the row under it; the focus
    // stays where it is. The right button does nothing.
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
};

}  // namespace Window
