/*
 * Runs the options' skin page and the program-wide skin update. The page keeps its own four base
 * colours and a cloned preview skin. Presets, the colour boxes and the system-colour box each
 * change those colours or the clone, then redraw the embedded preview dialog without touching the
 * program's skin. Apply copies the flag and the colours into the option settings and calls
 * ApplySkinOption, which rebuilds the application's skin, copies its checker colours back into the
 * settings and redraws the main frame's views. OnInitDialog must run before any command, since it
 * creates both the clone and the preview window.
 */
#include "app/SkinOptionPage_win.h"

#include <windows.h>

#include "app/AppSettings.h"
#include "app/CropPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OptionPresets.h"
#include "app/PageHelpers_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/IdNamesIds.h"
#include "resources/ResourceIds.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/ComboListBox_win.h"
#include "window/LanguageText.h"

namespace {

constexpr int32_t kPresetListId = 1743, kFaceId = 2323, kSelectedId = 1497, kCaptionId = 1496, kLineId = 1003;
constexpr int32_t kPreviewDialogId = 2042;
constexpr int32_t kColorChanged = 2;
constexpr int32_t kDefaultGlyphId = IDB_SKIN_GLYPHS;
constexpr int32_t kLabelIds[5] = {IDS_PRESET_, IDS_WINDOW_, IDS_SELECTED_BOX_, IDS_CAPTION_, IDS_CONTROL_LINE_};

// Returns the application's glyph bitmap id when it supplies one, otherwise the default resource;
// every ApplyBaseColors call in this file uses it.
int32_t GlyphId()
{
    cKWApp* app = GetKWApp();
    const int32_t* id = app != nullptr ? app->GetSkinGlyphBitmapId() : nullptr;
    return id != nullptr ? *id : kDefaultGlyphId;
}

}  // namespace

cSkinOptionPage::cSkinOptionPage()
{
    m_dialogId = IDD_OPTION_SKIN;
    // The page's colours are seeded from the option settings at construction, so Apply stores the
    // same colours again if the user changes nothing.
    const cAppSettings& settings = OptionSettings();
    m_face = settings.face;
    m_selectedBack = settings.selectedBack;
    m_caption = settings.caption;
    m_controlLine = settings.controlLine;
    // The base colours of the skin are opaque: an alpha would pass into every derived colour.
    for (cQVColorBox* box : {&m_faceBox, &m_selectedBox, &m_captionBox, &m_lineBox})
        box->opaqueOnly = 1;
}

cSkinOptionPage::~cSkinOptionPage() = default;

