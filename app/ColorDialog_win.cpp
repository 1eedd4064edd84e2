/*
 * Runs the colour chooser, in which every control edits one ARGB value, m_colour, with alpha in
 * the top byte. Each handler computes a new m_colour from its control and brings the other views
 * into step. It then calls Changed, which rewrites only the boxes in its mask so that the box
 * being typed in keeps its text, updates the preview, and applies the colour while the Apply box
 * is checked. The m_busy flag is held while boxes are written by code, so their EN_CHANGE
 * notifications do not feed back into the colour. OnInitDialog binds the controls by id, lays them
 * out, fills the swatches and then shows the stored colour.
 */
#include "app/ColorDialog_win.h"

#include "app/ColorRules.h"
#include "app/SwatchPalettes.h"
#include "base/IdNamesIds.h"
#include "window/LanguageText.h"
#include "window/NumberEditBoxRules.h"

#include <vector>

namespace {

// The template's controls that carry no text of their own.
constexpr int32_t kTabId = 1724;
constexpr int32_t kFieldId = 1477;
constexpr int32_t kHueBarId = 1458;
constexpr int32_t kAlphaBarId = 1328;
constexpr int32_t kKindComboId = 1723;
constexpr int32_t kSwatchesId = 1722;
constexpr int32_t kSwatchBarId = 1725;
constexpr int32_t kColorPreviewId = 1456;
// These are indexed by NumberBox, so their order must stay red, green, blue, hue, saturation,
// brightness, opacity.
constexpr int32_t kNumberIds[cColorDialog::kNumberBoxCount] = {1478, 1462, 1459, 1468, 1479, 1460, 1457};
constexpr int32_t kHexId = 1649;
// The swatch list's style: icon view (1) with 0x40 and 0x80 (an item is chosen as it is pressed).
constexpr uint32_t kSwatchStyle = 0xc1;

// Colour channels and opacity run to 255, hue to 360, and saturation and brightness, shown as
// percentages, to 100.
constexpr int32_t kNumberMaximum[cColorDialog::kNumberBoxCount] = {255, 255, 255, 360, 100, 100, 255};

uint32_t AlphaOf(uint32_t colour)
{
    // For example, 0x80336699 gives an alpha of 0x80.
    return colour >> 24;
}

// The caption of a text id without its mnemonic, else the built-in text.
Container::cWideString PlainText(int32_t id, const char16_t* builtIn)
{
    Container::cWideString text;
    if (!Window::LanguageTextNoMnemonic(id, text))
        text.Assign(builtIn);
    return text;
}

// The window's rectangle in its parent's client coordinates.
cRect PlaceInParent(HWND window)
{
    // MapWindowPoints with a count of two converts both corners from screen coordinates to the
    // parent's client coordinates.
    RECT place{};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return ToRect(place);
}

void Place(Window::cWindow& window, const cRect& r)
{
    // Controls the template lacked have no window and are skipped.
    if (window.GetHandle() != nullptr)
        window.MoveWindow(r.left, r.top, r.right, r.bottom);
}

}  // namespace

cColorDialog::cColorDialog()
{
    m_dialogId = IDD_COLOR;
}

cColorDialog::~cColorDialog() = default;

// ---- The colour.

void cColorDialog::SetColor(uint32_t colour)
{
    SetColorHSV(colour, HSVOf(colour));
}

void cColorDialog::SetColorHSV(uint32_t colour, const Painter::cHSV& hsv)
{
    // Every call begins a new edit, so the start colour that the receiver may read on cancel moves
    // as well; before the window exists the colour is only stored, and OnInitDialog shows it
    // later.
    m_colour = m_startColour = colour;
    if (GetHandle() != nullptr)
        ShowColor(hsv);
}

void cColorDialog::ShowColor(const Painter::cHSV& hsv)
{
    m_preview.SetColor(m_colour);
    m_hueBar.SetHue(hsv.hue);
    m_field.SetHSV(hsv);
    m_alphaBar.SetAlpha(int32_t(AlphaOf(m_colour)));
    RefreshBoxes(kRefreshAll);
}

Painter::cHSV cColorDialog::GetPickedHSV() const
{
    const Painter::cHSV& field = m_field.GetHSV();
    return MakeHSV(m_hueBar.GetHue(), field.saturation, field.value);
}

