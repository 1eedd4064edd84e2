/*
 * Binds the format options dialog to the shared option settings. This covers the JPEG quality
 * slider, the JPEG format and subsampling radios, the GIF colors and preferred-format combos, the
 * GIF and PNG radios and check boxes, and the transparent-color picker. OnInitDialog binds each
 * control to its id, lets the panel base set up, then fills the combos and sets every control from
 * the settings. OnCommand writes each change back into the settings as soon as it happens.
 * GetButton finds a button member from a control id through two id arrays, whose order matches
 * m_jpegButtons and m_gifPngButtons.
 */
#include "app/FormatOptionPage_win.h"

#include <windows.h>

#include "app/AppSettings.h"
#include "app/OptionPresets.h"
#include "app/PageHelpers_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/IdNamesIds.h"
#include "window/ComboListBox_win.h"
#include "window/Slider_win.h"

namespace {

constexpr int32_t kLevelId = 1489, kColorsId = 1486, kMatchColorId = 1456, kPreferredId = 1000;
constexpr int32_t kSubsampling411 = 1891;
// The notification code the match-color control sends when its color changes, as OnCommand tests
// it.
constexpr int32_t kColorChanged = 2;
// The JPEG quality a job starts with, which the level slider's reset button gives back.
constexpr int32_t kDefaultQuality = 95;
// The three subsampling radios need consecutive ids starting at kSubsampling411, both for
// CheckRadio's range and for the switch in OnCommand.
constexpr int32_t kJpegButtonIds[7] = {IDC_BASELINE, IDC_OPTIMIZE, IDC_PROGRESSIVE, kSubsampling411,
                                       kSubsampling411 + 1, kSubsampling411 + 2, IDC_CHECK_ALWAYS_CONFIRM_JPEG};
constexpr int32_t kGifPngButtonIds[8] = {IDC_RADIO_DEFAULT,        IDC_RADIO_OPTIMIZED,
                                         IDC_CHECK_DIFFUSION,      IDC_CHECK_TRANSPARENCY,
                                         IDC_CHECK_ALWAYS_CONFIRM_GIF, IDC_PNG_SCAN_PROGRESSIVE,
                                         IDC_PNG_SCAN_INTERLACED,  IDC_CHECK_ALWAYS_CONFIRM_PNG};

void CheckRadio(HWND page, int32_t first, int32_t last, int32_t checked)
{
    ::CheckRadioButton(page, first, last, checked);
}

// The data of the item shown current, or fallback without one.
int32_t CurrentData(Window::cComboBox& combo, int32_t fallback)
{
    const Window::cListBox::cItem* item = combo.GetList().GetItem(combo.GetCurSel());
    // With no current item the setting keeps its old value, because the caller passes it as the
    // fallback.
    return item != nullptr ? static_cast<int32_t>(item->userValue) : fallback;
}

}  // namespace

cFormatOptionPage::cFormatOptionPage()
{
    m_dialogId = IDD_OPTION_FORMAT;
}

cFormatOptionPage::~cFormatOptionPage() = default;

Window::cButton* cFormatOptionPage::GetButton(int32_t id)
{
    // Ids that are in neither array give null. Every caller here passes only ids listed in them.
    for (int32_t index = 0; index < 7; ++index) {
        if (kJpegButtonIds[index] == id)
            return &m_jpegButtons[index];
    }
    for (int32_t index = 0; index < 8; ++index) {
        if (kGifPngButtonIds[index] == id)
            return &m_gifPngButtons[index];
    }
    return nullptr;
}

