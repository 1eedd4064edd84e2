/*
 * Shows the job's filter entries as rows of a check-box tree and keeps the two in step. Row i
 * stands for job->filters[i], and its userValue points to that entry, which the job owns. Adding a
 * filter rebuilds every row from the job. Deleting and moving change the entry vector and the row
 * list side by side, so the indexes stay paired. Commands come from the buttons and the Add popup,
 * notifications come from the list's mark changes and drops, and each change to the job ends with
 * TellPreviews.
 */
#include "app/FilterPage_win.h"

#include <algorithm>

#include "app/AreaHelpers_win.h"
#include "app/FilterList.h"
#include "app/KWApp_win.h"
#include "app/PageControls_win.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "window/LanguageText.h"

namespace {

// The list has no text: it is named by number.
constexpr int32_t kListId = 1679;
// The list: a style bit no feature reads, single selection, dragging, check boxes, full-row look.
constexpr uint32_t kListStyle = 0x1 | Window::TreeStyle::kSingleSelect | Window::TreeStyle::kDrag |
                                Window::TreeStyle::kStateBox | Window::TreeStyle::kSkinFullRow;
// The assert fixes the combined value, so any change in one of the flags' values fails the build
// instead of silently changing the list's style.
static_assert(kListStyle == 0x21D);

// The row text of a filter: its name in the current language, empty for an id without a name.
Container::cWideString FilterName(uint32_t filterId)
{
    const int32_t textId = FilterNameTextId(filterId);
    // Text id 0 means the filter has no row in the name table. A name text is cut at its first
    // '|', the same way popup items are.
    return textId != 0 ? PopupItemText(Window::LanguageText(textId)) : Container::cWideString();
}

}  // namespace

cFilterPage::cFilterPage() = default;

cFilterPage::~cFilterPage() = default;

bool cFilterPage::OnInitDialog()
{
    // The list and the buttons start with zero size; RecalcLayout below gives them their places.
    m_list.Create(WS_EX_STATICEDGE, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | kListStyle, 0, 0, 0,
                  0, this, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr);
    constexpr uint32_t kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    m_add.CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, IDC_ADD___);
    m_delete.CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, IDC_DELETE);
    m_moveUp.CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, IDC_MOVE_UP);
    m_moveDown.CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, IDC_MOVE_DOWN);
    cPage::OnInitDialog();
    RecalcLayout();
    return false;
}

void cFilterPage::RecalcLayout()
{
    // RecalcLayout can arrive before the page window exists; nothing is placed until then.
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    const cFilterPageLayout layout =
        ComputeFilterPageLayout(client.right, client.bottom, settings.gap, settings.controlHeight);
    PlaceIfMade(m_add, layout.add);
    PlaceIfMade(m_delete, layout.remove);
    PlaceIfMade(m_list, layout.list);
    PlaceIfMade(m_moveUp, layout.moveUp);
    PlaceIfMade(m_moveDown, layout.moveDown);
}

void cFilterPage::Retranslate()
{
    cPage::Retranslate();
    if (job == nullptr)
        return;
    // Rows are matched to entries through userValue, not by index, and a row without an entry
    // keeps its text.
    for (const std::unique_ptr<Window::cTreeItem>& row : m_list.GetRoot()->children)
        if (const auto* entry = static_cast<const cBatchFilterEntry*>(row->userValue))
            row->text = FilterName(entry->filterId);
    m_list.UpdateDocumentSize();
    m_list.Invalidate(false);
}

void cFilterPage::RefreshFromSettings(bool)
{
    RebuildRows(0);
}

