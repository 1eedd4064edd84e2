/*
 * The run page of the batch wizard: it hosts the Start, Stop and open-folder buttons, the progress
 * bar and a result list created at init, and acts as the run control's page. The run control calls
 * the page methods to set Start's label, show Stop, set progress and fill or update result rows,
 * and reads input paths from the choose-files page's list. Start and Stop go to the main frame;
 * the open-folder button shows only while the current result row's output folder is openable, and
 * opens the distinct folders of every selected row. Layout comes from ComputeConvertLayout on each
 * resize.
 */
#include "app/ConvertPage_win.h"

#include <string>

#include "app/AreaHelpers_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/FileListRules.h"
#include "app/FilePageLayouts.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "base/IdNamesIds.h"
#include "batch/PathIdentitySet.h"
#include "skin/Skin_win.h"
#include "window/LanguageText.h"
#include "window/UrlOpener_win.h"

namespace {

// The progress bar of the template (it carries no text).
constexpr int32_t kProgressId = 1746;

}  // namespace

cConvertPage::cConvertPage()
{
    // The dialog template this page is built from.
    m_dialogId = kDialogId;
}

cConvertPage::~cConvertPage() = default;

bool cConvertPage::OnInitDialog()
{
    HWND window = GetHandle();
    if (HWND progress = ::GetDlgItem(window, kProgressId))
        m_progress.Subclass(progress, 0);
    if (HWND start = ::GetDlgItem(window, IDC_START))
        m_start.Subclass(start, 0);
    if (HWND stop = ::GetDlgItem(window, IDC_STOP))
        m_stop.Subclass(stop, 0);
    if (HWND open = ::GetDlgItem(window, ID_BATCH_OPEN_FOLDER))
        m_openFolder.Subclass(open, 0);
    m_resultList.isResultList = true;
    // Created with zero size; RecalcLayout below gives it its place.
    m_resultList.Create(WS_EX_STATICEDGE, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | cBatchListView::kListStyle, 0,
                        0, 0, 0, this, reinterpret_cast<HMENU>(INT_PTR(cBatchListView::kControlId)), nullptr);
    cPage::OnInitDialog();
    if (m_resultList.GetHandle() != nullptr && GetSkin() != nullptr)
        m_resultList.SetFont(GetSkin()->GetListFont(), false);
    // Stop and the open-folder button start hidden; the run and the row selection show them.
    if (m_openFolder.GetHandle() != nullptr)
        m_openFolder.Hide();
    if (m_stop.GetHandle() != nullptr)
        m_stop.Hide();
    RecalcLayout();
    return true;
}

bool cConvertPage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Only notification code 0 is handled; any other code is left to others.
    if (code != 0)
        return false;
    cMainFrame* frame = GetMainFrame();
    switch (id) {
    case IDC_START:
        // Start and Stop count as handled even with no main frame.
        if (frame != nullptr)
            frame->StartOrPauseBatch();
        return true;
    case IDC_STOP:
        if (frame != nullptr)
            frame->StopBatch();
        return true;
    case ID_BATCH_OPEN_FOLDER:
        OpenOutputFolders();
        return true;
    default:
        return false;
    }
}

Container::cWideString cConvertPage::OpenableRowFolder(int32_t row) const
{
    const Window::cListBox::cItem* item = m_resultList.GetItem(row);
    // With no job the folder cannot be derived, so no row is openable.
    if (item == nullptr || job == nullptr)
        return {};
    // Column 4 holds the output name; an empty one marks a row that was not converted.
    const Container::cWideString* newName = item->GetColumnText(4);
    if (newName == nullptr || newName->IsEmpty())
        return {};
    // The folder follows the job's current settings, and is looked at again now: a job loaded after the run may
    // name anything, and the shell's "open" on a file would run it.
    return OpenableFolder(RowOutputFolder(item->text.GetText(), *job).GetText());
}

