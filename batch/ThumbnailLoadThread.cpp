#include "batch/ThumbnailLoadThread.h"

#include "batch/ThumbnailOwner.h"
#include "painter/PixelFormat.h"
#include "painter/Scale.h"

#include <new>
#include <utility>

using Painter::cPicture;

cThumbnailLoadThread::cThumbnailLoadThread() = default;

cThumbnailLoadThread::~cThumbnailLoadThread()
{
    // Step uses this object's members: the thread must have ended before any of them goes.
    QuitAndWait();
    ReleaseShellFolder();
    m_requests.clear();
    m_results.clear();
}

cThumbnailLoadThread::cEntry::~cEntry()
{
    FreeItemIdList(itemIdList);
}

void cThumbnailLoadThread::SetBoxSize(int32_t width, int32_t height)
{
    m_boxWidth = width;
    m_boxHeight = height;
}

void cThumbnailLoadThread::SetOwner(cThumbnailOwner* owner, uint32_t message)
{
    m_owner = owner;
    m_message = message;
}

bool cThumbnailLoadThread::AddRequest(const char16_t* path)
{
    return Queue(path, nullptr);
}

bool cThumbnailLoadThread::Queue(const char16_t* path, void* itemIdList)
{
    try {
        std::list<cEntry> node(1);
        node.front().itemIdList = itemIdList;
        itemIdList = nullptr;
        node.front().path.Assign(path);
        const std::lock_guard<std::mutex> lock(m_requestLock);
        m_requests.splice(m_requests.end(), node);
        return true;
    } catch (const std::bad_alloc&) {
        FreeItemIdList(itemIdList);
        return false;
    }
}

bool cThumbnailLoadThread::TakeResult(cResult& result)
{
    std::list<cEntry> node;
    {
        const std::lock_guard<std::mutex> lock(m_resultLock);
        if (m_results.empty())
            return false;
        node.splice(node.end(), m_results, m_results.begin());
    }
    result.path = std::move(node.front().path);
    result.thumbnail = std::move(node.front().thumbnail);
    return true;
}

size_t cThumbnailLoadThread::GetRequestCount() const
{
    const std::lock_guard<std::mutex> lock(m_requestLock);
    return m_requests.size();
}

void cThumbnailLoadThread::QuitAndWait()
{
    if (!HasThread())
        return;
    // Quit comes before running in the worker's wait, so the loop ends as soon as the current Step returns.
    m_quit.Set();
    EndThread(Thread::kInfinite);
}

bool cThumbnailLoadThread::Step()
{
    std::list<cEntry> node;
    {
        const std::lock_guard<std::mutex> lock(m_requestLock);
        if (m_requests.empty())
            return false;
        node.splice(node.end(), m_requests, m_requests.begin());
    }
    cEntry& entry = node.front();
    try {
        if (!LoadFromShell(entry))
            LoadFromFile(entry);
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory left, or the thumbnail itself: the request ends without a thumbnail.
        entry.thumbnail.reset();
    }
    {
        const std::lock_guard<std::mutex> lock(m_resultLock);
        m_results.splice(m_results.end(), node);
    }
    if (m_owner)
        m_owner->PostThumbnailMessage(m_message);
    return true;
}

bool cThumbnailLoadThread::OnTimer()
{
    // A request added just as Step found the list empty may have missed the owner's Start: the idle worker sets
    // itself working again. Quit and pause still come first in its wait.
    if (!m_paused.load() && GetRequestCount() > 0) {
        m_idle.Reset();
        m_running.Set();
    }
    return false;
}

void cThumbnailLoadThread::OnResume()
{
    m_paused.store(false);
}

void cThumbnailLoadThread::OnPause(bool pausing)
{
    m_paused.store(pausing);
}

cRect cThumbnailLoadThread::FitIntoBox(int32_t width, int32_t height) const
{
    cRect fitted;
    cRect(0, 0, m_boxWidth, m_boxHeight).FitAspect(fitted, cRect(0, 0, width, height), true);
    return fitted;
}

std::unique_ptr<cPicture> cThumbnailLoadThread::ScaleIntoBox(const cPicture& picture) const
{
    // FitAspect centres the fitted rectangle in the box: only its size is used.
    const cRect fitted = FitIntoBox(picture.GetWidth(), picture.GetHeight());
    const int64_t width = int64_t(fitted.right) - fitted.left;
    const int64_t height = int64_t(fitted.bottom) - fitted.top;
    if (picture.IsEmpty() || width <= 0 || height <= 0)
        return nullptr;
    auto thumbnail = std::make_unique<cPicture>();
    if (!thumbnail->Create32(int32_t(width), int32_t(height)))
        return nullptr;
    thumbnail->Scale(picture, Painter::ScaleMode::Area, thumbnail->GetRect(), picture.GetRect());
    return thumbnail;
}

void cThumbnailLoadThread::LoadFromFile(cEntry& entry)
{
    const PictureFile::cPictureFileFactory& factory = m_factory ? *m_factory : m_defaultFactory;
    const std::unique_ptr<PictureFile::cPictureFile> file(factory.Create(entry.path.GetText()));
    if (!file)
        return;
    cPicture picture;
    if (!file->Load(picture, entry.path.GetText()) || picture.IsEmpty())
        return;
    const cRect fitted = FitIntoBox(picture.GetWidth(), picture.GetHeight());
    if (fitted.right <= fitted.left || fitted.bottom <= fitted.top)
        return;
    // Alpha is a property of what the file holds, before the conversion into the working format.
    const bool alpha = Painter::HasAlpha(picture.GetFormat());
    if (picture.GetFormat() != Painter::PixelFormat::Bgra32) {
        cPicture working;
        if (!working.CopyFrom(picture))
            return;
        picture.TakeFrom(working);
    }
    std::unique_ptr<cPicture> thumbnail = ScaleIntoBox(picture);
    // The file's pixels are no longer needed while the checkerboard is drawn.
    picture.Free();
    cThumbnailChecker checker;
    if (thumbnail && alpha && m_owner && m_owner->GetThumbnailChecker(checker))
        thumbnail->FillCheckerBehind(checker.colour1, checker.colour2, thumbnail->GetRect(), checker.cellWidth,
                                     checker.cellHeight);
    entry.thumbnail = std::move(thumbnail);
}