void cColorDialog::Send(int32_t code)
{
    // If there is no receiver window, or its window is gone, nothing is sent.
    Window::cWindow* receiver = m_receiver != nullptr ? m_receiver : GetParentObject();
    if (receiver == nullptr || receiver->GetHandle() == nullptr)
        return;
    ::SendMessageW(receiver->GetHandle(), WM_COMMAND, MAKEWPARAM(IDD_COLOR, code), reinterpret_cast<LPARAM>(GetHandle()));
}

void cColorDialog::Apply()
{
    Send(kApply);
}

void cColorDialog::OnOK()
{
    // Apply runs before the dialog ends, so the receiver reads the colour while the dialog still
    // exists.
    Apply();
    cDialog::OnOK();
}

void cColorDialog::OnCancel()
{
    Send(kCancel);
    cDialog::OnCancel();
}

// ---- The boxes.

void cColorDialog::RefreshBoxes(uint32_t mask)
{
    if (GetHandle() == nullptr)
        return;
    // The old flag is restored at the end instead of cleared, because OnInitDialog calls this
    // while it holds m_busy itself.
    const bool wasBusy = m_busy;
    m_busy = true;
    const Painter::cHSV& field = m_field.GetHSV();
    // Values are in box order. For example, 0xff336699 gives red 51, green 102, blue 153 and
    // opacity 255; hue comes from the bar and saturation and brightness from the field, as
    // percentages.
    const int32_t values[kNumberBoxCount] = {int32_t(m_colour >> 16 & 0xff), int32_t(m_colour >> 8 & 0xff),
                                             int32_t(m_colour & 0xff), m_hueBar.GetHue(),
                                             PercentOfByte(field.saturation), PercentOfByte(field.value),
                                             int32_t(AlphaOf(m_colour))};
    const uint32_t group[kNumberBoxCount] = {kRefreshRgb, kRefreshRgb, kRefreshRgb, kRefreshHsb,
                                             kRefreshHsb, kRefreshHsb, kRefreshOpacity};
    for (int32_t box = 0; box < kNumberBoxCount; ++box)
        if ((mask & group[box]) != 0)
            m_numbers[box].SetValue(values[box], false);
    if ((mask & kRefreshHex) != 0)
        m_hexBox.SetTextQuiet(FormatHexColor(m_colour).GetText());
    m_busy = wasBusy;
}

void cColorDialog::Changed(uint32_t mask)
{
    RefreshBoxes(mask);
    m_preview.SetColor(m_colour);
    // While the Apply box is checked, every change is sent to the receiver as it happens.
    if (m_immediate.GetCheck() != 0)
        Apply();
}

void cColorDialog::TakeColorHSV()
{
    const Painter::cHSV hsv = HSVOf(m_colour);
    // The field merges its current HSV with the colour's by the field rule, while the hue bar
    // takes the colour's hue directly.
    m_field.SetHSV(TakeByFieldRule(m_field.GetHSV(), hsv));
    m_hueBar.SetHue(hsv.hue);
}

void cColorDialog::OnFieldPicked()
{
    const Painter::cHSV& field = m_field.GetHSV();
    // Hue comes from the bar and saturation and value from the field; the old alpha is kept.
    m_colour = ColorOfHSV(m_hueBar.GetHue(), field.saturation, field.value, AlphaOf(m_colour));
    Changed(kRefreshAll);
}

void cColorDialog::OnHueBarPicked()
{
    const Painter::cHSV hsv = HSVOf(m_colour);
    const int32_t hue = m_hueBar.GetHue();
    // Only the hue changes; saturation and value come from the current colour.
    m_colour = ColorOfHSV(hue, hsv.saturation, hsv.value, AlphaOf(m_colour));
    Painter::cHSV field = m_field.GetHSV();
    // Only MakeHSV's hue is used, which converts the bar's hue for the field; the field's own
    // saturation and value stay as they were picked.
    field.hue = MakeHSV(hue, 0, 0).hue;
    m_field.SetHSV(field);
    Changed(kRefreshAll);
}

void cColorDialog::OnAlphaBarPicked()
{
    // For example, alpha 128 on 0xff336699 gives 0x80336699.
    m_colour = (m_colour & 0x00ffffffu) | uint32_t(m_alphaBar.GetAlpha()) << 24;
    // Only the opacity box is rewritten; the RGB, HSB and hex boxes keep their text.
    Changed(kRefreshOpacity);
}