bool cConvertPage::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header == nullptr || m_resultList.GetHandle() == nullptr || header->hwndFrom != m_resultList.GetHandle() ||
        int32_t(header->code) != Window::cListBox::NotifyCurrentChanged)
        return false;
    // The button hides on every row change and shows again only for an openable row.
    if (m_openFolder.GetHandle() != nullptr)
        m_openFolder.Hide();
    const auto* info = reinterpret_cast<const Window::cListBox::cNotifyInfo*>(header);
    if (OpenableRowFolder(info->index).IsEmpty())
        return false;
    if (m_openFolder.GetHandle() != nullptr)
        m_openFolder.Show(true);
    if (result != nullptr)
        *result = 0;
    return true;
}

void cConvertPage::OpenOutputFolders()
{
    // The folders opened so far: a folder is opened once, however its rows spell it.
    cPathIdentitySet opened;
    // Rows are visited in selection order; rows without an openable folder are skipped.
    for (int32_t row = m_resultList.GetNextSelected(-1); row >= 0; row = m_resultList.GetNextSelected(row)) {
        const Container::cWideString folder = OpenableRowFolder(row);
        if (folder.IsEmpty())
            continue;
        if (!opened.Add(cPathIdentity(folder.GetText())))
            Window::OpenUrl(folder);
    }
}

void cConvertPage::RecalcLayout()
{
    // Called before the dialog exists, it does nothing; OnInitDialog lays out again.
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    const cConvertLayout layout =
        ComputeConvertLayout(client.right, client.bottom, settings.gap, settings.controlHeight);
    PlaceIfMade(m_start, layout.start);
    PlaceIfMade(m_progress, layout.progress);
    PlaceIfMade(m_stop, layout.stop);
    PlaceIfMade(m_openFolder, layout.openFolder);
    PlaceIfMade(m_resultList, layout.list);
}

void cConvertPage::Retranslate()
{
    cPage::Retranslate();
    // The base resets the template texts, including Start's, so the run control sets the state's
    // label again afterwards.
    if (cMainFrame* frame = GetMainFrame())
        frame->GetRunControl().RefreshStartText();
}

// ---- The run page.

void cConvertPage::SetStartText(int32_t textId)
{
    if (m_start.GetHandle() == nullptr)
        return;
    const char16_t* text = Window::LanguageText(textId);
    ::SetWindowTextW(m_start.GetHandle(), Container::ToWin32(text != nullptr ? text : u""));
    m_start.Invalidate(false);
}

void cConvertPage::ShowStop(bool show)
{
    // Nothing is done when Stop is missing or already in the asked state.
    if (m_stop.GetHandle() == nullptr || m_stop.IsVisible() == show)
        return;
    if (show)
        m_stop.Show(true);
    else
        m_stop.Hide();
}

void cConvertPage::SetProgressRange(int32_t maximum)
{
    // The range always starts at 0; the bar redraws at once so the new range shows before the next
    // position.
    m_progress.minimum = 0;
    m_progress.maximum = maximum;
    if (m_progress.GetHandle() != nullptr)
        ::RedrawWindow(m_progress.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void cConvertPage::SetProgress(int32_t position)
{
    m_progress.SetPos(position);
}

void cConvertPage::ClearResults()
{
    m_resultList.SelectAll(false);
    m_resultList.RemoveSelected();
}

void cConvertPage::AddResultRows(const Container::cStringList& paths)
{
    m_resultList.AddFiles(paths);
}

void cConvertPage::SetResult(const Container::cWideString& path, const char16_t* result,
                             const Container::cWideString& outputName)
{
    m_resultList.SetStatus(path.GetText(), result, outputName.GetText());
}

void cConvertPage::GetInputPaths(Container::cStringList& paths)
{
    cMainFrame* frame = GetMainFrame();
    cChooseFilesPage* choose = frame != nullptr ? frame->GetChooseFilesPage() : nullptr;
    // With no frame or choose-files page, paths is left as it was.
    if (choose == nullptr)
        return;
    cBatchListView& list = choose->GetFileList();
    // Rows are appended to paths after anything it already holds, in list order.
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
        paths.Append(list.GetItem(i)->text);
}
