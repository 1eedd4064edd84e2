/*
 * Implements the options dialog's background page and the routine that passes the background
 * settings to the running program. The page works directly on the shared record from
 * OptionSettings: a preset, a checker colour, the cell size or the crop colour goes into the
 * record on each change and the page's preview is redrawn, while the crop opacity reaches the
 * record only in Apply. Apply then calls ApplyBackgroundOption, which copies the checker colours
 * into the skin and the cell size into both preview views and redraws the main window.
 * OnInitDialog binds the controls, runs the base initialisation, then fills them from the record.
 */
#include "app/BackgroundOptionPage_win.h"

#include <windows.h>

#include "app/AppSettings.h"
#include "app/CropPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OptionPresets.h"
#include "app/PageHelpers_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/IdNamesIds.h"
#include "skin/Skin_win.h"
#include "window/ComboListBox_win.h"
#include "window/RedrawTree_win.h"

namespace {

// Control ids on the page's dialog template.
constexpr int32_t kPresetListId = 1480, kColor1Id = 2324, kColor2Id = 1935, kPreviewId = 1745, kCropColorId = 1501,
                  kGridSizeId = 1642;
// The notify code the colour-box handlers in OnCommand act on.
constexpr int32_t kColorChanged = 2;
// These match the cAppSettings defaults for the crop colour and opacity, used by the page's
// default button.
constexpr uint32_t kDefaultCropColor = 0xff808080;
constexpr int32_t kDefaultCropOpacity = 200;

}  // namespace

cBackgroundOptionPage::cBackgroundOptionPage()
{
    m_dialogId = IDD_OPTION_BACKGROUND;
    // The checkerboard colours are the base of the skin's palette: an alpha there would pass into every
    // derived colour, so these two wells keep their colours opaque.
    m_color1.opaqueOnly = 1;
    m_color2.opaqueOnly = 1;
}

cBackgroundOptionPage::~cBackgroundOptionPage() = default;

bool cBackgroundOptionPage::OnInitDialog()
{
    BindControl(*this, m_gridSize, kGridSizeId, Window::NumberEditSpin | Window::NumberEditSlider);
    BindControl(*this, m_presets, kPresetListId, 0);
    BindControl(*this, m_color1, kColor1Id, 0);
    BindControl(*this, m_color2, kColor2Id, 0);
    BindControl(*this, m_preview, kPreviewId, 0);
    BindControl(*this, m_cropColor, kCropColorId, Window::cColorBox::kAlphaSlider);
    cOptionPanel::OnInitDialog();

    const cAppSettings& settings = OptionSettings();
    // The same 1..100 range that ExchangeSettings enforces when reading.
    m_gridSize.SetRange(1, 100);
    m_gridSize.SetValue(settings.gridSize, false);

    // The list draws from m_presetPictures, which holds raw pointers; m_swatches owns the
    // pictures, and both live as long as the page.
    m_presets.GetList().pictures = &m_presetPictures;
    for (int32_t index = 0; index < kBackgroundPresetCount; ++index) {
        auto swatch = std::make_unique<Painter::cPicture>();
        MakeCheckerSwatch(*swatch, kBackgroundPresets[index].color1, kBackgroundPresets[index].color2);
        // The pointer is taken before the move; moving a unique_ptr keeps the object at its
        // address, so it stays valid.
        m_presetPictures.push_back(swatch.get());
        m_swatches.push_back(std::move(swatch));
        // The item data is the index into kBackgroundPresets.
        m_presets.InsertItem(index, kBackgroundPresets[index].name, index);
    }
    m_presets.SetCurSel(FindBackgroundPreset(settings.color1, settings.color2));

    m_color1.SetColor(settings.color1);
    m_color2.SetColor(settings.color2);
    m_cropColor.SetColor(settings.cropColor);
    // The range 10..255 matches the clamp in Apply.
    m_cropOpacity.SetRange(10, 255);
    m_cropOpacity.SetValue(settings.cropOpacity, false);
    UpdatePreview();
    return true;
}

