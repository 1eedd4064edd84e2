#pragma once
// The thumbnail loader: a worker thread that turns queued file requests into small pictures that fit a box.
//
// Each Step takes the oldest request, asks the shell for the file's thumbnail when the request carries an item id
// list (Windows only), and otherwise reads the file through a picture-file reader and scales it into the box with
// area resampling, a picture with alpha getting the owner's checkerboard behind it. Every request ends in the
// results, with or without a thumbnail, and each result posts one message to the owner.
//
// The request list and the result list each have their own lock; no lock is held while a file is read. Requests
// may be added and results taken on any thread while the worker runs. The box, the factory, the owner, the message
// and the shell folder are set before the thread starts (or while it is stopped).
//
// Destroying the loader stops its thread after the file in hand, then frees every entry of both lists.

#include "base/RunThread.h"
#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

class cThumbnailOwner;

#ifdef _WIN32
struct IShellFolder;
#endif

class cThumbnailLoadThread : public Thread::cRunThread
{
public:
    // A finished request: the path and its thumbnail (null when none could be made).
    struct cResult
    {
        Container::cWideString path;
        std::unique_ptr<Painter::cPicture> thumbnail;
    };

    cThumbnailLoadThread();
    // Stops the thread after the file in hand (QuitAndWait), releases the shell folder and frees every entry.
    ~cThumbnailLoadThread() override;

    // Configuration. The factory picks the readers of the fallback path (not owned; null: a default picture-file
    // factory). The owner (not owned, may be null) receives the message for every result.
    void SetBoxSize(int32_t width, int32_t height);
    int32_t GetBoxWidth() const { return m_boxWidth; }
    int32_t GetBoxHeight() const { return m_boxHeight; }
    void SetFactory(const PictureFile::cPictureFileFactory* factory) { m_factory = factory; }
    const PictureFile::cPictureFileFactory* GetFactory() const { return m_factory; }
    void SetOwner(cThumbnailOwner* owner, uint32_t message);
    cThumbnailOwner* GetOwner() const { return m_owner; }
    uint32_t GetMessageId() const { return m_message; }

    // Queues a request for the file at the path (last in the list). False, nothing queued, when memory runs out.
    // The worker serves it once it runs: Start creates the thread on first use and sets it working.
    bool AddRequest(const char16_t* path);
#ifdef _WIN32
    // The folder that the item id lists of requests are relative to; the loader holds its own reference and
    // releases the one it held. Null: no shell path.
    void SetShellFolder(IShellFolder* folder);
    // Queues a request with the item id list of the file within the shell folder (allocated with the COM task
    // allocator, may be null). The loader owns the list from here on, also when it returns false.
    bool AddRequest(const char16_t* path, void* itemIdList);
#endif
    // Moves the oldest result into `result`; false when there is none.
    bool TakeResult(cResult& result);
    // The number of requests not yet taken by the worker.
    size_t GetRequestCount() const;

    // Signals quit and waits without time limit until the thread has ended: a Step in progress finishes the file in
    // hand first. Queued requests stay queued. Nothing happens without a thread.
    void QuitAndWait();

    // COM for the thread (Windows), around the base loop.
    uint32_t Run() override;
    // Serves the oldest request; false when none waits.
    bool Step() override;
    // Serves requests queued while the worker was going idle, unless the owner paused it.
    bool OnTimer() override;
    void OnResume() override;
    void OnPause(bool pausing) override;

    // The thumbnail of a picture with pixels in the working format: a new picture of the picture's size fitted into
    // the box (keeping its own size when it fits), filled by area resampling. Null when the fitted size is empty or
    // the picture cannot be created. May throw bad_alloc.
    std::unique_ptr<Painter::cPicture> ScaleIntoBox(const Painter::cPicture& picture) const;
    // The picture's size fitted into the box.
    cRect FitIntoBox(int32_t width, int32_t height) const;

private:
    struct cEntry
    {
        cEntry() = default;
        cEntry(const cEntry&) = delete;
        cEntry& operator=(const cEntry&) = delete;
        ~cEntry();

        Container::cWideString path;
        // The file within the shell folder (COM task allocator); null without a shell path.
        void* itemIdList = nullptr;
        std::unique_ptr<Painter::cPicture> thumbnail;
    };

    // Frees an item id list (Windows: CoTaskMemFree; nothing to free elsewhere).
    static void FreeItemIdList(void* itemIdList);
    // Queues an entry; frees the item id list when memory runs out.
    bool Queue(const char16_t* path, void* itemIdList);
    // The shell's thumbnail of the entry; true when the entry is done (the bitmap's size could be read), with or
    // without a thumbnail. Always false without a shell. May throw bad_alloc.
    bool LoadFromShell(cEntry& entry);
    // Reads the file and scales it into the box. May throw bad_alloc.
    void LoadFromFile(cEntry& entry);
    // Releases the shell folder (Windows).
    void ReleaseShellFolder();

    int32_t m_boxWidth = 0;
    int32_t m_boxHeight = 0;
    const PictureFile::cPictureFileFactory* m_factory = nullptr;
    cThumbnailOwner* m_owner = nullptr;
    uint32_t m_message = 0;
#ifdef _WIN32
    IShellFolder* m_shellFolder = nullptr;
#endif
    // The reader chooser when no factory is set.
    PictureFile::cPictureFileFactory m_defaultFactory;

    // Nodes move between the lists by splicing, which allocates nothing: a request that was taken always reaches the
    // results.
    mutable std::mutex m_requestLock;
    std::list<cEntry> m_requests;
    std::mutex m_resultLock;
    std::list<cEntry> m_results;
    // The owner paused the worker: OnTimer leaves queued requests alone.
    std::atomic<bool> m_paused{false};
};
