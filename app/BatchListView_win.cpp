/*
 * Shows the files of a batch job, either as the input list (path, name and extension columns, and
 * a drop target) or, with isResultList set, as the result list with result and new-name columns
 * too. Files arrive through AddPath, AddPaths, AddFile, AddFiles or a drop; each goes through
 * AppendFile, which skips a path already listed and fills the icon and columns, and each addition
 * ends with one sort and one scroll to the last row. A thumbnail loader thread reaches the list
 * through cThumbnailLink, posting to its window and reading the skin's checker settings, so
 * OnDestroy and the destructor stop that thread before the list's state goes. orderChanged is
 * called after each sort and each removal that had a selection.
 */
#include "app/BatchListView_win.h"

#include <shellapi.h>

#include <algorithm>

#include "app/AnyFileDropTarget_win.h"
#include "app/FileListRules.h"
#include "base/IdNamesIds.h"
#include "base/Path.h"
#include "batch/ThumbnailLoadThread.h"
#include "batch/ThumbnailOwner.h"
#include "painter/Picture.h"
#include "skin/Skin_win.h"
#include "window/LanguageText.h"

namespace {

struct cColumn {
    int32_t textId;
    int32_t width;
};
// Path, name and extension; the result list adds result and new name.
constexpr cColumn kColumns[] = {{IDS_BATCH_LIST_COL_PATH, 300},
                                {IDS_BATCH_LIST_COL_NAME, 120},
                                {IDS_BATCH_LIST_COL_EXTENT, 45},
                                {IDS_BATCH_LIST_COL_RESULT, 60},
                                {IDS_BATCH_LIST_COL_NEW_NAME, 120}};
// The input list uses the first three entries of kColumns, the result list all five.
constexpr int32_t kInputColumns = 3, kResultColumns = 5;
// The thumbnail cache's memory.
constexpr int64_t kCacheBytes = int64_t(64) << 20;

// The system's small image list, shared by every list of the process. The system owns it: it is never destroyed.
Window::cListBox::cImageList& SystemSmallImages()
{
    static Window::cListBox::cImageList holder;
    // The handle is fetched on the first call that succeeds; after a failure the next call tries
    // again.
    if (holder.handle == nullptr) {
        wchar_t windows[MAX_PATH] = {};
        if (::GetWindowsDirectoryW(windows, MAX_PATH) != 0) {
            SHFILEINFOW info{};
            // With SHGFI_SYSICONINDEX the call returns the system image list; the Windows folder
            // only serves as a path to ask with.
            holder.handle = reinterpret_cast<HIMAGELIST>(
                ::SHGetFileInfoW(windows, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
        }
    }
    return holder;
}

}  // namespace

// The thumbnail loader's view of its list, called on the loader's thread.
class cBatchListView::cThumbnailLink : public cThumbnailOwner {
public:
    explicit cThumbnailLink(cBatchListView& list) : m_list(list) {}

    void PostThumbnailMessage(uint32_t message) override
    {
        // Posting queues the message for the window's own thread; without a window the message is
        // dropped.
        if (const HWND window = m_list.GetHandle())
            ::PostMessageW(window, message, 0, 0);
    }
    bool GetThumbnailChecker(cThumbnailChecker& checker) const override
    {
        const Skin::cSkin* skin = m_list.GetSkin();
        if (skin == nullptr)
            return false;
        checker.colour1 = skin->Color(Skin::cColorSet::Checker1);
        checker.colour2 = skin->Color(Skin::cColorSet::Checker2);
        checker.cellWidth = skin->checkerCellWidth;
        checker.cellHeight = skin->checkerCellHeight;
        return true;
    }

private:
    cBatchListView& m_list;
};

cBatchListView::cBatchListView()
    : m_thumbnailLink(std::make_unique<cThumbnailLink>(*this))
    , m_thumbnailLoader(std::make_unique<cThumbnailLoadThread>())
{
    m_thumbnailLoader->SetBoxSize(thumbnailWidth, thumbnailHeight);
    m_thumbnailLoader->SetOwner(m_thumbnailLink.get(), kThumbnailMessage);
}

cBatchListView::~cBatchListView()
{
    // The loader first (it stops its thread, which may still use the link), then the cache.
    m_thumbnailLoader.reset();
    m_thumbnailCache.clear();
    m_thumbnailCacheCount = 0;
}

bool cBatchListView::IsExistingFile(const char16_t* path)
{
    Storage::cFileStatus status;
    // A null or empty path is false before any status call; a folder is false too.
    return path != nullptr && path[0] != 0 && Storage::GetFileStatus(path, status) &&
           (status.attributes & Storage::kAttributeDirectory) == 0;
}

void cBatchListView::AddPath(const char16_t* path)
{
    // A folder adds no row (and is not walked: a walk would add nothing and could follow a junction loop).
    if (IsExistingFile(path))
        AddFile(path);
}

void cBatchListView::AddPaths(const Container::cStringList& paths)
{
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        if (IsExistingFile(paths[i].GetText()))
            AppendFile(paths[i].GetText());
    SortAndShowLast();
}

void cBatchListView::AddFile(const char16_t* path)
{
    if (!AppendFile(path))
        return;
    // A duplicate or null path causes no sort or scroll.
    SortAndShowLast();
}

void cBatchListView::AddFiles(const Container::cStringList& paths)
{
    // Unlike AddPaths there is no existence check: any path not listed yet gets a row.
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        AppendFile(paths[i].GetText());
    SortAndShowLast();
}

bool cBatchListView::AppendFile(const char16_t* path)
{
    // A path FindItem already finds is not added again, so each path has one row.
    if (path == nullptr || FindItem(path, true) >= 0)
        return false;
    // SHGFI_USEFILEATTRIBUTES picks the icon from the name and the given attributes without
    // opening the file.
    SHFILEINFOW info{};
    ::SHGetFileInfoW(Container::ToWin32(path), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                     SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON);
    cItem* item = AddItem(path);
    item->imageIndex = info.iIcon;
    // Column 0 holds the path given to AddItem; 1 and 2 take the title and the extension.
    item->SetText(1, Storage::GetFileTitlePart(path).GetText());
    item->SetText(2, Storage::GetFileExtension(path).GetText());
    return true;
}

void cBatchListView::SortAndShowLast()
{
    Sort(m_sortColumn, m_sortDescending);
    // The rows were appended without relayout: the scroll range takes them in before the last row is scrolled to,
    // which it could not reach otherwise. Once per addition, not per row.
    UpdateDocumentSize();
    EnsureVisible(GetItemCount() - 1);
}

void cBatchListView::RemoveSelected()
{
    // Each pass deletes the first selected row found from the top, so the indexes shifting after a
    // deletion never matter; the count taken before the loop bounds it.
    const int32_t count = GetSelectedCount();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = GetNextSelected(-1);
        if (index < 0)
            break;
        DeleteItem(index);
    }
    if (count > 0 && orderChanged)
        orderChanged();
}

void cBatchListView::Sort(int32_t column, bool descending)
{
    cListBox::Sort(column, descending);
    if (orderChanged)
        orderChanged();
}

void cBatchListView::SetStatus(const char16_t* path, const char16_t* result, const char16_t* outputName)
{
    // A null path or one not in the list changes nothing.
    const int32_t index = path != nullptr ? FindItem(path, true) : -1;
    if (index < 0)
        return;
    cItem* item = GetItem(index);
    item->SetText(3, result != nullptr ? result : u"");
    item->SetText(4, outputName != nullptr ? outputName : u"");
    EnsureVisible(index);
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cBatchListView::SetFactory(const PictureFile::cPictureFileFactory* factory)
{
    m_factory = factory;
    m_thumbnailLoader->SetFactory(factory);
    // One 32-bit thumbnail takes width × height × 4 bytes: at 96 × 96 that is 36864, so 64 MiB
    // holds 1820; the limit is never below 1.
    m_cacheLimit = int32_t(std::max<int64_t>(1, kCacheBytes / (int64_t(m_iconWidth) * m_iconHeight * 4)));
    SetItemSizes(m_iconWidth, m_iconHeight, m_iconWidth + 4, m_iconHeight + 4, m_iconWidth + 8, m_iconHeight + 8);
}

void cBatchListView::OnAttach(uint32_t style)
{
    cListBox::OnAttach(style);
    const int32_t columns = isResultList ? kResultColumns : kInputColumns;
    for (int32_t i = 0; i < columns; ++i) {
        // The header is created on the first column and reused for the rest.
        if (m_header.GetHandle() == nullptr)
            CreateHeader();
        const char16_t* text = Window::LanguageText(kColumns[i].textId);
        m_header.InsertColumn(i, text != nullptr ? text : u"", kColumns[i].width, i);
    }
    Window::cListBox::cImageList& images = SystemSmallImages();
    if (images.handle != nullptr) {
        // The list only points at the shared image list; it does not own it.
        smallImages = &images;
        Invalidate(false);
    }
    // A stored sort column this list lacks falls back to the first, ascending: column 4 on the
    // three-column input list becomes 0.
    if (m_sortColumn < 0 || m_sortColumn >= columns) {
        m_sortColumn = 0;
        m_sortDescending = false;
    }
    // Only the input list takes drops, and it registers once.
    if (!isResultList && m_dropTarget == nullptr) {
        m_dropTarget = new cAnyFileDropTarget(this);
        ::RegisterDragDrop(GetHandle(), m_dropTarget);
    }
}

void cBatchListView::OnDestroy()
{
    // The window stops taking drops before the target's reference is released.
    if (m_dropTarget != nullptr) {
        ::RevokeDragDrop(GetHandle());
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    // The loader posts to this window and reads its skin: it ends before the rows and the window go.
    m_thumbnailLoader->QuitAndWait();
    cListBox::OnDestroy();
}

bool cBatchListView::OnTimer(UINT_PTR id, LPARAM procedure)
{
    // Timer 0 is killed on its first tick, so it fires once.
    if (id == 0 && GetHandle() != nullptr)
        ::KillTimer(GetHandle(), 0);
    return cListBox::OnTimer(id, procedure);
}

void cBatchListView::OnDropFiles(const Container::cStringList& files, int32_t, int32_t)
{
    if (isResultList)
        return;
    Container::cStringList accepted;
    // Names are filtered here, and AddPaths then drops missing files and folders.
    for (int32_t i = 0; i < files.GetCount(); ++i)
        if (IsAcceptedDropName(files[i].GetText()))
            accepted.Append(files[i]);
    AddPaths(accepted);
    // The last row after sorting is selected and reported as current; it need not be one of the
    // dropped files.
    if (GetItemCount() > 0) {
        DeselectAll();
        const int32_t last = GetItemCount() - 1;
        cItem* item = GetItem(last);
        item->flags |= Window::ListBoxItemFlag::kSelected;
        InvalidateItem(last);
        cNotifyInfo info;
        info.index = last;
        info.text = Container::ToWin32(item->text.GetBuffer());
        NotifyParent(NotifyCurrentChanged, &info);
    }
    // The scroll range and picture are updated only once the window exists.
    if (GetHandle() != nullptr) {
        UpdateDocumentSize();
        Invalidate(false);
    }
}
