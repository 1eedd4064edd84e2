#pragma once
// The previews' refresh off the user-interface thread, the latest state winning.
//
// The user-interface thread asks for a refresh whenever the state the previews show changes (Request). When no
// refresh runs, one starts at once on a snapshot of that state: copies of the job and the watermark scene, and the
// preview source, which is shared and never changed (a new source is a new picture), so that the worker reads it
// without a copy while the user goes on. While a refresh runs, further requests only mark the previews stale; when
// it ends, one more starts with the state of that moment. So a drag step costs the user-interface thread a flag,
// and the previews follow at the pace one refresh allows.
//
// The worker calls the wake callback when a result is ready (the program posts a message to its main window
// there); the user-interface thread then takes it (TakeResult) and shows it. Results arrive in the order their
// snapshots were taken. A result is dropped when a refresh made on the user-interface thread, or a new source,
// came after its snapshot (Supersede), and when the refresher closes (Close): a result older than one already shown
// is never shown.
//
// Every operation but the processing runs on the user-interface thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "batch/BatchSettings.h"
#include "painter/Picture.h"

namespace Quorvane
{
class cQVScene;
}

class cPreviewRefresher
{
public:
    // What one refresh works on, taken on the user-interface thread.
    struct cSnapshot
    {
        cBatchSettings job;
        // Null: no watermark.
        std::unique_ptr<Quorvane::cQVScene> watermark;
        std::shared_ptr<const Painter::cPicture> source;
    };
    // What it makes.
    struct cResult
    {
        // The source it was made from.
        std::shared_ptr<const Painter::cPicture> source;
        // The job's steps and the watermark without the crop: the crop page's view.
        Painter::cPicture processed;
        // The same cut to the job's crop when the crop applies: the preview's after view.
        Painter::cPicture shown;
    };
    // Fills a snapshot of the state now; false when there is nothing to refresh (no source, no memory).
    using cTakeSnapshot = std::function<bool(cSnapshot&)>;
    // Runs on the worker: makes the result of a snapshot (MakePreviewResult unless a test replaces it).
    using cProcess = std::function<void(cSnapshot&, cResult&)>;
    // Runs on the worker after a result was stored; it must only wake the user-interface thread.
    using cWake = std::function<void()>;

    cPreviewRefresher(cTakeSnapshot take, cWake wake, cProcess process = MakePreviewResult);
    // Close.
    ~cPreviewRefresher();
    cPreviewRefresher(const cPreviewRefresher&) = delete;
    cPreviewRefresher& operator=(const cPreviewRefresher&) = delete;

    // The state changed: a refresh starts now when none runs, otherwise the previews are marked stale. Nothing after
    // Close.
    void Request();
    // After a wake: true when the refresh that ended is to be shown, its result then moved into result. When the
    // previews are stale, the next refresh starts (before the caller shows this one). False for a dropped result and
    // when no result is waiting.
    bool TakeResult(cResult& result);
    // The previews were made again on this thread, or the source changed: the result of every refresh started so far
    // is dropped, a refresh not yet begun is not run, and the stale mark goes.
    void Supersede();
    // Drops whatever runs, lets the worker end its current refresh (the only wait: at most one refresh) and ends the
    // thread. Requests are ignored from then on.
    void Close();

    // A refresh runs or its result waits to be taken, or the previews are stale.
    bool IsBusy() const { return m_running || m_stale; }
    bool IsStale() const { return m_stale; }
    // How many refreshes have started.
    uint64_t GetStartedCount() const { return m_started; }

    // The work of one refresh: the job's steps on the source (ProcessPreviewPicture), and the cut to the crop.
    static void MakePreviewResult(cSnapshot& snapshot, cResult& result);
    // A snapshot of this state: a deep copy of the job, a copy of the scene (none when it is null) and the shared
    // source. False when the source is null or empty or memory runs out.
    static bool TakePreviewSnapshot(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                                    const std::shared_ptr<const Painter::cPicture>& source, cSnapshot& snapshot);

private:
    // Takes a snapshot and hands it to the worker (made on first use).
    void Start();
    // The worker's loop.
    void Work();

    cTakeSnapshot m_take;
    cWake m_wake;
    cProcess m_process;

    // The user-interface thread's own state.
    bool m_running = false;
    bool m_stale = false;
    bool m_closed = false;
    uint64_t m_started = 0;
    // Results of refreshes numbered up to this one are dropped.
    uint64_t m_dropUpTo = 0;

    // Shared with the worker, under the lock.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::unique_ptr<cSnapshot> m_work;
    uint64_t m_workNumber = 0;
    std::unique_ptr<cResult> m_done;
    uint64_t m_doneNumber = 0;
    bool m_quit = false;

    std::thread m_thread;
};
