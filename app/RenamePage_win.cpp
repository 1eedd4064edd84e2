/*
 * Creates the rename page's controls in code, fills the preset and slot boxes, and keeps the job's
 * rename fields in step with them in both directions. OnCommand writes control changes into the
 * job; RefreshFromSettings writes the job back into the controls. A preset is written into the job
 * by ApplyRenamePreset and then mirrored into the slot boxes. Every change ends in ShowExample,
 * which goes through the main window's preview names when there is a main window. Without a job,
 * commands and presets change nothing.
 */
#include "app/RenamePage_win.h"

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PageControls_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "window/ComboListBox_win.h"
#include "window/LanguageText.h"
#include "window/NumberEditBoxRules.h"

namespace {

// The boxes and the example without a text of their own, by number: the preset box, the five slot boxes, the
// serial start and digits, the date format, the example.
constexpr int32_t kPresetId = 41211, kFirstSlotId = 41212, kLastSlotId = 41216;
constexpr int32_t kStartId = 41219, kDigitsId = 41221, kDateId = 41222, kExampleId = 41223;
// The hint below the date format names the tokens; its text has the id of its own.
constexpr int32_t kDateHintId = IDS_DATE_FORMAT_;
// The serial start is bounded to 0..9999999 and the digit count to 1..8.
constexpr int32_t kSerialMaximum = 9999999, kDigitsMinimum = 1, kDigitsMaximum = 8;

// Adapts LanguageText to the text lookup that ApplyRenamePreset takes as an argument.
const char16_t* TextById(int32_t id)
{
    return Window::LanguageText(id);
}

}  // namespace

cRenamePage::cRenamePage() : m_presets(MakeRenamePresets()) {}

cRenamePage::~cRenamePage() = default;

bool cRenamePage::OnInitDialog()
{
    constexpr uint32_t kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // Win32 takes a child control's id in the HMENU parameter, hence this cast.
    const auto id = [](int32_t n) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(n)); };
    m_presetLabel = CreatePageStatic(*this, IDS_PRESET_, u"", SS_RIGHT);
    m_preset.Create(0, u"", kStyle | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 0, 0, this, id(kPresetId), nullptr);
    m_nameLabel = CreatePageStatic(*this, IDS_NAME_LIST, u"", 0);
    static const char16_t* const kNumbers[5] = {u"1.", u"2.", u"3.", u"4.", u"5."};
    for (int32_t n = 0; n < 5; ++n) {
        m_slotLabels[n] = CreatePageStatic(*this, -1, kNumbers[n], SS_RIGHT);
        m_slots[n].Create(0, u"", kStyle | WS_VSCROLL | CBS_DROPDOWN, 0, 0, 0, 0, this, id(kFirstSlotId + n), nullptr);
    }
    m_upperCase.CreateWithCaption(kStyle | BS_AUTOCHECKBOX, 0, 0, 0, 0, this, IDC_RENAME_UPPERCASE);
    m_serialLabel = CreatePageStatic(*this, IDS_SERIAL_NUMBER, u"", 0);
    m_startLabel = CreatePageStatic(*this, IDC_STATIC_RENAME_START, u"", SS_RIGHT);
    m_start.Create(kStyle, Window::NumberEditSpin, 0, 0, 0, 0, this, kStartId);
    m_sizeLabel = CreatePageStatic(*this, IDC_STATIC_RENAME_SIZE, u"", SS_RIGHT);
    m_digits.Create(kStyle, Window::NumberEditSpin, 0, 0, 0, 0, this, kDigitsId);
    m_dateLabel = CreatePageStatic(*this, IDS_DATE_FORMAT, u"", 0);
    m_date.Create(kStyle | ES_CENTER | ES_AUTOHSCROLL, 0, 0, 0, 0, 0, this, kDateId);
    m_dateHint = CreatePageStatic(*this, kDateHintId, u"", SS_CENTER, WS_EX_CLIENTEDGE);
    m_exampleLabel = CreatePageStatic(*this, IDS_EXAMPLE, u"", 0);
    m_example = CreatePageStatic(*this, kExampleId, u"", 0, WS_EX_CLIENTEDGE);
    cPage::OnInitDialog();

    // Presets 0 and 3 take their first slot text from the language table; a missing text becomes
    // empty.
    m_presets[0].texts[0].Assign(TextById(IDS_NEW) != nullptr ? TextById(IDS_NEW) : u"");
    m_presets[3].texts[0].Assign(TextById(IDS_TEXT) != nullptr ? TextById(IDS_TEXT) : u"");
    for (int32_t p = 0; p < kRenamePresetCount; ++p)
        m_preset.InsertItem(p, PageText(m_presets[p].nameTextId).GetText(), -1);
    for (Window::cComboBox& slot : m_slots) {
        for (int32_t item = 0; item < kSlotKindItems; ++item)
            slot.InsertItem(item, PageText(kSlotKindTable[item].textId).GetText(), -1);
        slot.SetCurSel(0);
    }
    m_preset.SetCurSel(kDefaultRenamePreset);
    // The default preset is written into the job here, but only if the job is already set, because
    // ApplyPreset returns early without one.
    ApplyPreset();
    m_start.SetRange(0, kSerialMaximum);
    m_digits.SetRange(kDigitsMinimum, kDigitsMaximum);
    m_date.SetTextQuiet(u"yyyymmdd");
    ShowExample();
    RecalcLayout();
    return false;
}