bool cSkinOptionPage::OnInitDialog()
{
    BindControl(*this, m_presets, kPresetListId, 0);
    BindControl(*this, m_system, IDC_SYS_COLOR_CHECK, 0);
    BindControl(*this, m_faceBox, kFaceId, Window::cColorBox::kDropDownButton);
    BindControl(*this, m_selectedBox, kSelectedId, Window::cColorBox::kDropDownButton);
    BindControl(*this, m_captionBox, kCaptionId, Window::cColorBox::kDropDownButton);
    BindControl(*this, m_lineBox, kLineId, Window::cColorBox::kDropDownButton);
    BindControl(*this, m_previewGroup, IDS_PREVIEW, 0);
    for (int32_t label = 0; label < 5; ++label)
        BindControl(*this, m_labels[label], kLabelIds[label], 0);
    cOptionPanel::OnInitDialog();

    // Takes the page's skin, otherwise the application's. The preview is given a clone, so preview
    // changes never reach the skin in use; with no skin at all, m_previewSkin stays empty.
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr && GetKWApp() != nullptr)
        skin = GetKWApp()->GetSkin();
    if (skin != nullptr)
        m_previewSkin.reset(skin->Clone());

    // If creation fails, the preview has no window, and ShowPreviewSkin then only hands it the
    // skin.
    if (m_preview.CreateModeless(kPreviewDialogId, this)) {
        if (m_previewSkin)
            m_preview.SetSkin(m_previewSkin.get());
        RECT group{};
        // The group box's screen rectangle is mapped into page coordinates as two points, its two
        // corners. Without a group box the rectangle stays zero and the preview lands at 20, 15.
        if (m_previewGroup.GetHandle() != nullptr) {
            ::GetWindowRect(m_previewGroup.GetHandle(), &group);
            ::MapWindowPoints(nullptr, GetHandle(), reinterpret_cast<POINT*>(&group), 2);
        }
        ::SetWindowPos(m_preview.GetHandle(), nullptr, group.left + 20, group.top + 15, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(m_preview.GetHandle(), SW_SHOWNA);
    }

    // The list reads its item pictures through this vector of raw pointers, while m_swatches owns
    // them. Taking get() before the move is sound because moving the unique_ptr does not move the
    // picture.
    m_presets.GetList().pictures = &m_presetPictures;
    for (int32_t index = 0; index < kSkinPresetCount; ++index) {
        auto swatch = std::make_unique<Painter::cPicture>();
        MakeSkinSwatch(*swatch, kSkinPresets[index]);
        m_presetPictures.push_back(swatch.get());
        m_swatches.push_back(std::move(swatch));
    }
    for (int32_t index = 0; index < kSkinPresetCount; ++index) {
        const char16_t* name = Window::LanguageText(kSkinPresets[index].nameId);
        // Each item's data value is its preset index; a missing name gives an empty entry.
        m_presets.InsertItem(index, name != nullptr ? name : u"", index);
    }
    const cAppSettings& settings = OptionSettings();
    // The selection is whatever FindSkinPreset returns for the four setting colours; OnCommand
    // later treats a negative selection as no preset.
    m_presets.SetCurSel(FindSkinPreset(settings.face, settings.caption, settings.selectedBack, settings.controlLine));

    m_faceBox.SetColor(settings.face);
    m_selectedBox.SetColor(settings.selectedBack);
    m_captionBox.SetColor(settings.caption);
    m_lineBox.SetColor(settings.controlLine);
    m_system.SetCheck(settings.useSysColor ? 1 : 0);
    return true;
}

