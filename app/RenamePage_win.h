#pragma once
// The rename page: how output files are named. Five name slots (each a kind with a text), the serial number's
// start and digits, the date format and the upper-case switch; four presets fill the five slots at once. An
// example name built from the job is shown on the page and on the preview.
#include <array>
#include <cstdint>
#include <windows.h>

#include "app/Page_win.h"
#include "app/RenameRules.h"
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/EditBox_win.h"
#include "window/NumberEditBox_win.h"

class cRenamePage : public cPage {
public:
    static constexpr int32_t kDialogId = 189;

    cRenamePage();
    ~cRenamePage() override;

    // Creates the controls, fills the combo boxes, applies the preset "File Name", sets the ranges and the date
    // format and shows the example. False: no focus is set.
    bool OnInitDialog() override;
    // The slots, serial number, upper case and date format from the job, without writing back; then the example.
    // With reset, the preset "File Name" is applied.
    void RefreshFromSettings(bool reset) override;
    // Each control writes its job field, then the example follows.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    void RecalcLayout() override;
    // The labels, then the preset and slot-kind items, in the current language.
    void Retranslate() override;

    // The selected preset's kinds and texts go into the job and the slot boxes; then the example.
    void ApplyPreset();
    // The example static and the preview's names show the job's name for the preview source: the main window
    // builds the one name for both (ShowExampleName), or without it the page builds its own.
    void ShowExample();
    // The example static shows the name; the main window hands over the name the preview's caption shows.
    void ShowExampleName(const Container::cWideString& name);

    Window::cComboBox& GetPresetBox() { return m_preset; }
    Window::cComboBox& GetSlotBox(int32_t slot) { return m_slots[slot]; }
    Window::cNumberEditBox& GetStartBox() { return m_start; }
    Window::cNumberEditBox& GetDigitsBox() { return m_digits; }
    Window::cEditBox& GetDateBox() { return m_date; }
    Window::cButton& GetUpperCaseBox() { return m_upperCase; }
    HWND GetExampleStatic() const { return m_example; }
    const std::array<cRenamePreset, kRenamePresetCount>& GetPresets() const { return m_presets; }

private:
    std::array<cRenamePreset, kRenamePresetCount> m_presets;
    Window::cComboBox m_preset;
    Window::cComboBox m_slots[5];
    Window::cButton m_upperCase;
    Window::cNumberEditBox m_start;
    Window::cNumberEditBox m_digits;
    Window::cEditBox m_date;
    HWND m_presetLabel = nullptr;
    HWND m_nameLabel = nullptr;
    HWND m_slotLabels[5] = {};
    HWND m_serialLabel = nullptr;
    HWND m_startLabel = nullptr;
    HWND m_sizeLabel = nullptr;
    HWND m_dateLabel = nullptr;
    HWND m_dateHint = nullptr;
    HWND m_exampleLabel = nullptr;
    HWND m_example = nullptr;
};