bool cFormatOptionPage::OnInitDialog()
{
    BindControl(*this, m_level, kLevelId, Window::NumberEditSpin | Window::NumberEditSlider);
    for (int32_t index = 0; index < 7; ++index)
        BindControl(*this, m_jpegButtons[index], kJpegButtonIds[index], 0);
    BindControl(*this, m_colors, kColorsId, 0);
    for (int32_t index = 0; index < 8; ++index)
        BindControl(*this, m_gifPngButtons[index], kGifPngButtonIds[index], 0);
    BindControl(*this, m_matchColor, kMatchColorId, 0);
    BindControl(*this, m_preferred, kPreferredId, 0);
    cOptionPanel::OnInitDialog();

    const cAppSettings& settings = OptionSettings();
    HWND page = GetHandle();
    // The range is set before the value, so the stored quality is shown within 0 to 100.
    m_level.SetRange(0, 100);
    if (Window::cSlider* slider = m_level.GetSlider())
        slider->resetValue = kDefaultQuality;
    m_level.SetValue(settings.jpegQuality, false);
    // CheckRadioButton sends BM_SETCHECK to every control whose id lies in its range, check boxes of this page
    // included: the radios come first and every check box is set after them.
    CheckRadio(page, IDC_BASELINE, IDC_PROGRESSIVE, RadioForChoice(kJpegFormatRadios, 3, settings.jpegFormatOption));
    // RadioForChoice turns the stored choice into the id of the radio to check.
    CheckRadio(page, kSubsampling411, kSubsampling411 + 2, RadioForChoice(kSubsamplingRadios, 3, settings.jpegSubsampling));
    GetButton(IDC_CHECK_ALWAYS_CONFIRM_JPEG)->SetCheck(settings.jpegAlwaysConfirm ? 1 : 0);

    for (int32_t index = 0; index < kGifColorItemCount; ++index) {
        wchar_t digits[8];
        // Each item shows its color count in decimal and stores the same number as userValue,
        // which CurrentData reads back.
        wsprintfW(digits, L"%d", kGifColorItems[index]);
        m_colors.InsertItem(index, reinterpret_cast<const char16_t*>(digits), -1);
        if (Window::cListBox::cItem* item = m_colors.GetList().GetItem(index))
            item->userValue = static_cast<uint32_t>(kGifColorItems[index]);
    }
    m_colors.SetCurSel(kGifColorItemCount - 1);
    // When settings.gifColors matches no item, ItemForData falls back to the last item.
    m_colors.SetCurSel(ItemForData(kGifColorItems, kGifColorItemCount, settings.gifColors, kGifColorItemCount - 1));

    // The data values are copied into a plain int array so ItemForData can search them like the
    // color counts.
    int32_t formatData[kPreferredFormatItemCount];
    for (int32_t index = 0; index < kPreferredFormatItemCount; ++index) {
        formatData[index] = kPreferredFormatItems[index].data;
        m_preferred.InsertItem(index, kPreferredFormatItems[index].text, -1);
        if (Window::cListBox::cItem* item = m_preferred.GetList().GetItem(index))
            item->userValue = static_cast<uint32_t>(formatData[index]);
    }
    m_preferred.SetCurSel(kPreferredFormatItemCount - 1);
    m_preferred.SetCurSel(
        ItemForData(formatData, kPreferredFormatItemCount, settings.preferredFormat, kPreferredFormatItemCount - 1));

    GetButton(IDC_CHECK_DIFFUSION)->SetCheck(settings.gifDiffusion ? 1 : 0);
    GetButton(IDC_CHECK_TRANSPARENCY)->SetCheck(settings.gifTransparency ? 1 : 0);
    CheckRadio(page, IDC_RADIO_DEFAULT, IDC_RADIO_OPTIMIZED, RadioForChoice(kGifFormatRadios, 2, settings.gifFormatOption));
    GetButton(IDC_CHECK_ALWAYS_CONFIRM_GIF)->SetCheck(settings.gifAlwaysConfirm ? 1 : 0);
    // The PNG radio is chosen by offset rather than through a table: option 0 checks the
    // progressive radio and 1 the interlaced one, which relies on the two ids being consecutive.
    CheckRadio(page, IDC_PNG_SCAN_PROGRESSIVE, IDC_PNG_SCAN_INTERLACED,
               IDC_PNG_SCAN_PROGRESSIVE + settings.pngFormatOption);
    GetButton(IDC_CHECK_ALWAYS_CONFIRM_PNG)->SetCheck(settings.pngAlwaysConfirm ? 1 : 0);
    m_matchColor.SetColor(settings.gifTransparentColor);
    return false;
}

bool cFormatOptionPage::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    cAppSettings& settings = OptionSettings();
    auto checked = [this](int32_t button) { return GetButton(button)->GetCheck() != 0; };
    if (id == kLevelId) {
        // Only EN_CHANGE updates the quality; other codes from the slider are left unhandled.
        if (code != EN_CHANGE)
            return false;
        settings.jpegQuality = m_level.GetValue();
        return true;
    }
    if (id == kMatchColorId) {
        if (code != kColorChanged)
            return false;
        // The top byte is forced to 0xff, and the result is written back so the control shows
        // exactly the stored value.
        settings.gifTransparentColor = m_matchColor.GetColor() | 0xff000000u;
        m_matchColor.SetColor(settings.gifTransparentColor);
        return true;
    }
    // Any other non-zero notification code goes to the panel base unhandled here.
    if (code != 0)
        return cOptionPanel::OnCommand(id, code, sender);
    switch (id) {
    case IDC_BASELINE:
    case IDC_OPTIMIZE:
    case IDC_PROGRESSIVE:
        settings.jpegFormatOption = ChoiceForRadio(kJpegFormatRadios, 3, id);
        return true;
    case kSubsampling411:
    case kSubsampling411 + 1:
    case kSubsampling411 + 2:
        settings.jpegSubsampling = ChoiceForRadio(kSubsamplingRadios, 3, id);
        return true;
    case IDC_RADIO_DEFAULT:
    case IDC_RADIO_OPTIMIZED:
        settings.gifFormatOption = ChoiceForRadio(kGifFormatRadios, 2, id);
        return true;
    case IDC_PNG_SCAN_PROGRESSIVE:
    case IDC_PNG_SCAN_INTERLACED:
        settings.pngFormatOption = ChoiceForRadio(kPngFormatRadios, 2, id);
        return true;
    case IDC_CHECK_ALWAYS_CONFIRM_JPEG:
        settings.jpegAlwaysConfirm = checked(id);
        return true;
    case IDC_CHECK_ALWAYS_CONFIRM_GIF:
        settings.gifAlwaysConfirm = checked(id);
        return true;
    case IDC_CHECK_ALWAYS_CONFIRM_PNG:
        settings.pngAlwaysConfirm = checked(id);
        return true;
    case IDC_CHECK_DIFFUSION:
        settings.gifDiffusion = checked(id);
        return true;
    case IDC_CHECK_TRANSPARENCY:
        settings.gifTransparency = checked(id);
        // The match-color control is enabled only while transparency is on.
        Window::EnableControl(m_matchColor.GetHandle(), settings.gifTransparency);
        return true;
    case kColorsId:
        settings.gifColors = CurrentData(m_colors, settings.gifColors);
        return true;
    case kPreferredId:
        settings.preferredFormat = CurrentData(m_preferred, settings.preferredFormat);
        return true;
    default:
        return cOptionPanel::OnCommand(id, code, sender);
    }
}
