#pragma once
// The toolkit's owner-painted combo box (Windows builds only): a face with a text area and a
// drop-down button, an edit part for the editable kind, and a drop-down list it owns. While open,
// the list is a top-most tool window re-parented to the desktop as a popup owned by the combo's
// top-level window, placed on the monitor's work area; while closed it is a hidden child of the
// combo. A native "ComboBox" can be taken over (Subclass): its edit window then becomes the edit
// part. Escape closes an open list and Enter chooses in it, also in a dialog; F4, Alt+Up and Alt+Down open and
// close the list (a native combo's own list is never shown).
//
// The parent hears WM_COMMAND with the combo's id and window: code 0 when an item was chosen (in
// the list, with the wheel or by the edit part's arrow keys), code 1 after the edit text changed,
// code 2 when the edit part lost the focus.

#include "window/ComboEditBox_win.h"
#include "window/ComboBoxRules.h"
#include "window/Window_win.h"

#include <cstdint>
#include <memory>

namespace Window
{

class cComboListBox;

class cComboBox : public cWindow
{
public:
    enum NotifyCode : int32_t
    {
        NotifyChosen = 0,
        NotifyTextChanged = 1,
        NotifyEditKillFocus = 2
    };

    cComboBox();
    ~cComboBox() override;

    // Adds an item at index; the index, or -1 when it could not be created.
    int32_t InsertItem(int32_t index, const char16_t* text, int32_t imageIndex);
    // Sorted combos insert behind every item that compares less or equal; others append.
    int32_t AddString(const char16_t* text);
    // Makes index the list's current item and shows its text (without a change notification).
    void SetCurSel(int32_t index);
    int32_t GetCurSel() const;
    int32_t GetCount() const;
    // Sets the edit part's text (without a change notification), else the window text.
    void SetText(const char16_t* text);
    // The combo, its edit part and its list take the skin and are repainted.
    void SetSkin(Skin::cSkin* skin);
    void ShowDropDown();
    // The list's screen rectangle for the combo's screen rectangle.
    cRect CalcDropDownRect(const cRect& combo) const;

    cComboListBox& GetList() { return *m_list; }
    cComboEditBox& GetEdit() { return m_edit; }
    const cComboParts& GetParts() const { return m_parts; }
    bool IsButtonOn() const { return m_buttonOn; }

    // Draws item index (-1: the current item) into rect.
    virtual void DrawItem(GDI::cPictureDC& dc, int32_t index, const cRect& rect, uint32_t flags);

    // ---- Queries of the window base.
    HWND GetOpenDropDown() const override;
    void HideDropDown() override;
    bool SetTextQuiet(const char16_t* text) override;

    // ---- Overridden operations.
    bool PreTranslateMessage(MSG* message) override;
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void OnAttach(uint32_t style) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnShowWindow(bool show, int32_t status) override;
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnChildSetFocus(cWindow* child, cWindow* previous) override;
    void OnChildKillFocus(cWindow* child, cWindow* next) override;
    void OnEnable(bool enable) override;
    void OnSysKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;

    int32_t dropDownWidth = 0;      // 0: the combo's width
    int32_t dropDownMaxHeight = 0;  // 0: automatic

private:
    friend class cComboEditBox;
    friend class cComboListBox;

    uint32_t GetStyle() const;
    bool HasEdit() const { return m_edit.GetHandle() != nullptr; }
    void UpdateParts();
    void Notify(int32_t code);
    // A choice in the list, the wheel or the edit part's keys.
    void Choose(int32_t index);
    // Hides a visible list and gives it back to the combo.
    void CloseList();
    void OpenList();
    // F4, Alt+Up and Alt+Down: an open list closes, a closed one opens.
    void ToggleList();
    // Enter in the open list: its current item is chosen as a click chooses it (the list closes); without one the
    // list only closes.
    void ChooseFromOpenList();
    // Whether the message is a key the open list takes before the dialog manager (Escape, Enter).
    bool WantsListKey(const MSG* message) const;
    void ClearEditSelection();

    cComboParts m_parts;
    bool m_editPlaced = false;
    cComboEditBox m_edit;
    std::unique_ptr<cComboListBox> m_list;
    bool m_buttonOn = false;
    bool m_tracking = false;
    bool m_externalText = false;
    bool m_opening = false;  // a press is opening the list: the focus stays on the combo
};

}  // namespace Window
