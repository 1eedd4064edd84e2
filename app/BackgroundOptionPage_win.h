#pragma once
// The options' background page: the checkerboard behind transparent pictures (eleven presets, two colours, the
// cell size) and the crop overlay's colour and opacity. The preset, the colours and the cell size reach the
// settings at once; the crop colour and opacity on Apply, which also gives the values to the skin and the views.
#include <cstdint>
#include <memory>
#include <vector>
#include "app/QVColorBox_win.h"
#include "painter/Picture.h"
#include "window/ComboBox_win.h"
#include "window/NumberEditBox_win.h"
#include "window/OptionPanel_win.h"

class cBackgroundOptionPage : public Window::cOptionPanel {
public:
    cBackgroundOptionPage();
    ~cBackgroundOptionPage() override;

    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    bool OnInitDialog() override;
    // Stores the crop colour and opacity, then gives the background to the skin and the views.
    bool Apply() override;

    Window::cComboBox& GetPresetList() { return m_presets; }
    Window::cNumberEditBox& GetGridSizeBox() { return m_gridSize; }
    cQVColorBox& GetColor1Box() { return m_color1; }
    cQVColorBox& GetColor2Box() { return m_color2; }
    cQVColorBox& GetPreviewBox() { return m_preview; }
    cQVColorBox& GetCropColorBox() { return m_cropColor; }
    Window::cNumberEditBox& GetCropOpacity() { return m_cropOpacity; }

private:
    // The preview box shows its own checkerboard in the settings' cell size and colours.
    void UpdatePreview();

    std::vector<std::unique_ptr<Painter::cPicture>> m_swatches;
    std::vector<Painter::cPicture*> m_presetPictures;
    Window::cComboBox m_presets;
    Window::cNumberEditBox m_gridSize;
    cQVColorBox m_color1;
    cQVColorBox m_color2;
    cQVColorBox m_preview;
    cQVColorBox m_cropColor;
    // Holds the opacity only; it never gets a window.
    Window::cNumberEditBox m_cropOpacity;
};

// The skin's checker colours from the settings, the preview views' cell size, and the main window redrawn with
// every window in it, the preview and crop views drawn anew.
void ApplyBackgroundOption();
