#pragma once
// The about box: the banner, the program's icon, title, version and product link, and buttons that open the
// updates and support pages and the library credits. The application runs it modally over the main window.
#include <cstdint>
#include "window/Button_win.h"
#include "window/Dialog_win.h"
#include "window/LinkStatic_win.h"
#include "window/PictureStatic_win.h"
#include "window/Static_win.h"

class cAboutDialog : public Window::cDialog {
public:
    cAboutDialog();
    ~cAboutDialog() override = default;

    // The caption, title, version, maker's notice and link text in the current language; without a version
    // record the texts of the tables alone.
    void Retranslate() override;
    // A click of Check for Update, Support Homepage or Copyrights; everything else goes to the base (OK closes).
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Takes over the banner, version, link and OK controls, wraps the rest, points the link at the product page
    // and loads the banner picture and the program's icon.
    bool OnInitDialog() override;

    Window::cPictureStatic& GetBanner() { return m_banner; }
    Window::cLinkStatic& GetLink() { return m_link; }

private:
    // Draws the splash picture over the banner's whole client area.
    void LoadBanner();

    Window::cPictureStatic m_banner;
    Window::cStatic m_version;
    Window::cLinkStatic m_link;
    Window::cButton m_ok;
};
