#include "app/PreviewRefresher.h"

#include <new>
#include <utility>

#include "app/PreviewProcessing.h"
#include "document/QVScene.h"

cPreviewRefresher::cPreviewRefresher(cTakeSnapshot take, cWake wake, cProcess process)
    : m_take(std::move(take)), m_wake(std::move(wake)), m_process(std::move(process))
{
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
        m_stale = true;
        return;
    }
    Start();
}

void cPreviewRefresher::Start()
{
    m_stale = false;
    std::unique_ptr<cSnapshot> snapshot;
    try {
        snapshot = std::make_unique<cSnapshot>();
        if (!m_take || !m_take(*snapshot))
            return;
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
    }
    m_running = true;
    m_changed.notify_one();
}

bool cPreviewRefresher::TakeResult(cResult& result)
{
    std::unique_ptr<cResult> done;
    uint64_t number = 0;
    {
        std::lock_guard<std::mutex> held(m_lock);
        done = std::move(m_done);
        number = m_doneNumber;
    }
    if (!done)
        return false;
    m_running = false;
    const bool show = !m_closed && number > m_dropUpTo;
    if (show)
        result = std::move(*done);
    done.reset();
    if (m_stale && !m_closed)
        Start();
    return show;
}

void cPreviewRefresher::Supersede()
{
    m_dropUpTo = m_started;
    m_stale = false;
    std::lock_guard<std::mutex> held(m_lock);
    if (m_work) {
        // Not begun: it never runs, so no result will come for it.
        m_work.reset();
        m_running = false;
    }
}

void cPreviewRefresher::Close()
{
    m_closed = true;
    m_stale = false;
    m_dropUpTo = m_started;
    {
        std::lock_guard<std::mutex> held(m_lock);
        m_quit = true;
        m_work.reset();
    }
    m_changed.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> held(m_lock);
    m_done.reset();
    m_running = false;
}

void cPreviewRefresher::Work()
{
    for (;;) {
        std::unique_ptr<cSnapshot> snapshot;
        uint64_t number = 0;
        {
            std::unique_lock<std::mutex> held(m_lock);
            m_changed.wait(held, [this] { return m_quit || m_work != nullptr; });
            if (m_quit)
                return;
            snapshot = std::move(m_work);
            number = m_workNumber;
        }
        std::unique_ptr<cResult> result;
        try {
            result = std::make_unique<cResult>();
            result->source = snapshot->source;
            m_process(*snapshot, *result);
        } catch (const std::bad_alloc&) {
            // An empty result: the previews show nothing, as a refresh that runs out of memory on the user-interface
            // thread leaves them.
            if (result) {
                result->processed.Free();
                result->shown.Free();
            }
        }
        snapshot.reset();
        {
            std::lock_guard<std::mutex> held(m_lock);
            if (m_quit)
                return;
            m_done = std::move(result);
            m_doneNumber = number;
        }
        if (m_wake)
            m_wake();
    }
}

void cPreviewRefresher::MakePreviewResult(cSnapshot& snapshot, cResult& result)
{
    static const Quorvane::cQVScene kNoWatermark;
    result.processed.Free();
    result.shown.Free();
    if (!snapshot.source)
        return;
    ProcessPreviewPair(*snapshot.source, snapshot.job, snapshot.watermark ? *snapshot.watermark : kNoWatermark,
                       result.processed, result.shown);
}

bool cPreviewRefresher::TakePreviewSnapshot(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                                            const std::shared_ptr<const Painter::cPicture>& source, cSnapshot& snapshot)
{
    if (!source || source->IsEmpty() || !snapshot.job.CopyFrom(job))
        return false;
    if (watermark != nullptr && watermark->GetRoot().GetChildCount() > 0) {
        snapshot.watermark = watermark->Clone();
        if (!snapshot.watermark)
            return false;
    } else {
        snapshot.watermark.reset();
    }
    snapshot.source = source;
    return true;
}
