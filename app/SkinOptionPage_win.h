#pragma once
// The options' skin page: ten colour presets, the four base colours one by one, or the system's colours. A sample
// dialog inside the page is drawn with the page's own copy of the skin, which follows every change at once; Apply
// stores the choice and derives the program's one skin from it.
#include <cstdint>
#include <memory>
#include <vector>
#include "app/QVColorBox_win.h"
#include "app/SkinPreviewDialog_win.h"
#include "painter/Picture.h"
#include "window/Button_win.h"
#include "window/ComboBox_win.h"
#include "window/GroupBox_win.h"
#include "window/OptionPanel_win.h"
#include "window/Static_win.h"

namespace Skin {
class cSkin;
}

class cSkinOptionPage : public Window::cOptionPanel {
public:
    // The page's four colours start as the settings' base colours.
    cSkinOptionPage();
    // Deletes the preview skin (the preview dialog's window has gone with the options dialog's).
    ~cSkinOptionPage() override;

    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    bool OnInitDialog() override;
    // Stores the flag and the four colours, derives the program's skin and redraws the options dialog.
    bool Apply() override;

    Window::cComboBox& GetPresetList() { return m_presets; }
    Window::cButton& GetSystemBox() { return m_system; }
    cQVColorBox& GetFaceBox() { return m_faceBox; }
    cQVColorBox& GetSelectedBox() { return m_selectedBox; }
    cQVColorBox& GetCaptionBox() { return m_captionBox; }
    cQVColorBox& GetLineBox() { return m_lineBox; }
    cSkinPreviewDialog& GetPreviewDialog() { return m_preview; }
    Skin::cSkin* GetPreviewSkin() const { return m_previewSkin.get(); }

private:
    // The current preset's colours become the page's, the boxes' and the preview's; nothing without a current item.
    void ChoosePreset();
    // The preview skin derived from the page's four colours; the preview dialog shows it.
    void PreviewPageColors();
    void ShowPreviewSkin();

    uint32_t m_face;
    uint32_t m_selectedBack;
    uint32_t m_caption;
    uint32_t m_controlLine;
    std::unique_ptr<Skin::cSkin> m_previewSkin;
    std::vector<std::unique_ptr<Painter::cPicture>> m_swatches;
    std::vector<Painter::cPicture*> m_presetPictures;
    Window::cComboBox m_presets;
    cQVColorBox m_faceBox;
    cQVColorBox m_selectedBox;
    cQVColorBox m_captionBox;
    cQVColorBox m_lineBox;
    Window::cButton m_system;
    Window::cGroupBox m_previewGroup;
    cSkinPreviewDialog m_preview;
    Window::cStatic m_labels[5];
};

// Derives the program's one skin from the settings (the system's colours, or the palette of the four base
// colours), makes the checkerboard colours of the settings the skin's, and redraws the main window with the
// preview views and the crop view drawn again.
void ApplySkinOption();