void cBackgroundOptionPage::UpdatePreview()
{
    const cAppSettings& settings = OptionSettings();
    m_preview.cellSize = settings.gridSize;
    m_preview.ownCheckerColours = true;
    m_preview.checkerColour1 = settings.color1;
    m_preview.checkerColour2 = settings.color2;
    m_preview.SetColor(0);
    // Before the preview's window exists only its fields are set.
    if (m_preview.GetHandle() != nullptr)
        ::InvalidateRect(m_preview.GetHandle(), nullptr, FALSE);
}

bool cBackgroundOptionPage::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    cAppSettings& settings = OptionSettings();
    if (id == kPresetListId && code == Window::cComboBox::NotifyChosen) {
        const int32_t preset = m_presets.GetCurSel();
        // An index outside the preset table changes nothing.
        if (preset >= 0 && preset < kBackgroundPresetCount) {
            settings.color1 = kBackgroundPresets[preset].color1;
            settings.color2 = kBackgroundPresets[preset].color2;
            m_color1.SetColor(settings.color1);
            m_color2.SetColor(settings.color2);
            UpdatePreview();
            SetModified();
        }
        return false;
    }
    if ((id == kColor1Id || id == kColor2Id) && code == kColorChanged) {
        // The checkerboard's colours are kept opaque, whatever colour the box was given.
        cQVColorBox& box = id == kColor1Id ? m_color1 : m_color2;
        (id == kColor1Id ? settings.color1 : settings.color2) = box.GetColor() | 0xff000000u;
        SetModified();
        UpdatePreview();
        return true;
    }
    if (id == kCropColorId && code == kColorChanged) {
        // The crop colour keeps its alpha, as its box was bound with the alpha slider.
        settings.cropColor = m_cropColor.GetColor();
        SetModified();
        UpdatePreview();
        return true;
    }
    if (id == kGridSizeId && code == EN_CHANGE) {
        settings.gridSize = m_gridSize.GetValue();
        SetModified();
        UpdatePreview();
        return true;
    }
    // The boxes are reset here; the record takes the opacity when Apply reads the box.
    if (id == IDC_CROP_DEFAULT && code == BN_CLICKED) {
        m_cropOpacity.SetValue(kDefaultCropOpacity, false);
        m_cropColor.SetColor(kDefaultCropColor);
        SetModified();
        return false;
    }
    return cOptionPanel::OnCommand(id, code, sender);
}

bool cBackgroundOptionPage::Apply()
{
    cAppSettings& settings = OptionSettings();
    settings.cropColor = m_cropColor.GetColor();
    int32_t opacity = m_cropOpacity.GetValue();
    // For example 5 becomes 10 and 300 becomes 255, so the value fits the uint8_t.
    opacity = opacity < 10 ? 10 : (opacity > 255 ? 255 : opacity);
    settings.cropOpacity = static_cast<uint8_t>(opacity);
    // The skin and views take the new values before the base Apply runs.
    ApplyBackgroundOption();
    return cOptionPanel::Apply();
}

void ApplyBackgroundOption()
{
    const cAppSettings& settings = OptionSettings();
    if (cKWApp* app = GetKWApp()) {
        if (Skin::cSkin* skin = app->GetSkin()) {
            skin->GetColors()[Skin::cColorSet::Checker1] = settings.color1;
            skin->GetColors()[Skin::cColorSet::Checker2] = settings.color2;
        }
    }
    cMainFrame* frame = GetMainFrame();
    // Without a main window only the skin is updated.
    if (frame == nullptr || frame->GetHandle() == nullptr)
        return;
    for (cPreviewView* view : {&frame->GetPreview().GetBeforeView(), &frame->GetPreview().GetAfterView()}) {
        // Both cell sides take the grid size, so cells are square.
        view->checkerCellWidth = view->checkerCellHeight = settings.gridSize;
        view->Redraw();
        // The cast calls the window's Redraw(true), which the view's own Redraw() would otherwise
        // hide by name.
        static_cast<Window::cWindow*>(view)->Redraw(true);
    }
    // The crop view paints its checkerboard from a buffer of its own too.
    if (cCropPage* crop = frame->GetCropPage())
        crop->GetView().MarkDirty();
    ::RedrawWindow(frame->GetHandle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    Window::RedrawTree(frame->GetHandle());
}