void cSkinOptionPage::ShowPreviewSkin()
{
    m_preview.SetSkin(m_previewSkin.get());
    if (m_preview.GetHandle() != nullptr)
        ::RedrawWindow(m_preview.GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

void cSkinOptionPage::PreviewPageColors()
{
    cKWApp* app = GetKWApp();
    // Copies the page's four colours into base colours and re-derives the clone from them. Without
    // a clone or an application, only the redraw happens.
    if (m_previewSkin && app != nullptr) {
        Skin::cBaseColors base;
        base.face = m_face;
        base.caption = m_caption;
        base.selectedBack = m_selectedBack;
        base.controlLine = m_controlLine;
        m_previewSkin->ApplyBaseColors(*app, &base, GlyphId());
    }
    ShowPreviewSkin();
}

void cSkinOptionPage::ChoosePreset()
{
    const int32_t preset = m_presets.GetCurSel();
    // Guards the table index: a selection that is negative or past the preset count does nothing
    // at all.
    if (preset < 0 || preset >= kSkinPresetCount)
        return;
    // Choosing a preset turns the system colours off, as every explicit colour choice does.
    m_system.SetCheck(0);
    m_face = kSkinPresets[preset].face;
    m_caption = kSkinPresets[preset].caption;
    m_selectedBack = kSkinPresets[preset].selectedBack;
    m_controlLine = kSkinPresets[preset].controlLine;
    m_faceBox.SetColor(m_face);
    m_selectedBox.SetColor(m_selectedBack);
    m_captionBox.SetColor(m_caption);
    m_lineBox.SetColor(m_controlLine);
    PreviewPageColors();
    SetModified();
}

bool cSkinOptionPage::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    // A colour box reports a change with code kColorChanged; a change to any of the four boxes
    // clears the system check.
    if ((id == kFaceId || id == kSelectedId || id == kCaptionId || id == kLineId) && code == kColorChanged) {
        m_system.SetCheck(0);
        // The base colours are kept opaque, whatever colour the box was given.
        switch (id) {
        // For example, a box colour of 0x00336699 is stored as 0xff336699.
        case kFaceId: m_face = m_faceBox.GetColor() | 0xff000000u; break;
        case kSelectedId: m_selectedBack = m_selectedBox.GetColor() | 0xff000000u; break;
        case kCaptionId: m_caption = m_captionBox.GetColor() | 0xff000000u; break;
        default: m_controlLine = m_lineBox.GetColor() | 0xff000000u; break;
        }
        PreviewPageColors();
        SetModified();
        return true;
    }
    if (id == kPresetListId && code == Window::cComboBox::NotifyChosen) {
        ChoosePreset();
        return true;
    }
    if (id == IDC_SYS_COLOR_CHECK && code == BN_CLICKED) {
        // Turning system colours on re-derives the clone with null base colours. Turning them off
        // restores the selected preset's colours, or the page's own four colours when no preset is
        // selected.
        if (m_system.GetCheck() != 0) {
            if (cKWApp* app = GetKWApp(); app != nullptr && m_previewSkin)
                m_previewSkin->ApplyBaseColors(*app, nullptr, GlyphId());
            ShowPreviewSkin();
            SetModified();
        } else if (m_presets.GetCurSel() >= 0) {
            ChoosePreset();
        } else {
            // No preset matched when the page opened: the page's own four colours are shown again.
            PreviewPageColors();
            SetModified();
        }
        return true;
    }
    return cOptionPanel::OnCommand(id, code, sender);
}

bool cSkinOptionPage::Apply()
{
    cAppSettings& settings = OptionSettings();
    settings.useSysColor = m_system.GetCheck() != 0;
    settings.face = m_face;
    settings.selectedBack = m_selectedBack;
    settings.caption = m_caption;
    settings.controlLine = m_controlLine;
    ApplySkinOption();
    // The options dialog is the page's parent. It is invalidated and, when it is one of the
    // program's window objects, also redrawn.
    if (HWND dialog = ::GetParent(GetHandle())) {
        ::InvalidateRect(dialog, nullptr, TRUE);
        if (Window::cWindow* object = FromHandle(dialog))
            object->Redraw(true);
    }
    // The base Apply runs last, after the skin has already changed.
    return cOptionPanel::Apply();
}

void ApplySkinOption()
{
    cKWApp* app = GetKWApp();
    Skin::cSkin* skin = app != nullptr ? app->GetSkin() : nullptr;
    // Without an application or a skin, the settings are left untouched, their checker colours
    // included.
    if (skin == nullptr)
        return;
    cAppSettings& settings = OptionSettings();
    // System colours go through ApplyBaseColors with no base colours. Otherwise the four setting
    // colours are expanded into a full palette and applied.
    if (settings.useSysColor) {
        skin->ApplyBaseColors(*app, nullptr, GlyphId());
    } else {
        const Skin::cColorSet palette =
            DerivedPalette(settings.face, settings.caption, settings.selectedBack, settings.controlLine);
        skin->ApplySettings(&palette);
    }
    // The checkerboard colours in the settings are overwritten from the new skin on every call.
    settings.color1 = skin->Color(Skin::cColorSet::Checker1);
    settings.color2 = skin->Color(Skin::cColorSet::Checker2);
    if (cMainFrame* frame = GetMainFrame(); frame != nullptr && frame->GetHandle() != nullptr) {
        // The picture views paint from buffers of their own: those are drawn again in the new colours.
        frame->GetPreview().GetBeforeView().Redraw();
        frame->GetPreview().GetAfterView().Redraw();
        if (cCropPage* crop = frame->GetCropPage())
            crop->GetView().MarkDirty();
        frame->Redraw(true);
        frame->RecalcLayout();
    }
}
