#pragma once
// The colour well of the option pages: a colour box whose click opens the colour dialog and whose drop-down button
// opens the popup colour picker. It follows both while the user edits and tells its parent of every colour it
// takes with WM_COMMAND (control id, code 2), the picker's press flag held as the slider-notifying flag. The picker,
// and the colour dialog while the main window is enabled, are the main window's; inside a modal dialog the box
// runs a colour dialog of its own.
#include <cstdint>
#include "painter/ColorModels.h"
#include "window/ColorBox_win.h"

class cToolColorPopupDialog;

class cQVColorBox : public Window::cColorBox {
public:
    cQVColorBox() = default;
    // The main window's choosers forget a box that goes.
    ~cQVColorBox() override;

    // The colour box's colour (the slider follows the alpha), then the HSV from its red, green and blue.
    void SetColor(uint32_t colour) override;
    // The main window's picker gets this colour and HSV and this box as its owner, and drops down or closes; the box
    // takes the focus.
    void OnDropDown() override;
    // While the main window is enabled its modeless colour dialog serves this box; otherwise a colour dialog runs
    // modally over the box.
    void OnClick() override;

    // While the main window's picker is shown, its pre-translation comes first.
    bool PreTranslateMessage(MSG* message) override;
    // The colour dialog's apply (1977, 0) and cancel (1977, 1) and the picker's changes (36974, 0).
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Both hide the picker when it is this box's.
    void OnDestroy() override;
    void OnKillFocus(Window::cWindow* next) override;
    // The picker while it is shown for this box: a press on the dialog closes it and the wheel reaches it, as
    // for a combo box's list.
    HWND GetOpenDropDown() const override;
    void HideDropDown() override;
    // Escape while this box's picker is shown closes the picker alone; the dialog's Cancel waits for the next one.
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;

    const Painter::cHSV& GetHSV() const { return m_hsv; }

    // 1: every colour taken from a chooser becomes opaque.
    int32_t opaqueOnly = 0;

private:
    uint32_t Taken(uint32_t colour) const;
    // The main window's picker when this box owns it, else null.
    cToolColorPopupDialog* OwnedPopup() const;

    Painter::cHSV m_hsv;
};
