/*
 * Builds the output page's controls, shows a batch job's output settings in them and writes the
 * user's changes back into that job. OnInitDialog creates every control, fills the format box and
 * then reads the job through RefreshFromSettings. After that, OnCommand copies each edit, radio,
 * checkbox and format change into the job, while the format rules themselves live in OutputRules.
 * The job pointer, set on the page from outside, is the shared state: both refresh and commands
 * return without it, and the quality is also copied into the application's settings.
 */
#include "app/OutputPage_win.h"

#include <shlobj.h>

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputRules.h"
#include "app/PageControls_win.h"
#include "app/PageHelpers_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "window/ComboListBox_win.h"
#include "window/FolderBrowser_win.h"
#include "window/NumberEditBoxRules.h"
#include "window/Slider_win.h"

namespace {

// The boxes without a text of their own, by number.
constexpr int32_t kSubFolderId = 41229, kPathId = 41231, kFormatId = 41234, kQualityId = 41236;
// The value the slider resets to and the value the page shows before a job's quality is read.
constexpr int32_t kDefaultQuality = 95;

void UpdatePreviewNames()
{
    if (cMainFrame* frame = GetMainFrame())
        frame->UpdatePreviewNames();
}

}  // namespace

cOutputPage::cOutputPage() = default;

cOutputPage::~cOutputPage() = default;

bool cOutputPage::OnInitDialog()
{
    constexpr uint32_t kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    m_outputLabel = CreatePageStatic(*this, IDS_OUTPUT, u"", 0);
    if (m_outputLabel != nullptr)
        ::ShowWindow(m_outputLabel, SW_HIDE);
    m_formatOptionsLabel = CreatePageStatic(*this, IDS_FORMAT_OPTIONS, u"", 0);
    // The three radios one after the other, and the first control after them starting a group of its own: the
    // arrow keys move among the radios only.
    m_same.CreateWithCaption(kStyle | WS_GROUP | BS_AUTORADIOBUTTON, 0, 0, 0, 0, this, IDC_OUTPUT_RADIO_SAME);
    m_new.CreateWithCaption(kStyle | BS_AUTORADIOBUTTON, 0, 0, 0, 0, this, IDC_OUTPUT_RADIO_NEW);
    m_path.CreateWithCaption(kStyle | BS_AUTORADIOBUTTON, 0, 0, 0, 0, this, IDC_OUTPUT_RADIO_PATH);
    m_subFolder.Create(kStyle | WS_GROUP | ES_AUTOHSCROLL, 0, 0, 0, 0, 0, this, kSubFolderId);
    m_fixedFolder.Create(kStyle | ES_AUTOHSCROLL, 0, 0, 0, 0, 0, this, kPathId);
    m_choose.CreateWithCaption(kStyle | WS_GROUP, 0, 0, 0, 0, this, IDC_OUTPUT_CHOOSE);
    m_formatLabel = CreatePageStatic(*this, IDC_STATIC_FORMAT, u"", SS_RIGHT);
    // The control id travels in the HMENU argument, as Win32 does for child windows.
    m_format.Create(0, u"", kStyle | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 0, 0, this,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFormatId)), nullptr);
    m_qualityLabel = CreatePageStatic(*this, IDC_STATIC_FORMAT_QUALITY, u"", SS_RIGHT);
    m_quality.Create(kStyle, Window::NumberEditSpin | Window::NumberEditSlider, 0, 0, 0, 0, this, kQualityId);
    m_upperCase.CreateWithCaption(kStyle | BS_AUTOCHECKBOX, 0, 0, 0, 0, this, IDC_FORMAT_UPPERCASE);
    m_removeExif.CreateWithCaption(kStyle | BS_AUTOCHECKBOX, 0, 0, 0, 0, this, IDC_REMOVE_EXIF);
    cPage::OnInitDialog();

    // Positions must match OutputRules' item numbers: item 0 is the language text for keeping the
    // format, and items 1 to 6 are the extensions OutputFormatText gives.
    m_format.InsertItem(0, PageText(IDS_FILE_FORMAT_ORIGINAL).GetText(), -1);
    for (int32_t item = 1; item < kOutputFormatItems; ++item)
        m_format.InsertItem(item, OutputFormatText(item), -1);
    m_format.SetCurSel(0);
    m_quality.SetRange(0, 100);
    if (Window::cSlider* slider = m_quality.GetSlider())
        slider->resetValue = kDefaultQuality;
    m_quality.SetValue(kDefaultQuality, false);
    FormatChosen();
    RefreshFromSettings(false);
    RecalcLayout();
    return false;
}

void cOutputPage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    // Only the client width and the gap shape the layout; the rows sit at fixed offsets from the
    // top.
    const cOutputPageLayout layout = ComputeOutputPageLayout(client.right, CurrentSettings().gap);
    PlaceIfMade(m_same, layout.sameFolder);
    PlaceIfMade(m_new, layout.subFolder);
    PlaceIfMade(m_path, layout.path);
    PlaceChild(m_formatOptionsLabel, layout.formatOptions);
    PlaceChild(m_formatLabel, layout.formatLabel);
    PlaceIfMade(m_format, layout.format);
    PlaceChild(m_qualityLabel, layout.qualityLabel);
    m_quality.SetRect(layout.quality);
    PlaceIfMade(m_upperCase, layout.upperCase);
    PlaceIfMade(m_removeExif, layout.removeExif);
    PlaceIfMade(m_subFolder, layout.subFolderEdit);
    PlaceIfMade(m_fixedFolder, layout.pathEdit);
    PlaceIfMade(m_choose, layout.choose);
}

