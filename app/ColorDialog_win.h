#pragma once
// The program's colour chooser (dialog 1977): one ARGB colour edited in linked views: a saturation/value field
// with a hue bar on the "Color" tab, swatches of four palette kinds on the "Palette" tab, an alpha bar, a preview,
// seven number boxes and a hexadecimal code. It tells its receiver with WM_COMMAND (1977, code 0) whenever the
// colour should be taken (every change while "Apply" is checked, the Apply button and OK) and (1977, code 1) when
// the user backs out; the receiver reads the colour or the starting colour. The colour swatch button runs it
// modally; the main window keeps one modeless instance.
#include <cstdint>
#include "app/AlphaPickBarWnd_win.h"
#include "app/ColorPickBarWnd_win.h"
#include "app/ColorPickRectWnd_win.h"
#include "app/SwatchWnd_win.h"
#include "painter/ColorModels.h"
#include "window/Button_win.h"
#include "window/ColorBox_win.h"
#include "window/ComboBox_win.h"
#include "window/Dialog_win.h"
#include "window/EditBox_win.h"
#include "window/NumberEditBox_win.h"
#include "window/ScrollBar_win.h"
#include "window/TabWindow_win.h"

class cColorDialog : public Window::cDialog {
public:
    // The number boxes, in the dialog's order.
    enum NumberBox : int32_t {
        kRed,
        kGreen,
        kBlue,
        kHue,
        kSaturation,
        kBrightness,
        kOpacity,
        kNumberBoxCount
    };
    // The codes of the dialog's commands to its receiver.
    static constexpr int32_t kApply = 0;
    static constexpr int32_t kCancel = 1;

    cColorDialog();
    ~cColorDialog() override;

    // Colour and starting colour; while the window exists the views and boxes show it, the field with the
    // colour's whole HSV (a grey sets the field's hue to 0).
    void SetColor(uint32_t colour);
    // The same with the HSV given: the field takes it whole and the hue bar its hue, so a grey keeps its hue.
    void SetColorHSV(uint32_t colour, const Painter::cHSV& hsv);
    uint32_t GetColor() const { return m_colour; }
    uint32_t GetStartColor() const { return m_startColour; }
    // The hue bar's hue with the field's saturation and value.
    Painter::cHSV GetPickedHSV() const;
    // Always true: a taker of the dialog's colour reports it as a press.
    bool GetPressFlag() const { return m_pressFlag; }

    // Where apply and cancel go; without one, to the parent window's object. A dialog run over a child window
    // is owned by that window's top-level window, so the box that runs it names itself here.
    void SetReceiver(Window::cWindow* receiver) { m_receiver = receiver; }
    Window::cWindow* GetReceiver() const { return m_receiver; }
    // WM_COMMAND (1977, code 0) to the receiver.
    void Apply();

    cColorPickRectWnd& GetField() { return m_field; }
    cColorPickBarWnd& GetHueBar() { return m_hueBar; }
    cAlphaPickBarWnd& GetAlphaBar() { return m_alphaBar; }
    cSwatchWnd& GetSwatches() { return m_swatches; }
    Window::cTabWindow& GetTab() { return m_tab; }
    Window::cComboBox& GetKindCombo() { return m_kindCombo; }
    Window::cColorBox& GetPreview() { return m_preview; }
    Window::cNumberEditBox& GetNumberBox(NumberBox box) { return m_numbers[box]; }
    Window::cEditBox& GetHexBox() { return m_hexBox; }
    Window::cButton& GetImmediateBox() { return m_immediate; }

    // The base retranslation, then the two tab texts.
    void Retranslate() override;
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    // Apply, then end a popup dialog with IDOK.
    void OnOK() override;
    // Cancel to the receiver, then end a popup dialog with IDCANCEL.
    void OnCancel() override;
    // Binds and lays out the controls and shows the colour. A modeless dialog leaves the focus alone (false):
    // it is created hidden.
    bool OnInitDialog() override;

private:
    // Which boxes a change refreshes.
    enum Refresh : uint32_t {
        kRefreshRgb = 0x1,
        kRefreshHsb = 0x2,
        kRefreshOpacity = 0x4,
        kRefreshHex = 0x8,
        kRefreshAll = 0xf
    };

    void Send(int32_t code);
    // The views take the colour and the HSV; then every box is refreshed.
    void ShowColor(const Painter::cHSV& hsv);
    // Writes the boxes of the mask silently, with the busy flag held.
    void RefreshBoxes(uint32_t mask);
    // The end of every change: the boxes of the mask, the preview, and apply while "Apply" is checked.
    void Changed(uint32_t mask);
    // The field (by the field rule) and the hue bar take the colour's HSV.
    void TakeColorHSV();
    void OnFieldPicked();
    void OnHueBarPicked();
    void OnAlphaBarPicked();
    void OnNumberBoxChanged(int32_t box);
    void OnHexBoxChanged();
    void OnSwatchChosen();
    void ShowTab(int32_t tab);
    void FillSwatches(int32_t kind);
    void LayOut();

    Window::cTabWindow m_tab;
    cColorPickRectWnd m_field;
    cColorPickBarWnd m_hueBar;
    cAlphaPickBarWnd m_alphaBar;
    cSwatchWnd m_swatches;
    Window::cScrollBar m_swatchBar;
    Window::cComboBox m_kindCombo;
    Window::cColorBox m_preview;
    Window::cNumberEditBox m_numbers[kNumberBoxCount];
    Window::cEditBox m_hexBox;
    Window::cButton m_immediate;
    uint32_t m_colour = 0xff000000u;
    uint32_t m_startColour = 0xff000000u;
    bool m_busy = false;
    bool m_pressFlag = true;
    Window::cWindow* m_receiver = nullptr;
};
