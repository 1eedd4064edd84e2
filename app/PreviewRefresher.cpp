#include "app/PreviewRefresher.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <utility>

#include "app/PreviewProcessing.h"
#include "base/ParallelFor.h"
#include "document/QVScene.h"
#include "painter/PixelBlockCache.h"

namespace
{
// What the worker keeps of the buffers its refreshes drop: about one refresh's pictures of a large source, less in a
// 32-bit process.
constexpr uint64_t kKeptBufferBytes = sizeof(void*) >= 8 ? uint64_t(1) << 30 : uint64_t(256) << 20;
}  // namespace

cPreviewRefresher::cPreviewRefresher(cTakeSnapshot take, cWake wake, cProcess process, cClock clock,
                                     std::chrono::milliseconds keptBufferPause)
    : m_take(std::move(take)), m_wake(std::move(wake)), m_process(std::move(process)), m_clock(std::move(clock)),
      m_keptBufferPause(keptBufferPause)
{
    if (!m_clock)
        m_clock = std::chrono::steady_clock::now;
}

cPreviewRefresher::~cPreviewRefresher()
{
    Close();
}

void cPreviewRefresher::Request()
{
    if (m_closed)
        return;
    if (m_running) {
        bool lost = false;
        {
            std::lock_guard<std::mutex> held(m_lock);
            lost = m_ended && m_wakeLost;
        }
        if (!lost) {
            m_stale = true;
            return;
        }
        // The refresh ended but nothing told this thread: its result is older than this request, so it goes.
        cResult dropped;
        m_stale = false;
        TakeResult(dropped);
        Discard(dropped);
        if (m_running)
            return;
    }
    Start();
}

void cPreviewRefresher::Start()
{
    m_stale = false;
    std::unique_ptr<cSnapshot> snapshot;
    std::shared_ptr<Thread::cCancellation> cancel;
    try {
        snapshot = std::make_unique<cSnapshot>();
        if (!m_take || !m_take(*snapshot))
            return;
        cancel = std::make_shared<Thread::cCancellation>();
        if (!m_thread.joinable())
            m_thread = std::thread(&cPreviewRefresher::Work, this);
    } catch (const std::exception&) {
        // No memory or no thread: the previews stay as they are until the next request.
        return;
    }
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_work = std::move(snapshot);
        m_workNumber = ++m_started;
        m_workCancel = cancel;
    }
    m_cancel = std::move(cancel);
    m_running = true;
    m_changed.notify_one();
}

bool cPreviewRefresher::TakeResult(cResult& result, bool startStale)
{
    std::unique_ptr<cResult> done;
    uint64_t number = 0;
    {
        std::lock_guard<std::mutex> held(m_lock);
        if (!m_ended)
            return false;
        m_ended = false;
        m_wakeLost = false;
        done = std::move(m_done);
        number = m_doneNumber;
    }
    m_running = false;
    m_cancel.reset();
    const bool show = done && !m_closed && number > m_dropUpTo;
    if (show) {
        // Moved picture by picture: a picture's assignment copies its pixels.
        result.source = std::move(done->source);
        result.read = done->read;
        result.before.TakeFrom(done->before);
        result.processed.TakeFrom(done->processed);
        result.shown.TakeFrom(done->shown);
        result.beforeView.TakeFrom(done->beforeView);
        result.processedView.TakeFrom(done->processedView);
        result.shownView.TakeFrom(done->shownView);
    } else if (done) {
        // A dropped result's pictures are freed off this thread too.
        Discard(*done);
    }
    done.reset();
    if (startStale)
        StartIfStale();
    return show;
}

void cPreviewRefresher::StartIfStale()
{
    if (m_stale && !m_closed && !m_running)
        Start();
}

void cPreviewRefresher::Supersede()
{
    m_dropUpTo = m_started;
    m_stale = false;
    if (m_cancel)
        m_cancel->Cancel();
    std::lock_guard<std::mutex> held(m_lock);
    if (m_work) {
        // Not begun: it never runs, so no result will come for it.
        m_work.reset();
        m_workCancel.reset();
        m_running = false;
        m_cancel.reset();
    }
}

void cPreviewRefresher::Discard(Painter::cPicture& picture)
{
    if (picture.IsEmpty())
        return;
    std::shared_ptr<Painter::cPicture> held;
    try {
        held = std::make_shared<Painter::cPicture>();
    } catch (const std::bad_alloc&) {
        picture.Free();
        return;
    }
    held->TakeFrom(picture);
    Discard(std::shared_ptr<const Painter::cPicture>(std::move(held)));
}