void cOutputPage::Retranslate()
{
    cPage::Retranslate();
    // Only item 0 is a language text, and the extensions stay as they are. The current item is
    // selected again so that the box picks up the new text.
    if (Window::cListBox::cItem* original = m_format.GetList().GetItem(0)) {
        original->text = PageText(IDS_FILE_FORMAT_ORIGINAL);
        m_format.SetCurSel(m_format.GetCurSel());
    }
}

void cOutputPage::RefreshFromSettings(bool)
{
    // Before a job is assigned or the window exists there is nothing to show.
    if (job == nullptr || GetHandle() == nullptr)
        return;
    // Each control gets its state once: a control that stays enabled keeps the focus, and one that is disabled
    // hands it on.
    const int32_t mode = job->folderMode;
    // Exactly one radio is checked when the mode is one of the three; any other mode leaves all
    // three unchecked.
    m_same.SetCheck(mode == cBatchSettings::kFolderSource ? 1 : 0);
    m_new.SetCheck(mode == cBatchSettings::kFolderSubFolder ? 1 : 0);
    m_path.SetCheck(mode == cBatchSettings::kFolderFixed ? 1 : 0);
    EnableFolderControls(mode);
    m_subFolder.SetTextQuiet(job->subFolder.GetText());
    m_fixedFolder.SetTextQuiet(job->fixedFolder.GetText());

    // E.g. a job whose new extension is "JPG" selects item 2 with the quality enabled, while
    // "jpeg" keeps the current selection and disables the quality.
    const cOutputFormatMatch match = MatchOutputFormat(*job);
    if (match.item >= 0)
        m_format.SetCurSel(match.item);
    EnableControl(m_quality, match.qualityEnabled);

    m_quality.SetValue(job->jpegQuality, false);
    m_upperCase.SetCheck(job->upperCaseExtension ? 1 : 0);
    m_removeExif.SetCheck(job->removeExif ? 1 : 0);
}

void cOutputPage::EnableFolderControls(int32_t mode)
{
    // E.g. the sub-folder mode enables only the sub-folder box, and the source mode disables all
    // three.
    EnableControl(m_subFolder, mode == cBatchSettings::kFolderSubFolder);
    EnableControl(m_fixedFolder, mode == cBatchSettings::kFolderFixed);
    EnableControl(m_choose, mode == cBatchSettings::kFolderFixed);
}

void cOutputPage::FormatChosen()
{
    const int32_t item = m_format.GetCurSel();
    // With nothing selected (-1) or no job, the job and the quality box stay untouched.
    if (job == nullptr || item < 0)
        return;
    Container::cWideString text;
    m_format.GetText(text);
    // The shown text, not the item number alone, becomes the new extension.
    EnableControl(m_quality, ChooseOutputFormat(*job, item, text.GetText()));
    UpdatePreviewNames();
}

void cOutputPage::BrowseFolder()
{
    Container::cWideString path;
    cMainFrame* frame = GetMainFrame();
    // The main frame owns the browser; a cancelled browse leaves both the job and the box
    // unchanged.
    if (!Window::cFolderBrowser::Browse(frame, u"", BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_RETURNONLYFSDIRS, path))
        return;
    if (job != nullptr)
        job->fixedFolder = path;
    m_fixedFolder.SetTextQuiet(path.GetText());
}

bool cOutputPage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    if (job == nullptr)
        return false;
    // The edits and the quality box report through EN_CHANGE; their other notifications are not
    // handled.
    if (id == kSubFolderId || id == kPathId || id == kQualityId) {
        if (code != EN_CHANGE)
            return false;
        if (id == kSubFolderId) {
            m_subFolder.GetText(job->subFolder);
        } else if (id == kPathId) {
            m_fixedFolder.GetText(job->fixedFolder);
        } else {
            job->jpegQuality = m_quality.GetValue();
            if (cKWApp* app = GetKWApp(); app != nullptr && app->GetSettings() != nullptr)
                app->GetSettings()->jpegQuality = job->jpegQuality;
        }
        return true;
    }
    if (code != 0)
        return false;
    switch (id) {
    case IDC_OUTPUT_RADIO_SAME:
        job->folderMode = cBatchSettings::kFolderSource;
        EnableFolderControls(job->folderMode);
        return true;
    case IDC_OUTPUT_RADIO_NEW:
        job->folderMode = cBatchSettings::kFolderSubFolder;
        EnableFolderControls(job->folderMode);
        // Focus goes to the sub-folder box, and its current text becomes the job's sub-folder at
        // once, since no EN_CHANGE comes until the box is edited.
        if (m_subFolder.GetHandle() != nullptr)
            ::SetFocus(m_subFolder.GetHandle());
        m_subFolder.GetText(job->subFolder);
        return true;
    case IDC_OUTPUT_RADIO_PATH:
        job->folderMode = cBatchSettings::kFolderFixed;
        EnableFolderControls(job->folderMode);
        // Focus goes to the Choose button; the fixed folder is taken from its box only when the
        // box changes or a folder is browsed.
        if (m_choose.GetHandle() != nullptr)
            ::SetFocus(m_choose.GetHandle());
        return true;
    case IDC_OUTPUT_CHOOSE:
        BrowseFolder();
        return true;
    case kFormatId:
        FormatChosen();
        return true;
    case IDC_FORMAT_UPPERCASE:
        // BS_AUTOCHECKBOX has already toggled the box when the click arrives, so its state is
        // read, not flipped.
        job->upperCaseExtension = m_upperCase.GetCheck() != 0;
        UpdatePreviewNames();
        return true;
    case IDC_REMOVE_EXIF:
        job->removeExif = m_removeExif.GetCheck() != 0;
        return true;
    default:
        return false;
    }
}
