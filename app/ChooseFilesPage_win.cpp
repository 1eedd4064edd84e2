/*
 * Holds the Add dialog helpers and the first wizard page, which creates the input list and keeps
 * the job's preview source in step with it. The Add button runs ChoosePicturesToAdd, which runs
 * ChooseFilesToOpen; the chosen paths go into the list, whose last row is then selected and made
 * the preview source. The list's activation, current-row and selection notifications also pass
 * through MakePreviewSource, which writes the job's previewSource and exampleIndex and tells the
 * main window. The list calls its orderChanged hook after each sort, addition and removal, and
 * that hook runs FollowSourceRow so the example index tracks the source's row.
 */
#include "app/ChooseFilesPage_win.h"

#include "app/AreaHelpers_win.h"
#include "app/FileListRules.h"
#include "app/FilePageLayouts.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "skin/Skin_win.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"

namespace {

// Kept in the same order as m_viewButtons; OnInitDialog attaches each one that exists and then
// hides it.
constexpr int32_t kViewButtonIds[4] = {ID_BROWSE_VIEW_THUMBNAIL, ID_BROWSE_VIEW_ICON, ID_BROWSE_VIEW_SMALL_ICON,
                                       ID_BROWSE_VIEW_LIST};
// A multi-select Explorer dialog returns either one full path or a folder followed by
// null-separated names, which is why ParseChosenFiles is given the whole buffer and its length.
constexpr uint32_t kAddFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER |
                               OFN_LONGNAMES | OFN_ENABLESIZING;

// A missing language text becomes an empty string, so the file dialog always gets a string for its
// extension and filter.
const char16_t* LanguageTextOrEmpty(int32_t id)
{
    const char16_t* text = Window::LanguageText(id);
    return text != nullptr ? text : u"";
}

}  // namespace

bool ChooseFilesToOpen(Window::cWindow* owner, const char16_t* defaultExtension, const char16_t* filter,
                       uint32_t flags, Container::cStringList& paths)
{
    Window::cFileDialog dialog(true, u"", defaultExtension, nullptr, flags, filter);
    // On cancel it returns false and leaves paths exactly as the caller passed them.
    if (dialog.DoModal(owner) != IDOK)
        return false;
    ParseChosenFiles(Container::FromWin32(dialog.GetBuffer()), dialog.GetBufferChars(), paths);
    return true;
}

bool ChoosePicturesToAdd(Container::cStringList& paths)
{
    return ChooseFilesToOpen(GetMainFrame(), LanguageTextOrEmpty(IDS_DOCUMENT_EXTENT), LanguageTextOrEmpty(IDS_FILE_OPEN_FILTER),
                             kAddFlags, paths);
}

cChooseFilesPage::cChooseFilesPage()
{
    m_dialogId = kDialogId;
    // The hook is set before the list window exists, so every sort, addition or removal the list
    // ever makes reaches FollowSourceRow.
    m_fileList.orderChanged = [this] { FollowSourceRow(); };
}

cChooseFilesPage::~cChooseFilesPage() = default;

bool cChooseFilesPage::OnInitDialog()
{
    HWND window = GetHandle();
    for (int32_t i = 0; i < 4; ++i)
        if (HWND button = ::GetDlgItem(window, kViewButtonIds[i]))
            m_viewButtons[i].Subclass(button, 0);
    if (HWND add = ::GetDlgItem(window, IDC_FILE_ADD))
        m_add.Subclass(add, 0);
    if (HWND remove = ::GetDlgItem(window, IDC_FILE_REMOVE))
        m_remove.Subclass(remove, 0);
    // The list is created with zero size; RecalcLayout at the end of OnInitDialog gives it its
    // place.
    m_fileList.Create(WS_EX_STATICEDGE, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | cBatchListView::kListStyle, 0, 0,
                      0, 0, this, reinterpret_cast<HMENU>(INT_PTR(cBatchListView::kControlId)), nullptr);
    cPage::OnInitDialog();
    for (Window::cButton& button : m_viewButtons)
        if (button.GetHandle() != nullptr)
            button.Hide();
    // If the list could not be created, the font, factory and sizes are skipped, and
    // RecalcLayout's PlaceIfMade then leaves the list alone.
    if (m_fileList.GetHandle() != nullptr) {
        if (GetSkin() != nullptr)
            m_fileList.SetFont(GetSkin()->GetListFont(), false);
        // The factory is the page's own member, and the list keeps only a pointer to it.
        m_fileList.SetFactory(&m_factory);
        m_fileList.thumbnailWidth = 160;
        m_fileList.thumbnailHeight = 160;
        m_fileList.SetImageSize(128, 128);
    }
    RecalcLayout();
    return true;
}