void cColorDialog::OnNumberBoxChanged(int32_t box)
{
    // Typed values are clamped to the box's maximum, so 300 in the red box counts as 255.
    const int32_t value = m_numbers[box].GetIntClamped(kNumberMaximum[box]);
    const uint32_t alpha = AlphaOf(m_colour);
    switch (box) {
    case kRed:
    case kGreen:
    case kBlue: {
        // Red is shifted 16, green 8 and blue 0. For example, green 200 on 0xff336699 gives
        // 0xff33c899.
        const int32_t shift = 16 - 8 * box;
        m_colour = (m_colour & ~(0xffu << shift)) | uint32_t(value) << shift;
        TakeColorHSV();
        // The RGB boxes are left out of the mask, so the one being typed in is not rewritten
        // beneath the user.
        Changed(kRefreshHsb | kRefreshOpacity | kRefreshHex);
        return;
    }
    case kHue: {
        const Painter::cHSV hsv = HSVOf(m_colour);
        // The typed hue is combined with the current colour's saturation and value and turned back
        // into RGB with the old alpha.
        const Painter::cHSV changed = MakeHSV(value, hsv.saturation, hsv.value);
        m_colour = changed.ToRGB(uint8_t(alpha));
        m_field.SetHSV(TakeByFieldRule(m_field.GetHSV(), changed));
        m_hueBar.SetHue(value);
        Changed(kRefreshRgb | kRefreshOpacity | kRefreshHex);
        return;
    }
    case kSaturation:
    case kBrightness: {
        Painter::cHSV hsv = HSVOf(m_colour);
        if (box == kSaturation)
            hsv.saturation = uint8_t(ByteOfPercent(value));
        else
            hsv.value = uint8_t(ByteOfPercent(value));
        m_colour = hsv.ToRGB(uint8_t(alpha));
        m_field.SetHSV(TakeByFieldRule(m_field.GetHSV(), hsv));
        // The hue bar is left unchanged because the hue has not changed.
        Changed(kRefreshRgb | kRefreshOpacity | kRefreshHex);
        return;
    }
    default:
        // In the opacity box, the value becomes the top byte; a mask of 0 rewrites no box, so
        // Changed only updates the preview and applies.
        m_colour = (m_colour & 0x00ffffffu) | uint32_t(value) << 24;
        m_alphaBar.SetAlpha(value);
        Changed(0);
        return;
    }
}

void cColorDialog::OnHexBoxChanged()
{
    Container::cWideString text;
    m_hexBox.GetText(text);
    uint32_t rgb = 0;
    // Text that does not parse is ignored, so a half-typed code leaves the colour as it was.
    if (!ParseHexColor(text.GetText(), rgb))
        return;
    // The hex code replaces only red, green and blue; alpha is kept.
    m_colour = (m_colour & 0xff000000u) | rgb;
    TakeColorHSV();
    Changed(kRefreshRgb | kRefreshHsb | kRefreshOpacity);
}

void cColorDialog::OnSwatchChosen()
{
    const Window::cListBox::cItem* swatch = m_swatches.GetItem(m_swatches.GetCurrent());
    if (swatch == nullptr)
        return;
    // The swatch's RGB, stored in the item's userValue, replaces the colour's; alpha is kept.
    m_colour = (m_colour & 0xff000000u) | (swatch->userValue & 0x00ffffffu);
    TakeColorHSV();
    Changed(kRefreshAll);
}

// ---- Messages.

bool cColorDialog::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Code 0 covers button clicks and the commands of the dialog's own picker controls.
    if (code == 0) {
        switch (id) {
        case kFieldId:
            OnFieldPicked();
            return true;
        case kHueBarId:
            OnHueBarPicked();
            return true;
        case kAlphaBarId:
            OnAlphaBarPicked();
            return true;
        case kSwatchesId:
            OnSwatchChosen();
            return true;
        case kKindComboId:
            FillSwatches(m_kindCombo.GetCurSel());
            return true;
        case IDC_APPLY:
            Apply();
            return true;
        default:
            break;
        }
    }
    // Apart from the code-0 commands above, only edit changes are handled.
    if (code != EN_CHANGE)
        return false;
    if (id == kHexId) {
        // If busy, the change was caused by RefreshBoxes writing the box; handling it would
        // recompute the colour from rounded box values.
        if (!m_busy)
            OnHexBoxChanged();
        return true;
    }
    // The index of the matching id is the box's NumberBox value.
    for (int32_t box = 0; box < kNumberBoxCount; ++box) {
        if (id == kNumberIds[box]) {
            if (!m_busy)
                OnNumberBoxChanged(box);
            return true;
        }
    }
    return false;
}

