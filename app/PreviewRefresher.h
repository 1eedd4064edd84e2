#pragma once
// The previews' refresh off the user-interface thread, the latest state winning.
//
// The user-interface thread asks for a refresh whenever the state the previews show changes (Request). When no
// refresh runs, one starts at once on a snapshot of that state: copies of the job and the watermark scene, and the
// preview source, which is shared and never changed (a new source is a new picture), so that the worker reads it
// without a copy while the user goes on; or, for a new source, its path, so that the worker reads the file too.
// While a refresh runs, further requests only mark the previews stale; when it ends, one more starts with the state
// of that moment. So a drag step costs the user-interface thread a flag, and the previews follow at the pace one
// refresh allows.
//
// The worker calls the wake callback when a refresh has ended (the program posts a message to its main window
// there); the user-interface thread then takes the result (TakeResult) and shows it. Results arrive in the order
// their snapshots were taken. A result is dropped when a refresh made on the user-interface thread, or a new source,
// came after its snapshot (Supersede), and when the refresher closes (Close): a result older than one already shown
// is never shown. Both also cancel the refresh that runs: its reading and steps stop between row bands, and a
// stopped refresh shows nothing. Every refresh that ends ends the busy state when it is taken, with a result or
// without one; a wake that could not be delivered is made good by the next request. Stopping does not wait for the
// worker: a window that closes goes at once while the worker stops its refresh and frees what it holds.
//
// The worker's loops run on at most one thread fewer than the pool has (one on a single processor), so that the
// user-interface thread always finds a processor. The large buffers of pictures freed on the worker are kept for the
// next refresh's pictures of the same size while refreshes follow each other (Painter::cPixelBlockCache), and given
// back after a pause without a refresh: a drag's refreshes do not map and unmap their buffers every time. The pause
// is a parameter and is measured with the refresher's clock, which a test may replace.
//
// Every operation but the processing runs on the user-interface thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Cancellation.h"
#include "base/WideString.h"
#include "batch/BatchSettings.h"
#include "painter/Picture.h"
#include "window/PictureViewRules.h"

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
        // Null while a new source is to be read from the path.
        std::shared_ptr<const Painter::cPicture> source;
        // Not empty: the source is read from this file first.
        Container::cWideString path;
        // How the views that show the result draw: the before view, the crop page's view and the after view. A
        // look with an empty client asks for no view picture.
        Window::cPictureViewLook beforeLook, processedLook, shownLook;
    };
    // What it makes.
    struct cResult
    {
        // The source it was made from (null when a new source could not be read).
        std::shared_ptr<const Painter::cPicture> source;
        // The refresh read a new source from its path, whether or not the file could be read.
        bool read = false;
        // After a read: the source's pixels again, for the before view to take.
        Painter::cPicture before;
        // The job's steps and the watermark without the crop: the crop page's view.
        Painter::cPicture processed;
        // The same cut to the job's crop when the crop applies: the preview's after view.
        Painter::cPicture shown;
        // What each of the three views renders of its picture, made with the snapshot's looks (empty where the
        // picture does not fit the view whole, or for an empty look), so that showing a result scales nothing on the
        // user-interface thread.
        Window::cViewPicture beforeView, processedView, shownView;
    };
    // Fills a snapshot of the state now; false when there is nothing to refresh (no source, no memory).
    using cTakeSnapshot = std::function<bool(cSnapshot&)>;
    // Runs on the worker: makes the result of a snapshot (MakePreviewResult unless a test replaces it), asking the
    // cancellation source as it goes.
    using cProcess = std::function<void(cSnapshot&, cResult&, const Thread::cCancellation&)>;
    // Runs on the worker after a refresh has ended; it must only wake the user-interface thread, and tells whether
    // the wake was sent.
    using cWake = std::function<bool()>;
    // The time now, read on the worker.
    using cClock = std::function<std::chrono::steady_clock::time_point()>;

    // The program's pause: the worker gives back the buffers it keeps after this long without a refresh.
    static constexpr std::chrono::milliseconds kKeptBufferPause{2000};

    cPreviewRefresher(cTakeSnapshot take, cWake wake, cProcess process = MakePreviewResult,
                      cClock clock = std::chrono::steady_clock::now,
                      std::chrono::milliseconds keptBufferPause = kKeptBufferPause);
    // Close.
    ~cPreviewRefresher();
    cPreviewRefresher(const cPreviewRefresher&) = delete;
    cPreviewRefresher& operator=(const cPreviewRefresher&) = delete;

    // The state changed: a refresh starts now when none runs, otherwise the previews are marked stale. A refresh
    // that ended without its wake reaching this thread is taken and dropped first, so that one starts now. Nothing
    // after Close.
    void Request();
    // After a wake: a refresh that ended ends the busy state, and true when it is to be shown, its result then moved
    // into result. When the previews are stale, the next refresh starts (before the caller shows this one) unless
    // startStale is false: the caller then calls StartIfStale once the state its snapshot reads is up to date. False
    // for a dropped or stopped refresh, one that made no result, and when none has ended.
    bool TakeResult(cResult& result, bool startStale = true);
    // Starts the next refresh when the previews are stale and none runs.
    void StartIfStale();
    // The previews were made again on this thread, or the source changed: the result of every refresh started so far
    // is dropped, the one that runs is cancelled, a refresh not yet begun is not run, and the stale mark goes.
    void Supersede();
    // Pictures the user-interface thread no longer needs: the worker frees them, so that large buffers do not go
    // back to the system on this thread (the picture ends empty): at once when it is idle, else when the running
    // refresh ends, before its wake. Freed here when there is no worker.
    void Discard(Painter::cPicture& picture);
    void Discard(std::shared_ptr<const Painter::cPicture> picture);
    // Every picture of a result that is not shown, its source included, the same way.
    void Discard(cResult& result);
    // Drops and cancels whatever runs and tells the worker to end, without waiting for it: the worker frees what it
    // was given to free, a result not taken and the buffers it keeps, and ends. Requests are ignored from then on,
    // pictures discarded later are freed on the calling thread, and no wake is sent once this has returned.
    void Stop();
    // Stop, then waits until the worker has ended.
    void Close();
    // Replaces the work of a refresh (a test's); only before the first refresh has started: false after.
    bool SetProcess(cProcess process);

    // A refresh runs or its result waits to be taken, or the previews are stale.
    bool IsBusy() const { return m_running || m_stale; }
    bool IsStale() const { return m_stale; }
    // Stop or Close has been called.
    bool IsStopped() const { return m_closed; }
    // How many refreshes have started.
    uint64_t GetStartedCount() const { return m_started; }
    // The bytes of freed buffers the worker keeps for later refreshes, as it last left them.
    uint64_t GetKeptBytes() const { return m_keptBytes.load(); }

    // The work of one refresh: the new source read from the path when there is one, the job's steps on the source
    // (ProcessPreviewPair), the cut to the crop, and the views' pictures of the snapshot's looks; nothing once the
    // cancellation source is cancelled.
    static void MakePreviewResult(cSnapshot& snapshot, cResult& result, const Thread::cCancellation& cancellation);
    // A snapshot of this state: a deep copy of the job, a copy of the scene (none when it is null) and the shared
    // source. False when the source is null or empty or memory runs out.
    static bool TakePreviewSnapshot(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                                    const std::shared_ptr<const Painter::cPicture>& source, cSnapshot& snapshot);
    // The same with the path of a new source to read instead of a source. False for an empty path.
    static bool TakeReadingSnapshot(const cBatchSettings& job, const Quorvane::cQVScene* watermark,
                                    const char16_t* path, cSnapshot& snapshot);
    // How many threads run the loops of one refresh: one fewer than the pool's, at least one.
    static int32_t GetWorkThreadCount();