bool cChooseFilesPage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Only the button-click code, 0, is handled here; any other code goes back to the caller.
    if (code != 0)
        return false;
    if (id == IDC_FILE_ADD) {
        AddFiles();
        return true;
    }
    if (id == IDC_FILE_REMOVE) {
        m_fileList.RemoveSelected();
        // With no file left there is nothing to preview: the last removed file is no longer shown.
        if (m_fileList.GetItemCount() == 0)
            MakePreviewSource(u"", 0);
        return true;
    }
    return false;
}

bool cChooseFilesPage::OnNotify(NMHDR* header, LRESULT* result)
{
    // The page reacts only to notifications from its own input list's window.
    if (header == nullptr || m_fileList.GetHandle() == nullptr || header->hwndFrom != m_fileList.GetHandle())
        return false;
    const int32_t code = int32_t(header->code);
    if (code != Window::cListBox::NotifyActivate && code != Window::cListBox::NotifyCurrentChanged &&
        code != Window::cListBox::NotifySelectionChanged)
        return false;
    auto* info = reinterpret_cast<Window::cListBox::cNotifyInfo*>(header);
    const char16_t* path = nullptr;
    // The path is taken from the notified item when there is one, and otherwise from the text the
    // notification carries.
    if (info->item != nullptr)
        path = info->item->text.GetText();
    else if (info->text != nullptr)
        path = Container::FromWin32(info->text);
    // When there is no path or it is empty, the notification is left unhandled and the preview
    // source stays as it was.
    if (path == nullptr || path[0] == 0)
        return false;
    MakePreviewSource(path, info->index);
    if (result != nullptr)
        *result = 0;
    return true;
}

void cChooseFilesPage::MakePreviewSource(const char16_t* path, int32_t index)
{
    // The path is copied before anything can change the row it came from.
    const Container::cWideString source(path);
    if (job != nullptr) {
        job->previewSource = source;
        job->exampleIndex = index;
    }
    if (cMainFrame* frame = GetMainFrame())
        frame->SetPreviewSource(source.GetText());
}

void cChooseFilesPage::FollowSourceRow()
{
    // The run numbers the files in the order the list shows them, so the example numbers the source by the place
    // its row has now. A source without a row (removed) keeps its number: no file of the run has it.
    if (job == nullptr || job->previewSource.IsEmpty())
        return;
    const int32_t row = m_fileList.FindItem(job->previewSource.GetText(), true);
    // For example, if the source was row 3 and a sort by path moves it to row 0, the example index
    // becomes 0 and the main window recomputes the example names.
    if (row < 0 || row == job->exampleIndex)
        return;
    job->exampleIndex = row;
    if (cMainFrame* frame = GetMainFrame())
        frame->UpdatePreviewNames();
}

void cChooseFilesPage::AddFiles()
{
    Container::cStringList paths;
    // A cancelled dialog adds nothing and keeps the current selection and preview source.
    if (!ChoosePicturesToAdd(paths))
        return;
    // The sort inside AddPaths runs FollowSourceRow while the old source is still set; the new
    // source is only chosen below.
    m_fileList.AddPaths(paths);
    const int32_t count = m_fileList.GetItemCount();
    if (count == 0)
        return;
    // The last row is found after the sort, so it may hold a file that was listed before rather
    // than one just chosen.
    m_fileList.DeselectAll();
    const int32_t last = count - 1;
    // Only that row's flag is set and only that row is repainted; the call below then makes it the
    // source, with its index as the example index.
    m_fileList.GetItem(last)->flags |= Window::ListBoxItemFlag::kSelected;
    m_fileList.InvalidateItem(last);
    MakePreviewSource(m_fileList.GetItem(last)->text.GetText(), last);
}

void cChooseFilesPage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    // The layout comes from the client size together with the gap and control height in the
    // current settings.
    const cChooseFilesLayout layout =
        ComputeChooseFilesLayout(client.right, client.bottom, settings.gap, settings.controlHeight);
    PlaceIfMade(m_add, layout.add);
    PlaceIfMade(m_remove, layout.remove);
    PlaceIfMade(m_fileList, layout.list);
}
