#pragma once
// The batch wizard's file list: a report view of paths with each file type's system icon, its name and extension,
// sorted by path from the first addition on. The choose-files page's input list takes files from the Add dialog,
// from drops (through its own drop target) and from open requests; the convert page's result list gets the run's
// paths and, file by file, the result and the new name.
//
// Each list owns a thumbnail loader (box 160 x 160, the list's factory, the list as its owner) and a thumbnail cache
// with its limit. The program never starts the loader and nothing fills the cache: the rows show the system's icons.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include "base/StringList.h"
#include "base/WideString.h"
#include "window/ListBox_win.h"

class cAnyFileDropTarget;
class cThumbnailLoadThread;
namespace Painter {
class cPicture;
}
namespace PictureFile {
class cPictureFileFactory;
}

class cBatchListView : public Window::cListBox {
public:
    // The control id of both lists.
    static constexpr int32_t kControlId = 41091;
    // The list style bits of both lists: report view, sorting on header clicks, header shown.
    static constexpr uint32_t kListStyle = 0xA03;
    // The message the thumbnail loader posts to the list's window for every result (wParam and lParam 0).
    static constexpr UINT kThumbnailMessage = WM_APP + 0x49;

    cBatchListView();
    ~cBatchListView() override;

    // A file that exists is added (AddFile); a folder, or a name that names nothing, adds nothing.
    void AddPath(const char16_t* path);
    // Every path as AddPath does, then one sort, one scroll-range update and one scroll to the last row.
    void AddPaths(const Container::cStringList& paths);
    // One row for the path unless a row has exactly that text (case counts): its icon, path, name and extension;
    // then the list is sorted again, its scroll range takes the row in and its last row is scrolled into view. The
    // file need not exist.
    void AddFile(const char16_t* path);
    // AddFile for every path, with one sort, one scroll-range update and one scroll to the last row.
    void AddFiles(const Container::cStringList& paths);
    // Removes every selected row, the first selected one each time; then the rows' order has changed.
    void RemoveSelected();
    // The result and new-name columns of the row with exactly that path, scrolled into view and repainted; nothing
    // when no row has it.
    void SetStatus(const char16_t* path, const char16_t* result, const char16_t* outputName);
    // The picture-file factory for thumbnails (not owned), given to the thumbnail loader too; the cache limit
    // (64 MiB of icons) and the item sizes of the icon view.
    void SetFactory(const PictureFile::cPictureFileFactory* factory);

    // The input list takes the dropped names whose extension it accepts; when it then has rows, the last row
    // becomes the only selected one and its parent hears that it is current. The result list ignores drops.
    void OnDropFiles(const Container::cStringList& files, int32_t x, int32_t y) override;
    // The sort of the list box (a header click, every addition); then the rows' order has changed.
    void Sort(int32_t column, bool descending) override;
    // The columns, the system's small icons, sorting by path, and the input list's drop target.
    void OnAttach(uint32_t style) override;
    // Revokes and releases the drop target, stops a running thumbnail loader after the file in hand (waiting without
    // limit), then the list's own handling.
    void OnDestroy() override;
    // Timer 0 stops itself; then the list's own handling.
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;

    // Set by the convert page before the window is created.
    bool isResultList = false;
    // Called after anything that may have given rows another place: a sort, an addition, a removal. The input
    // list's page sets it, so that what names a file by its row follows the row.
    std::function<void()> orderChanged;

    cAnyFileDropTarget* GetDropTarget() const { return m_dropTarget; }
    const PictureFile::cPictureFileFactory* GetFactory() const { return m_factory; }
    int32_t GetCacheLimit() const { return m_cacheLimit; }
    cThumbnailLoadThread* GetThumbnailLoader() const { return m_thumbnailLoader.get(); }
    int32_t GetThumbnailCacheCount() const { return m_thumbnailCacheCount; }
    int32_t thumbnailWidth = 160;
    int32_t thumbnailHeight = 160;

private:
    class cThumbnailLink;
    // A cached thumbnail: the file's path and its picture, both owned.
    struct cThumbnailCacheEntry {
        Container::cWideString path;
        std::unique_ptr<Painter::cPicture> picture;
    };

    // Steps of AddFile before the sort: false when the path was listed already.
    bool AppendFile(const char16_t* path);
    // The sort by the current column and direction, and the last row scrolled into view.
    void SortAndShowLast();
    // A path that names an existing file (not a folder).
    static bool IsExistingFile(const char16_t* path);

    cAnyFileDropTarget* m_dropTarget = nullptr;
    const PictureFile::cPictureFileFactory* m_factory = nullptr;
    int32_t m_iconWidth = 72;
    int32_t m_iconHeight = 72;
    int32_t m_cacheLimit = 1;
    // The loader's owner: posts to this list's window and gives its skin's checkerboard.
    std::unique_ptr<cThumbnailLink> m_thumbnailLink;
    std::unique_ptr<cThumbnailLoadThread> m_thumbnailLoader;
    std::list<cThumbnailCacheEntry> m_thumbnailCache;
    int32_t m_thumbnailCacheCount = 0;
};