bool cColorDialog::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header == nullptr || header->code != 0)
        return false;
    if (header->hwndFrom == m_tab.GetHandle() && m_tab.GetHandle() != nullptr) {
        ShowTab(m_tab.GetCurrentTab());
    } else if (header->hwndFrom == m_swatches.GetHandle() && m_swatches.GetHandle() != nullptr) {
        OnSwatchChosen();
    } else {
        return false;
    }
    *result = 0;
    return true;
}

void cColorDialog::ShowTab(int32_t tab)
{
    // Tab 1 is the palette and any other tab is the colour view; the alpha bar, preview and boxes
    // are on neither list, so they stay visible on both.
    const bool colour = tab != 1;
    for (Window::cWindow* part : {static_cast<Window::cWindow*>(&m_field), static_cast<Window::cWindow*>(&m_hueBar)})
        if (part->GetHandle() != nullptr)
            ::ShowWindow(part->GetHandle(), colour ? SW_SHOW : SW_HIDE);
    for (Window::cWindow* part : {static_cast<Window::cWindow*>(&m_kindCombo),
                                  static_cast<Window::cWindow*>(&m_swatches),
                                  static_cast<Window::cWindow*>(&m_swatchBar)})
        if (part->GetHandle() != nullptr)
            ::ShowWindow(part->GetHandle(), colour ? SW_HIDE : SW_SHOW);
}

void cColorDialog::FillSwatches(int32_t kind)
{
    std::vector<uint32_t> colours;
    BuildPalette(colours, kind);
    // The old swatches are removed; each new one is an empty-text item that carries its colour in
    // userValue.
    m_swatches.DeleteAllItems();
    for (uint32_t colour : colours)
        m_swatches.AddItem(u"")->userValue = colour;
    // The document size is updated after filling, so the scroll range covers the new number of
    // swatches.
    m_swatches.UpdateDocumentSize();
    if (m_swatches.GetHandle() != nullptr)
        m_swatches.Invalidate(false);
}

void cColorDialog::Retranslate()
{
    cDialog::Retranslate();
    const Container::cWideString colour = PlainText(IDS_COLOR, u"Color");
    const Container::cWideString palette = PlainText(IDS_PALETTE, u"Palette");
    // A tab that does not exist, for example before the window is created, is skipped.
    if (Window::cTabWindow::cItem* tab = m_tab.GetTab(0))
        tab->text = colour;
    if (Window::cTabWindow::cItem* tab = m_tab.GetTab(1))
        tab->text = palette;
    if (m_tab.GetHandle() != nullptr)
        m_tab.Invalidate(false);
}

// ---- Creation.

