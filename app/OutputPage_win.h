#pragma once
// The output page: where and how output files are written. The folder mode with its sub-folder name or fixed
// folder, the output format, the JPEG quality (which also becomes the program's default quality), the upper-case
// extension and the removal of Exif data.
#include <cstdint>
#include <windows.h>

#include "app/Page_win.h"
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/EditBox_win.h"
#include "window/NumberEditBox_win.h"

class cOutputPage : public cPage {
public:
    cOutputPage();
    ~cOutputPage() override;

    // Creates the controls ("Output" hidden), fills the format box, sets the quality's range and value, takes the
    // chosen format and shows the job. False: no focus is set.
    bool OnInitDialog() override;
    // The folder mode, folders, format, quality and switches from the job, without writing back.
    void RefreshFromSettings(bool reset) override;
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    void RecalcLayout() override;
    // The labels, then the format box's first item, in the current language.
    void Retranslate() override;

    // The chosen format goes into the job; the quality box is enabled for "Original" and "jpg" only; the
    // preview's names follow.
    void FormatChosen();
    // The shell's folder browser, owned by the main window; a chosen folder becomes the fixed folder.
    void BrowseFolder();

    Window::cButton& GetSameFolderRadio() { return m_same; }
    Window::cButton& GetSubFolderRadio() { return m_new; }
    Window::cButton& GetPathRadio() { return m_path; }
    Window::cEditBox& GetSubFolderBox() { return m_subFolder; }
    Window::cEditBox& GetPathBox() { return m_fixedFolder; }
    Window::cButton& GetChooseButton() { return m_choose; }
    Window::cComboBox& GetFormatBox() { return m_format; }
    Window::cNumberEditBox& GetQualityBox() { return m_quality; }
    Window::cButton& GetUpperCaseBox() { return m_upperCase; }
    Window::cButton& GetRemoveExifBox() { return m_removeExif; }
    HWND GetOutputStatic() const { return m_outputLabel; }

private:
    // Enables the folder controls that the folder mode uses and disables the others, each once.
    void EnableFolderControls(int32_t mode);
    Window::cButton m_same;
    Window::cButton m_new;
    Window::cEditBox m_subFolder;
    Window::cButton m_path;
    Window::cEditBox m_fixedFolder;
    Window::cButton m_choose;
    Window::cComboBox m_format;
    Window::cNumberEditBox m_quality;
    Window::cButton m_upperCase;
    Window::cButton m_removeExif;
    HWND m_outputLabel = nullptr;
    HWND m_formatOptionsLabel = nullptr;
    HWND m_formatLabel = nullptr;
    HWND m_qualityLabel = nullptr;
};
