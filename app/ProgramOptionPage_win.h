#pragma once
// The options' program page: the display language. It lists the language files beside the program and the
// languages built into it, test-loads the chosen one and, on Apply, switches the running program to it.
#include <cstdint>
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/OptionPanel_win.h"

class cProgramOptionPage : public Window::cOptionPanel {
public:
    cProgramOptionPage();
    ~cProgramOptionPage() override;

    // Check Grammar tests the chosen language; a chosen language clears the system-language box; both mark the
    // page modified, as does a click on the box.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    // Fills the list (files of the language folder, then the built-in languages it lacks) and shows the settings.
    bool OnInitDialog() override;
    // Stores the chosen language and flag when either differs, switches the program to them and retranslates the
    // options dialog. Nothing is stored without a chosen item.
    bool Apply() override;

    // Reads the chosen language (its file beside the program, else the built-in table of that name), parses it and
    // reports the parser's errors, or "OK", in a message box. Nothing without a chosen item or a readable text.
    void TestLanguage();
    // Adds a built-in language unless the list holds that name already (compared without case).
    void AddBuiltInLanguage(const char16_t* name);

    Window::cButton& GetSystemBox() { return m_system; }
    Window::cComboBox& GetLanguageList() { return m_languages; }

private:
    Window::cButton m_system;
    Window::cComboBox m_languages;
};

// Loads the display language of the settings, rebuilds the menu and gives every window of the main window the new
// texts, then lays the main window out again.
void ApplyLanguageOption();
