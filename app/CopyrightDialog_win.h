#pragma once
// The credits: the libraries the program uses, from Copyright.txt beside the program or from the built-in text.
// The about box shows it modally over itself.
#include "window/Dialog_win.h"
#include "window/EditBox_win.h"

class cCopyrightDialog : public Window::cDialog {
public:
    cCopyrightDialog();

    // The heading with the program's title in place of the product family, and the credits text.
    void Retranslate() override;
    // Caption, wrapped controls, the credits box; centred on the screen.
    bool OnInitDialog() override;

    Window::cEditBox& GetCredits() { return m_credits; }

private:
    Window::cEditBox m_credits;
};
