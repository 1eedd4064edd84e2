#pragma once
// The program's options dialog: the option dialog with its four pages (program, background, skin, format) in that
// order. It opens on the page the user last clicked and remembers it in the settings when it closes.
#include <cstdint>
#include "app/BackgroundOptionPage_win.h"
#include "app/FormatOptionPage_win.h"
#include "app/ProgramOptionPage_win.h"
#include "app/SkinOptionPage_win.h"
#include "window/OptionDialog_win.h"

class cAppSettings;

class cQVOptionDialog : public Window::cOptionDialog {
public:
    cQVOptionDialog();
    ~cQVOptionDialog() override;

    // The page index the user last clicked (-1: none) goes into the settings.
    void OnDestroy() override;
    // Binds the page list, the placeholder and Apply, runs the base initialisation, adds the four pages and shows
    // the stored page (else the first), its item highlighted in the list. False: the list has the focus.
    bool OnInitDialog() override;
    // Notes that the user chose a page in the list (a click or a key), then the base handling.
    bool OnNotify(NMHDR* header, LRESULT* result) override;

    cProgramOptionPage& GetProgramPage() { return m_program; }
    cBackgroundOptionPage& GetBackgroundPage() { return m_background; }
    cSkinOptionPage& GetSkinPage() { return m_skin; }
    cFormatOptionPage& GetFormatPage() { return m_format; }

private:
    cProgramOptionPage m_program;
    cBackgroundOptionPage m_background;
    cSkinOptionPage m_skin;
    cFormatOptionPage m_format;
    // The user chose an item of the page list since the dialog opened: only then is the page remembered.
    bool m_pageChosen = false;
};

// The application's settings, which the pages read and write; a record of defaults while the program has none.
cAppSettings& OptionSettings();