void cPreviewRefresher::Discard(std::shared_ptr<const Painter::cPicture> picture)
{
    if (!picture)
        return;
    if (m_closed || !m_thread.joinable())
        return;  // freed here as picture goes
    try {
        std::lock_guard<std::mutex> held(m_lock);
        m_discarded.push_back(std::move(picture));
    } catch (const std::bad_alloc&) {
        return;
    }
    m_changed.notify_one();
}

void cPreviewRefresher::Discard(cResult& result)
{
    Discard(std::move(result.source));
    for (Painter::cPicture* picture : {&result.before, &result.processed, &result.shown, &result.beforeView.pixels,
                                       &result.processedView.pixels, &result.shownView.pixels})
        Discard(*picture);
}

void cPreviewRefresher::Stop()
{
    m_closed = true;
    m_stale = false;
    m_dropUpTo = m_started;
    m_running = false;
    if (m_cancel)
        m_cancel->Cancel();
    m_cancel.reset();
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_quit = true;
        m_work.reset();
        m_workCancel.reset();
    }
    m_changed.notify_one();
    // A wake being sent now ends before this returns; the worker sends none after it.
    std::lock_guard<std::mutex> waking(m_wakeLock);
}

void cPreviewRefresher::Close()
{
    Stop();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> held(m_lock);
    m_done.reset();
    m_ended = false;
    m_running = false;
    m_cancel.reset();
    m_discarded.clear();
}

bool cPreviewRefresher::SetProcess(cProcess process)
{
    // The worker, made by the first refresh's start, reads it from then on.
    if (m_thread.joinable() || !process)
        return false;
    m_process = std::move(process);
    return true;
}

void cPreviewRefresher::Work()
{
    // Refreshes of one source make and drop pictures of the same sizes one after another: their buffers are kept
    // for the next refresh instead of going back to the system and coming again, as long as refreshes follow each
    // other; a pause gives them back.
    Painter::cPixelBlockCache buffers(kKeptBufferBytes);
    // When the worker last ended a refresh or freed discarded pictures.
    std::chrono::steady_clock::time_point idleSince = m_clock();
    const auto ready = [this] { return m_quit || m_work != nullptr || !m_discarded.empty(); };
    for (;;) {
        std::unique_ptr<cSnapshot> snapshot;
        std::shared_ptr<Thread::cCancellation> cancel;
        uint64_t number = 0;
        {
            std::unique_lock<std::mutex> held(m_lock);
            for (;;) {
                if (buffers.GetKeptCount() > 0 && m_clock() - idleSince >= m_keptBufferPause) {
                    // The pause is over, whether or not work waits: the kept buffers go back first.
                    held.unlock();
                    buffers.Trim();
                    m_keptBytes = 0;
                    held.lock();
                    continue;
                }
                if (ready())
                    break;
                if (buffers.GetKeptCount() == 0)
                    m_changed.wait(held);
                else
                    m_changed.wait_for(held, idleSince + m_keptBufferPause - m_clock());
            }
            if (m_quit) {
                // Nothing else frees what is left: the discarded pictures, a result that was never taken, and (with
                // the cache) the kept buffers.
                std::vector<std::shared_ptr<const Painter::cPicture>> discarded;
                discarded.swap(m_discarded);
                std::unique_ptr<cResult> untaken = std::move(m_done);
                held.unlock();
                discarded.clear();
                untaken.reset();
                return;
            }
            if (!m_discarded.empty()) {
                std::vector<std::shared_ptr<const Painter::cPicture>> discarded;
                discarded.swap(m_discarded);
                held.unlock();
                discarded.clear();
                m_keptBytes = buffers.GetKeptBytes();
                idleSince = m_clock();
                continue;
            }
            snapshot = std::move(m_work);
            cancel = std::move(m_workCancel);
            number = m_workNumber;
        }
        std::unique_ptr<cResult> result;
        try {
            result = std::make_unique<cResult>();
            result->source = snapshot->source;
            Thread::cLoopScope scope(GetWorkThreadCount(), cancel.get());
            m_process(*snapshot, *result, *cancel);
        } catch (...) {
            // No result: the refresh still ends, and the previews stay as they are.
            result.reset();
        }
        // A stopped refresh shows nothing.
        if (cancel->IsCancelled())
            result.reset();
        snapshot.reset();
        // Pictures discarded while this refresh ran go now, before the wake: freeing large buffers holds the
        // system's memory locks, and the user-interface thread answers the wake by taking the next snapshot, whose
        // allocations would wait for them.
        std::vector<std::shared_ptr<const Painter::cPicture>> released;
        {
            std::lock_guard<std::mutex> held(m_lock);
            released.swap(m_discarded);
        }
        released.clear();
        m_keptBytes = buffers.GetKeptBytes();
        idleSince = m_clock();
        {
            std::lock_guard<std::mutex> held(m_lock);
            // Once stopped, the result goes here and the loop's top ends the thread.
            if (m_quit)
                continue;
            m_done = std::move(result);
            m_doneNumber = number;
            m_ended = true;
            m_wakeLost = false;
        }
        bool woken = false;
        {
            std::lock_guard<std::mutex> waking(m_wakeLock);
            bool quit = false;
            {
                std::lock_guard<std::mutex> held(m_lock);
                quit = m_quit;
            }
            woken = !quit && m_wake && m_wake();
        }
        if (!woken) {
            std::lock_guard<std::mutex> held(m_lock);
            m_wakeLost = m_ended;
        }
    }
}