void cFilterPage::RebuildRows(int32_t select)
{
    if (m_list.GetHandle() == nullptr || job == nullptr)
        return;
    // The current item is cleared before DeleteChildren, so the list never points at a row that
    // has been removed.
    m_list.SetCurrentItem(nullptr);
    m_list.DeleteChildren(m_list.GetRoot());
    for (size_t i = 0; i < job->filters.size(); ++i) {
        cBatchFilterEntry* entry = job->filters[i].get();
        Window::cTreeItem* row = m_list.AddItem(FilterName(entry->filterId).GetText());
        // The pointer stays valid only while the entry stays in the job, which is why delete and
        // move always change both lists together.
        row->userValue = entry;
        if (entry->enabled)
            row->flags |= Window::TreeItemFlag::kMarked;
        else
            row->flags &= ~Window::TreeItemFlag::kMarked;
        // A select value outside the rows, such as 0 on an empty job or -1, leaves no row current
        // or selected.
        if (int32_t(i) == select) {
            m_list.SetCurrentItem(row);
            m_list.DeselectAll();
            row->flags |= Window::TreeItemFlag::kSelected;
            m_list.Invalidate(false);
            // The size is brought up to date before EnsureVisible, so scrolling counts the rows
            // added so far.
            m_list.UpdateDocumentSize();
            m_list.EnsureVisible(row);
        }
    }
    m_list.UpdateDocumentSize();
}

int32_t cFilterPage::RowIndex(const Window::cTreeItem* row)
{
    const Window::cTreeItemList& rows = m_list.GetRoot()->children;
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [row](const std::unique_ptr<Window::cTreeItem>& each) { return each.get() == row; });
    // A null row gives -1 rather than matching anything.
    return row != nullptr && at != rows.end() ? int32_t(at - rows.begin()) : -1;
}

std::vector<int32_t> cFilterPage::SelectedRows()
{
    std::vector<int32_t> selected;
    const Window::cTreeItemList& rows = m_list.GetRoot()->children;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->IsSelected())
            selected.push_back(int32_t(i));
    return selected;
}

bool cFilterPage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Popup command ids are matched whatever the code; the button ids below are handled only for
    // code 0.
    const int32_t popupRow = FindFilterPopupRow(id);
    if (popupRow >= 0) {
        InsertFilter(kFilterPopupTable[popupRow].filterId);
        return true;
    }
    if (code != 0)
        return false;
    switch (id) {
    case IDC_ADD___: ShowAddMenu(); return true;
    case IDC_DELETE: DeleteRow(); return true;
    case IDC_MOVE_UP: MoveUp(); return true;
    case IDC_MOVE_DOWN: MoveDown(); return true;
    default: return false;
    }
}

bool cFilterPage::OnNotify(NMHDR* header, LRESULT* result)
{
    // Only notifications from this page's own list are handled, checked by both id and handle.
    if (header == nullptr || header->idFrom != UINT_PTR(kListId) || header->hwndFrom != m_list.GetHandle())
        return false;
    switch (int32_t(header->code)) {
    // Every row is read after any mark change, so rows cleared by Ctrl+click also reach their
    // entries.
    case Window::cTreeWindow::TreeNotifyMarkChanged:
        // The marks are the entries' enabled flags: a plain click toggles one row, Ctrl+click also clears the
        // others' marks, so every entry takes its row's mark.
        for (const std::unique_ptr<Window::cTreeItem>& row : m_list.GetRoot()->children)
            if (auto* entry = static_cast<cBatchFilterEntry*>(row->userValue))
                entry->enabled = (row->flags & Window::TreeItemFlag::kMarked) != 0;
        TellPreviews();
        break;
    case Window::cTreeWindow::TreeNotifyClicked:
        // Clicks are consumed without any action.
        break;
    case Window::cTreeWindow::TreeNotifyDrop: {
        const auto* drop = reinterpret_cast<const Window::cTreeWindow::cDropNotify*>(header);
        const int32_t target = RowIndex(drop->target);
        // A drop on no row (-1) moves the rows to the end, whose index is the row count.
        MoveRows(target >= 0 ? target : int32_t(m_list.GetRoot()->children.size()), drop->items);
        break;
    }
    default:
        return false;
    }
    // Handled notifications report 0 when the caller gives a result slot.
    if (result != nullptr)
        *result = 0;
    return true;
}

