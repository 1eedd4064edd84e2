#pragma once
// The options' format page ("Save Options"): the JPEG level and coding options, the GIF palette options, the PNG
// scan option and a preferred output format. Every change goes into the settings at once; the page never enables
// Apply.
#include <cstdint>
#include "app/QVColorBox_win.h"
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/NumberEditBox_win.h"
#include "window/OptionPanel_win.h"

class cFormatOptionPage : public Window::cOptionPanel {
public:
    cFormatOptionPage();
    ~cFormatOptionPage() override;

    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Binds the controls and shows the settings; the radios are checked before the check boxes, which a radio
    // range's unchecking also reaches. False.
    bool OnInitDialog() override;

    Window::cNumberEditBox& GetLevelBox() { return m_level; }
    Window::cComboBox& GetColorsList() { return m_colors; }
    Window::cComboBox& GetPreferredList() { return m_preferred; }
    cQVColorBox& GetMatchColorBox() { return m_matchColor; }
    // The page's button of that id, or null.
    Window::cButton* GetButton(int32_t id);

private:
    Window::cNumberEditBox m_level;
    Window::cButton m_jpegButtons[7];
    Window::cComboBox m_colors;
    Window::cButton m_gifPngButtons[8];
    cQVColorBox m_matchColor;
    Window::cComboBox m_preferred;
};
