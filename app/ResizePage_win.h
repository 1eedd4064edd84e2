#pragma once
// The wizard's resize page (template 181): the resize mode in a drop-down list, the width and the height in number
// boxes with spin buttons, and beside them a picture that explains the chosen mode. Every change goes straight into
// the job; the previews follow.
#include <cstdint>
#include "app/Page_win.h"
#include "painter/Picture.h"
#include "window/ComboBox_win.h"
#include "window/NumberEditBox_win.h"
#include "window/Static_win.h"

class cResizePage : public cPage {
public:
    static constexpr int32_t kTemplateId = 181;
    // The controls without a language text of their own, by number: the mode list and the two size labels, whose
    // texts follow the mode.
    static constexpr int32_t kModeComboId = 3063;
    static constexpr int32_t kFirstLabelId = 2313;
    static constexpr int32_t kSecondLabelId = 2213;
    static constexpr int32_t kWidthBoxId = 1941;
    static constexpr int32_t kHeightBoxId = 1644;
    static constexpr int32_t kModeCount = 6;

    cResizePage();
    ~cResizePage() override;

    // Selects the job's mode (none outside 0..5), shows the job's sizes (the boxes clamp them to 1..4096, the job
    // keeps its values), names, enables and shows the size rows for the mode and repaints the picture area.
    void RefreshFromSettings(bool reset) override;

    // Attaches the controls, sets the ranges, fills the mode list, loads the mode pictures, then refreshes.
    bool OnInitDialog() override;
    // The dialog's texts, then "&Type:" on the mode label and the size labels of the job's mode.
    void Retranslate() override;
    // The number boxes' changes go into the job; a chosen mode that differs from the job's is stored. The previews
    // hear of every change; a chosen mode refreshes the page in every case.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    void RecalcLayout() override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    // The face colour, and the picture of the job's mode at its place.
    bool RenderClient(GDI::cPictureDC& target) override;

    Window::cComboBox& GetModeCombo() { return m_modeCombo; }
    Window::cStatic& GetModeLabel() { return m_modeLabel; }
    Window::cStatic& GetFirstLabel() { return m_firstLabel; }
    Window::cStatic& GetSecondLabel() { return m_secondLabel; }
    Window::cNumberEditBox& GetWidthBox() { return m_widthBox; }
    Window::cNumberEditBox& GetHeightBox() { return m_heightBox; }
    // The page's picture of a resize mode; null outside 0..5.
    const Painter::cPicture* GetModePicture(int32_t mode) const;

private:
    // The size labels' texts of the job's mode.
    void ApplyLabels();
    // The area a mode change repaints, in client coordinates.
    cRect PictureArea() const;

    Window::cStatic m_modeLabel;
    Window::cComboBox m_modeCombo;
    Window::cStatic m_firstLabel;
    Window::cStatic m_secondLabel;
    Window::cNumberEditBox m_widthBox;
    Window::cNumberEditBox m_heightBox;
    Painter::cPicture m_modePictures[kModeCount];
};