void cFilterPage::ShowAddMenu()
{
    HMENU menu = ::CreatePopupMenu();
    // The menu is destroyed on every path, including when the Add button has no window.
    if (menu == nullptr || m_add.GetHandle() == nullptr) {
        if (menu != nullptr)
            ::DestroyMenu(menu);
        return;
    }
    for (int32_t i = 0; i < kFilterPopupRows; ++i) {
        const cFilterPopupRow& row = kFilterPopupTable[i];
        if (row.separator) {
            ::InsertMenuW(menu, UINT(i), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const Container::cWideString text = PopupItemText(Window::LanguageText(row.commandId));
        ::InsertMenuW(menu, UINT(i), MF_BYPOSITION | MF_STRING, UINT_PTR(row.commandId),
                      Container::ToWin32(text.GetText()));
    }
    RECT button;
    ::GetWindowRect(m_add.GetHandle(), &button);
    ::TrackPopupMenu(menu, TPM_LEFTBUTTON, button.left, button.bottom, 0, GetHandle(), nullptr);
    ::DestroyMenu(menu);
}

void cFilterPage::InsertFilter(uint32_t filterId)
{
    if (job == nullptr)
        return;
    const int32_t rows = int32_t(m_list.GetRoot()->children.size());
    // With row 2 current the new entry goes to index 3; with no current row it goes to 0.
    const int32_t position = FilterInsertPosition(RowIndex(m_list.GetCurrentItem()), rows);
    const int32_t index = job->InsertFilterById(position, filterId);
    // Out of memory: the job and the rows stay as they were.
    if (index < 0)
        return;
    RebuildRows(index);
    TellPreviews();
}

void cFilterPage::DeleteRow()
{
    if (job == nullptr)
        return;
    const std::vector<int32_t> selected = SelectedRows();
    const Window::cTreeItemList& rows = m_list.GetRoot()->children;
    // Nothing is deleted unless rows and entries pair one to one, since the same index is removed
    // from both.
    if (selected.empty() || rows.size() != job->filters.size())
        return;
    const int32_t index = selected.front();
    job->filters.erase(job->filters.begin() + index);
    // rows is the list's own children, so its size read after DeleteItem is the number left.
    // Deleting row 3 of 5 leaves 4 and makes row 2 current.
    m_list.DeleteItem(rows[size_t(index)].get());
    const int32_t next = RowAfterDelete(index, int32_t(rows.size()));
    if (next >= 0)
        m_list.SetCurrentItem(rows[size_t(next)].get());
    m_list.UpdateDocumentSize();
    m_list.Invalidate(false);
    TellPreviews();
}

void cFilterPage::MoveUp()
{
    const std::vector<int32_t> selected = SelectedRows();
    MoveSelected(MoveUpTarget(selected), selected);
}

void cFilterPage::MoveDown()
{
    const std::vector<int32_t> selected = SelectedRows();
    MoveSelected(MoveDownTarget(selected, int32_t(m_list.GetRoot()->children.size())), selected);
}

void cFilterPage::MoveSelected(int32_t target, const std::vector<int32_t>& selected)
{
    if (target < 0)
        return;
    std::vector<Window::cTreeItem*> rows;
    for (int32_t index : selected)
        rows.push_back(m_list.GetRoot()->children[size_t(index)].get());
    MoveRows(target, rows);
}

void cFilterPage::MoveRows(int32_t target, const std::vector<Window::cTreeItem*>& rows)
{
    if (job == nullptr)
        return;
    std::vector<int32_t> moved;
    // Rows are turned back into indexes, and a row that is not a top-level row of the list is
    // dropped.
    for (const Window::cTreeItem* row : rows) {
        const int32_t index = RowIndex(row);
        if (index >= 0)
            moved.push_back(index);
    }
    // The template moves the job's entries and the list's rows in one pass with the same indexes.
    // When it returns false, nothing was moved and nothing is redrawn.
    if (!::MoveRows(job->filters, m_list.GetRoot()->children, target, moved))
        return;
    m_list.Invalidate(false);
    // The page is redrawn as well as the list.
    Invalidate(false);
    TellPreviews();
}
