#pragma once
// The popup colour picker (dialog 2095) that drops down from a colour swatch button: a saturation/value field, a
// hue bar and an alpha bar, wells of the starting and the current colour, six read-outs, and eight recent colours
// with an "Add" button. Every change goes at once to the box that opened it as WM_COMMAND (36974, code 0); a
// click anywhere else closes it. The main window owns the one instance and keeps the recent colours.
#include <cstdint>
#include "app/AlphaPickBarWnd_win.h"
#include "app/ColorPickBarWnd_win.h"
#include "app/ColorPickRectWnd_win.h"
#include "base/IdNamesIds.h"
#include "painter/ColorModels.h"
#include "window/ColorBox_win.h"
#include "window/Dialog_win.h"
#include "window/Static_win.h"

class cQVColorBox;

class cToolColorPopupDialog : public Window::cDialog {
public:
    // The template and the command id of its notifications.
    static constexpr int32_t kTemplateId = 2095;
    static constexpr int32_t kCommandId = IDD_TOOL_COLOR;
    static constexpr int32_t kRecentCount = 8;

    cToolColorPopupDialog();
    ~cToolColorPopupDialog() override;

    // The colour: the field takes its HSV by the field rule, the hue bar its hue when it is saturated, the alpha
    // bar its alpha; both wells show it; the read-outs follow.
    void SetColor(uint32_t colour);
    // The field takes the HSV by the field rule, the hue bar its hue when it is saturated; the read-outs follow.
    void SetHSV(const Painter::cHSV& hsv);
    // Hides a visible picker (false); otherwise places it at the box and shows it above its owner's other windows
    // without activating it (true).
    bool Toggle(cQVColorBox* box);
    // The red, green, blue, hue, saturation and value read-outs, then the recent wells from the main window's
    // recent colours, oldest first.
    void RefreshReadouts();

    uint32_t GetColor() const { return m_colour; }
    // The hue bar's hue with the field's saturation and value.
    Painter::cHSV GetPickedHSV() const;
    // Held during a notification: the press flag it carries.
    bool GetPressFlag() const { return m_pressFlag; }
    cQVColorBox* GetOwnerBox() const { return m_owner; }
    void SetOwnerBox(cQVColorBox* box) { m_owner = box; }
    cQVColorBox* GetPlacementBox() const { return m_placementBox; }
    // A box that goes stops being the owner and the placement box.
    void ForgetBox(const cQVColorBox* box);

    cColorPickRectWnd& GetField() { return m_field; }
    cColorPickBarWnd& GetHueBar() { return m_hueBar; }
    cAlphaPickBarWnd& GetAlphaBar() { return m_alphaBar; }
    Window::cColorBox& GetRecentWell(int32_t index) { return m_recent[index]; }
    Window::cColorBox& GetStartWell() { return m_startWell; }
    Window::cColorBox& GetCurrentWell() { return m_currentWell; }
    Window::cStatic& GetReadout(int32_t index) { return m_readouts[index]; }

    // While the picker is shown, through its owner box: the horizontal wheel and every message for the picker
    // or its controls are taken here; messages for the box pass; a press anywhere else hides the picker and is
    // taken, as is any other mouse message.
    bool PreTranslateMessage(MSG* message) override;
    // A press never activates the picker: the box keeps the focus, and with it the picker.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Notifies the owner, then ends the popup with IDOK.
    void OnOK() override;
    // Hides.
    void OnCancel() override;
    void OnKillFocus(Window::cWindow* next) override;
    // Binds the controls and shows white; leaves the focus alone (false), as the picker is created hidden.
    bool OnInitDialog() override;

private:
    // The end of every change: the current well, the read-outs, and the owner told with the press flag.
    void Changed(bool press);
    // WM_COMMAND (36974, code 0) to the owner, else to the parent's object, with the press flag held.
    void Notify(bool press);

    Window::cColorBox m_recent[kRecentCount];
    cColorPickRectWnd m_field;
    cColorPickBarWnd m_hueBar;
    cAlphaPickBarWnd m_alphaBar;
    Window::cColorBox m_startWell;
    Window::cColorBox m_currentWell;
    Window::cStatic m_readouts[6];
    bool m_busy = false;
    bool m_pressFlag = true;
    uint32_t m_colour = 0xff000000u;
    cQVColorBox* m_owner = nullptr;
    cQVColorBox* m_placementBox = nullptr;
};