void cPreviewRefresher::MakePreviewResult(cSnapshot& snapshot, cResult& result,
                                          const Thread::cCancellation& cancellation)
{
    static const Quorvane::cQVScene kNoWatermark;
    result.processed.Free();
    result.shown.Free();
    for (Window::cViewPicture* view : {&result.beforeView, &result.processedView, &result.shownView})
        view->Free();
    if (!snapshot.path.IsEmpty()) {
        result.read = true;
        result.source.reset();
        snapshot.source.reset();
        Painter::cPicture read;
        if (!ReadPreviewSource(snapshot.path.GetText(), read) || cancellation.IsCancelled())
            return;
        // The source in the working format, as the before view holds it; a picture already in it moves on.
        auto source = std::make_shared<Painter::cPicture>();
        if (read.GetFormat() == Painter::PixelFormat::Bgra32 && read.OwnsPixels())
            source->TakeFrom(read);
        else if (!source->CopyFrom(read))
            return;
        read.Free();
        if (!result.before.CopyFrom(*source) || cancellation.IsCancelled())
            return;
        snapshot.source = source;
        result.source = std::move(source);
    }
    if (!snapshot.source)
        return;
    ProcessPreviewPair(*snapshot.source, snapshot.job, snapshot.watermark ? *snapshot.watermark : kNoWatermark,
                       result.processed, result.shown, &cancellation);
    // Each view's picture of its own size: a drag step then draws over it, and nothing full-size is scaled where
    // the result is shown.
    Window::RenderViewPicture(snapshot.beforeLook, result.before, result.beforeView);
    Window::RenderViewPicture(snapshot.processedLook, result.processed, result.processedView);
    Window::RenderViewPicture(snapshot.shownLook, result.shown, result.shownView);
}

namespace
{

// The job and the watermark of a snapshot: a deep copy of the job, a copy of the scene (none when it is null or holds
// no layer). False when memory runs out.
bool CopyJobAndWatermark(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                         cPreviewRefresher::cSnapshot& snapshot)
{
    if (!snapshot.job.CopyFrom(job))
        return false;
    if (watermark != nullptr && watermark->GetRoot().GetChildCount() > 0) {
        snapshot.watermark = watermark->Clone();
        return snapshot.watermark != nullptr;
    }
    snapshot.watermark.reset();
    return true;
}

}  // namespace

bool cPreviewRefresher::TakePreviewSnapshot(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                                            const std::shared_ptr<const Painter::cPicture>& source, cSnapshot& snapshot)
{
    if (!source || source->IsEmpty() || !CopyJobAndWatermark(job, watermark, snapshot))
        return false;
    snapshot.source = source;
    snapshot.path.Assign(u"");
    return true;
}

bool cPreviewRefresher::TakeReadingSnapshot(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                                            const char16_t* path, cSnapshot& snapshot)
{
    if (path == nullptr || path[0] == 0 || !CopyJobAndWatermark(job, watermark, snapshot))
        return false;
    snapshot.source.reset();
    snapshot.path.Assign(path);
    return true;
}

int32_t cPreviewRefresher::GetWorkThreadCount()
{
    return std::max(1, Thread::GetPoolThreadCount() - 1);
}