void cRenamePage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    // The whole layout follows from the client width, the settings' gap and the scroll bar width.
    const cRenamePageLayout layout = ComputeRenamePageLayout(client.right, CurrentSettings().gap, scrollBarWidth);
    PlaceChild(m_presetLabel, layout.presetLabel);
    PlaceIfMade(m_preset, layout.preset);
    PlaceChild(m_nameLabel, layout.nameLabel);
    for (int32_t n = 0; n < 5; ++n) {
        PlaceChild(m_slotLabels[n], layout.slotLabels[n]);
        PlaceIfMade(m_slots[n], layout.slots[n]);
    }
    PlaceChild(m_serialLabel, layout.serialLabel);
    PlaceChild(m_startLabel, layout.startLabel);
    PlaceIfMade(m_start, layout.start);
    PlaceChild(m_sizeLabel, layout.sizeLabel);
    PlaceIfMade(m_digits, layout.digits);
    PlaceChild(m_dateLabel, layout.dateLabel);
    PlaceIfMade(m_date, layout.date);
    PlaceChild(m_dateHint, layout.dateHint);
    PlaceChild(m_exampleLabel, layout.exampleLabel);
    PlaceChild(m_example, layout.example);
    PlaceIfMade(m_upperCase, layout.upperCase);
}

void cRenamePage::Retranslate()
{
    cPage::Retranslate();
    const auto retext = [](Window::cComboBox& box, int32_t item, int32_t textId) {
        if (Window::cListBox::cItem* entry = box.GetList().GetItem(item))
            entry->text = PageText(textId);
    };
    for (int32_t p = 0; p < kRenamePresetCount; ++p)
        retext(m_preset, p, m_presets[p].nameTextId);
    // Selecting the current item again takes the shown text from the item that was just renamed.
    m_preset.SetCurSel(m_preset.GetCurSel());
    for (Window::cComboBox& slot : m_slots) {
        for (int32_t item = 0; item < kSlotKindItems; ++item)
            retext(slot, item, kSlotKindTable[item].textId);
        // Slot boxes are only redrawn; their edit text, which may be free text, is left as it is.
        slot.Invalidate(false);
    }
}

void cRenamePage::ApplyPreset()
{
    const int32_t selected = m_preset.GetCurSel();
    // A negative or out-of-range selection leaves the job untouched.
    if (job == nullptr || selected < 0 || selected >= kRenamePresetCount)
        return;
    const cRenamePreset& preset = m_presets[size_t(selected)];
    ApplyRenamePreset(*job, preset, TextById);
    for (int32_t n = 0; n < cBatchSettings::kSlotCount; ++n) {
        m_slots[n].SetCurSel(SlotKindItem(preset.kinds[n]));
        // Only text slots carry their preset text into the box; the other kinds show their item.
        if (preset.kinds[n] == cBatchSettings::kSlotText)
            m_slots[n].SetTextQuiet(preset.texts[n].GetText());
    }
    ShowExample();
}