private:
    // Takes a snapshot and hands it to the worker (made on first use).
    void Start();
    // The worker's loop.
    void Work();

    cTakeSnapshot m_take;
    cWake m_wake;
    cProcess m_process;
    cClock m_clock;
    std::chrono::milliseconds m_keptBufferPause;

    // The user-interface thread's own state.
    bool m_running = false;
    bool m_stale = false;
    bool m_closed = false;
    uint64_t m_started = 0;
    // Results of refreshes numbered up to this one are dropped.
    uint64_t m_dropUpTo = 0;
    // The running refresh's.
    std::shared_ptr<Thread::cCancellation> m_cancel;

    // Shared with the worker, under the lock.
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::unique_ptr<cSnapshot> m_work;
    uint64_t m_workNumber = 0;
    std::shared_ptr<Thread::cCancellation> m_workCancel;
    // A refresh has ended and waits to be taken; its result may be null (none, or stopped).
    bool m_ended = false;
    std::unique_ptr<cResult> m_done;
    uint64_t m_doneNumber = 0;
    // The wake after the last end was not sent.
    bool m_wakeLost = false;
    // Pictures to free.
    std::vector<std::shared_ptr<const Painter::cPicture>> m_discarded;
    bool m_quit = false;
    // Held by the worker while it sends a wake, and by Stop after it has told the worker to end.
    std::mutex m_wakeLock;
    // Written by the worker alone.
    std::atomic<uint64_t> m_keptBytes{0};

    std::thread m_thread;
};