bool cColorDialog::OnInitDialog()
{
    // m_busy is held throughout setup, so boxes that change while being bound and filled do not
    // alter the colour.
    m_busy = true;
    HWND window = GetHandle();
    const auto bind = [window](Window::cWindow& object, int32_t id, uint32_t style) {
        if (HWND control = ::GetDlgItem(window, id))
            object.Subclass(control, style);
    };
    bind(m_tab, kTabId, 0);
    bind(m_field, kFieldId, 0);
    bind(m_hueBar, kHueBarId, 0);
    bind(m_alphaBar, kAlphaBarId, 0);
    bind(m_swatches, kSwatchesId, 128);
    bind(m_swatchBar, kSwatchBarId, 0);
    bind(m_kindCombo, kKindComboId, 0);
    bind(m_preview, kColorPreviewId, 0);
    for (int32_t box = 0; box < kNumberBoxCount; ++box)
        bind(m_numbers[box], kNumberIds[box], Window::NumberEditSpin);
    bind(m_hexBox, kHexId, 0);
    bind(m_immediate, IDC_IMMEDIATE, 0);
    // The base initialisation runs only after every control is bound to its template window.
    cDialog::OnInitDialog();

    if (m_swatches.GetHandle() != nullptr && m_swatchBar.GetHandle() != nullptr)
        m_swatches.SetScrollBars(nullptr, &m_swatchBar);
    for (int32_t box = 0; box < kNumberBoxCount; ++box) {
        m_numbers[box].SetRange(0, kNumberMaximum[box]);
        // Each box shows 0 until SetColor near the end fills in the real values.
        m_numbers[box].SetValue(0, false);
    }

    m_tab.InsertTab(0, PlainText(IDS_COLOR, u"Color").GetText());
    m_tab.InsertTab(1, PlainText(IDS_PALETTE, u"Palette").GetText());
    m_tab.SelectTab(0);
    ShowTab(0);

    m_field.SetHSV(HSVOf(m_colour));
    m_immediate.SetCheck(1);
    // Layout runs before the swatches are filled, so the swatch item sizes are already set when
    // FillSwatches updates the document size.
    LayOut();

    static const struct {
        int32_t id;
        const char16_t* builtIn;
    } kKinds[kPaletteKindCount] = {{IDS_PALETTE_QUORVANE, u"Quorvane"},
                                   {IDS_PALETTE_RGB, u"RGB"},
                                   {IDS_PALETTE_HSB, u"HSB"},
                                   {IDS_PALETTE_WEB_SAFE, u"Web Safe"}};
    for (const auto& kind : kKinds)
        m_kindCombo.AddString(PlainText(kind.id, kind.builtIn).GetText());
    m_kindCombo.SetCurSel(kPaletteQuorvane);
    FillSwatches(kPaletteQuorvane);

    // This shows any colour stored before the window existed and resets the start colour to it.
    SetColor(m_colour);
    m_busy = false;
    // A modeless dialog is created hidden: taking the focus would pull it away from the main window.
    return IsModal();
}

void cColorDialog::LayOut()
{
    if (m_tab.GetHandle() == nullptr)
        return;
    const cRect tab = PlaceInParent(m_tab.GetHandle());
    // The tab's rectangle is inset by 4 on each side and then reduced to its display area, where
    // the views are placed.
    const cRect display = m_tab.AdjustRect(false, tab.left + 4, tab.top + 4, tab.right - 4, tab.bottom - 4);
    const auto width = [](Window::cWindow& w) {
        return w.GetHandle() != nullptr ? PlaceInParent(w.GetHandle()).GetWidth() : 0;
    };
    const auto height = [](Window::cWindow& w) {
        return w.GetHandle() != nullptr ? PlaceInParent(w.GetHandle()).GetHeight() : 0;
    };
    const cColorDialogLayout layout = ComputeColorDialogLayout(display, width(m_hueBar), height(m_alphaBar),
                                                               height(m_kindCombo), ::GetSystemMetrics(SM_CXVSCROLL));
    Place(m_field, layout.field);
    Place(m_hueBar, layout.hueBar);
    Place(m_alphaBar, layout.alphaBar);
    Place(m_kindCombo, layout.combo);
    Place(m_swatches, layout.swatches);
    Place(m_swatchBar, layout.scrollBar);

    // Swatches 16 a row, then the list's frame around the same client area.
    HWND list = m_swatches.GetHandle();
    if (list == nullptr)
        return;
    // The style bits are added before the client area is measured, since the sizes below depend on
    // that width.
    const uint32_t style = uint32_t(::GetWindowLongPtrW(list, GWL_STYLE)) | kSwatchStyle;
    ::SetWindowLongPtrW(list, GWL_STYLE, LONG_PTR(LONG(style)));
    RECT client{};
    ::GetClientRect(list, &client);
    const int32_t c = SwatchSize(client.right);
    m_swatches.SetItemSizes(c - 1, c - 1, c - 1, c - 1, c, c);
    m_swatches.UpdateDocumentSize();
    ::MapWindowPoints(list, GetHandle(), reinterpret_cast<POINT*>(&client), 2);
    ::AdjustWindowRectEx(&client, style, FALSE, DWORD(::GetWindowLongPtrW(list, GWL_EXSTYLE)));
    m_swatches.MoveWindow(client.left, client.top, client.right, client.bottom);
}