void cRenamePage::ShowExample()
{
    if (job == nullptr)
        return;
    // With a main window the example name is shown through UpdatePreviewNames; only without one is
    // it built and set here.
    if (cMainFrame* frame = GetMainFrame())
        frame->UpdatePreviewNames();
    else
        ShowExampleName(job->BuildOutputFileName());
}

void cRenamePage::ShowExampleName(const Container::cWideString& name)
{
    if (m_example != nullptr)
        ::SetWindowTextW(m_example, Container::ToWin32(name.GetText()));
}

void cRenamePage::RefreshFromSettings(bool reset)
{
    if (job == nullptr || GetHandle() == nullptr)
        return;
    for (int32_t n = 0; n < cBatchSettings::kSlotCount; ++n) {
        const int32_t kind = job->slotKinds[n];
        const int32_t item = SlotKindItem(kind);
        if (kind == cBatchSettings::kSlotText) {
            m_slots[n].SetTextQuiet(job->slotTexts[n].GetText());
        } else if (item >= 0) {
            m_slots[n].SetCurSel(item);
        } else {
            // A kind without an item names its text: the box shows that text with no item chosen.
            m_slots[n].SetCurSel(-1);
            m_slots[n].SetTextQuiet(job->slotTexts[n].GetText());
        }
    }
    m_start.SetValue(job->serialStart, false);
    m_digits.SetValue(job->serialDigits, false);
    m_upperCase.SetCheck(job->upperCaseName ? 1 : 0);
    m_date.SetTextQuiet(job->dateFormat.GetText());
    ShowExample();
    // With reset, the default preset is applied after the refresh and overwrites the job's slots.
    if (reset) {
        m_preset.SetCurSel(kDefaultRenamePreset);
        ApplyPreset();
    }
}

bool cRenamePage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    if (job == nullptr)
        return false;
    if (id >= kFirstSlotId && id <= kLastSlotId) {
        // The slot ids are consecutive, so 41214 gives slot 2.
        const int32_t n = id - kFirstSlotId;
        Window::cComboBox& box = m_slots[n];
        if (code == Window::cComboBox::NotifyChosen) {
            const int32_t item = box.GetCurSel();
            // A selection outside the table is swallowed without changing the job.
            if (item < 0 || item >= kSlotKindItems)
                return true;
            job->slotKinds[n] = kSlotKindTable[item].kind;
            // The slot stores the chosen item's shown text together with its kind.
            job->slotTexts[n] = box.GetList().GetItem(item)->text;
        } else if (code == Window::cComboBox::NotifyTextChanged) {
            // Typing into a slot turns it into free text holding the typed text.
            job->slotKinds[n] = cBatchSettings::kSlotText;
            box.GetText(job->slotTexts[n]);
        } else {
            return false;
        }
        ShowExample();
        return true;
    }
    switch (id) {
    case kPresetId:
        // Preset and check box react only to code 0; other notifications go unhandled.
        if (code != 0)
            return false;
        ApplyPreset();
        return true;
    case IDC_RENAME_UPPERCASE:
        if (code != 0)
            return false;
        job->upperCaseName = m_upperCase.GetCheck() != 0;
        break;
    case kStartId:
        if (code != EN_CHANGE)
            return false;
        job->serialStart = m_start.GetValue();
        break;
    case kDigitsId:
        if (code != EN_CHANGE)
            return false;
        job->serialDigits = m_digits.GetValue();
        break;
    case kDateId:
        if (code != EN_CHANGE)
            return false;
        m_date.GetText(job->dateFormat);
        break;
    default:
        return false;
    }
    // Any stored change refreshes the example name.
    ShowExample();
    return true;
}
