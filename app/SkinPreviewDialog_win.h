#pragma once
// The skin page's sample of controls: one of each kind (a group, labels, both combo boxes, a number box with its
// spin and slider, a progress bar, a check box, two radios, a button and both scroll bars), drawn with the page's
// own copy of the skin so that a colour choice can be judged before it is applied.
#include <cstdint>
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/Dialog_win.h"
#include "window/GroupBox_win.h"
#include "window/NumberEditBox_win.h"
#include "window/ProgressCtrl_win.h"
#include "window/ScrollBar_win.h"
#include "window/Static_win.h"

namespace Skin {
class cSkin;
}

class cSkinPreviewDialog : public Window::cDialog {
public:
    cSkinPreviewDialog();
    ~cSkinPreviewDialog() override;

    // Binds every sample control and gives it its sample values. True.
    bool OnInitDialog() override;
    // The dialog and every sample control take the skin (the combo boxes and the number box with their parts)
    // and are invalidated.
    void SetSkin(Skin::cSkin* skin);

    Window::cComboBox& GetEditCombo() { return m_editCombo; }
    Window::cComboBox& GetListCombo() { return m_listCombo; }
    Window::cButton& GetPushButton() { return m_button; }

private:
    Window::cStatic m_static1;
    Window::cStatic m_static2;
    Window::cGroupBox m_group;
    Window::cComboBox m_editCombo;
    Window::cComboBox m_listCombo;
    Window::cNumberEditBox m_number;
    Window::cButton m_check;
    Window::cButton m_radio1;
    Window::cButton m_radio2;
    Window::cButton m_button;
    Window::cProgressCtrl m_progress;
    Window::cScrollBar m_vertical;
    Window::cScrollBar m_horizontal;
};
