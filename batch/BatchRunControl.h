#pragma once
// Start, pause, resume and stop of the batch worker on its own thread, and the end of a run, driven from the
// user-interface thread through the run page: its Start button (whose text tells what the next press does), its
// Stop button, its progress bar and its result list.
//
// The worker never touches the page. It reports to a queue that belongs to the control; every report carries the
// number of the run it belongs to. After each report the control's wake callback runs on the worker's thread (the
// program posts a message to its main window there); Drain, on the user-interface thread, then hands the reports
// to the page in order. A report of an earlier run (a stopped run's last "finished", still queued when a new run
// starts) is dropped, so it never ends the new run.
//
// States, as the Start button shows them: no run ("Start", no thread), running ("Pause"), paused ("Resume"),
// finished (the worker reached the end; "Pause" until the end is drained, which joins the thread and returns to no
// run).

#include "base/StringList.h"
#include "base/WideString.h"
#include "batch/BatchResultSink.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

class cBatchSettings;
class cBatchThread;
namespace Quorvane
{
class cQVScene;
}

// The run page as the run control sees it. Every call comes on the user-interface thread.
class cBatchRunPage
{
public:
    virtual ~cBatchRunPage();

    // The Start button shows the language text of the id (an empty text when the table has none).
    virtual void SetStartText(int32_t textId) = 0;
    // Shows (without activation) or hides the Stop button.
    virtual void ShowStop(bool show) = 0;
    // The progress bar's range becomes 0 to maximum and the bar is redrawn.
    virtual void SetProgressRange(int32_t maximum) = 0;
    virtual void SetProgress(int32_t position) = 0;
    // Empties the result list.
    virtual void ClearResults() = 0;
    // Appends a result row for each path, without looking at the disk.
    virtual void AddResultRows(const Container::cStringList& paths) = 0;
    // Fills the result and new-name columns of the row of that path, scrolls it into view and repaints the list;
    // nothing when no row has that path.
    virtual void SetResult(const Container::cWideString& path, const char16_t* result,
                           const Container::cWideString& outputName) = 0;
    // The paths of the input list, in row order.
    virtual void GetInputPaths(Container::cStringList& paths) = 0;
};

class cBatchRunControl
{
public:
    // Texts of the Start button.
    static constexpr int32_t kPauseText = 45170;
    static constexpr int32_t kResumeText = 45190;
    static constexpr int32_t kStartText = 45191;

    explicit cBatchRunControl(cBatchThread& thread);
    // Ends a thread that is still there (after its current file), so that the queue outlives it.
    ~cBatchRunControl();
    cBatchRunControl(const cBatchRunControl&) = delete;
    cBatchRunControl& operator=(const cBatchRunControl&) = delete;

    // The page the control drives (null: none; the operations then do nothing but drain).
    void SetPage(cBatchRunPage* page) { m_page = page; }
    // Called on the worker's thread when a report was queued while none was waiting; it must only wake the
    // user-interface thread, which then calls Drain.
    void SetWake(std::function<void()> wake) { m_wake = std::move(wake); }

    // The Start button. With no thread: a new run of the job over the input list's paths (scene: the watermark,
    // null for none). With a thread: pauses a working worker (the button reads "Resume" at once, then the call
    // waits for the pause), or resumes an idle one. Ignored while an earlier press still waits for a pause.
    void StartOrPauseBatch(const cBatchSettings& job, const Quorvane::cQVScene* scene);
    // The Stop button: "Start", progress 0, Stop hidden, then the worker pauses after its current file and the
    // thread is ended and joined. Nothing without a thread. Pressed while a press waits for a pause (its wait
    // dispatches the click), it shows the same at once and the thread is ended and joined when that wait is over.
    void StopBatch();
    // Asks the worker to pause and waits until it is idle (pumping the thread's messages on Windows); then ends
    // the run when a Stop came in meanwhile.
    void WaitForBatchIdle();
    // The end of a run: "Start", progress 0, the thread (if any) ended and joined, Stop hidden. Ignored while a
    // press waits for a pause.
    void OnBatchFinished();

    // Hands every queued report of the current run to the page, in order; reports of earlier runs are dropped.
    void Drain();
    // From now on Drain drops every report (the window that shows them is going).
    void DropReports() { m_dropAll = true; }

    // The Start button's text again (after a retranslation gave it its template text).
    void RefreshStartText();

    // A press is waiting for the worker to pause.
    bool IsWaiting() const { return m_waiting; }
    int32_t GetStartText() const { return m_startText; }
    uint32_t GetRunNumber() const { return m_run; }

private:
    struct cReport
    {
        enum class Kind : uint8_t { File, Progress, Finished };
        uint32_t run = 0;
        Kind kind = Kind::Finished;
        Container::cWideString path;
        Container::cWideString outputName;
        bool ok = false;
        uint32_t position = 0;
    };

    // The worker's sink: queues each report with the run number it was bound with.
    class cQueueSink : public cBatchResultSink
    {
    public:
        explicit cQueueSink(cBatchRunControl& owner) : m_owner(owner) {}
        void OnFileDone(uint32_t index, const Container::cWideString& inputPath, bool ok,
                        const Container::cWideString& outputName, BatchFailure failure) override;
        void OnProgress(uint32_t position, uint32_t total) override;
        void OnFinished() override;

    private:
        cBatchRunControl& m_owner;
    };

    void Push(cReport&& report);
    void SetStartText(int32_t textId);
    // Back to no run: "Start", Stop hidden, progress 0.
    void ShowNoRun();
    // Ends and joins the thread when there is one.
    void EndThread();

    cBatchThread& m_thread;
    cBatchRunPage* m_page = nullptr;
    std::function<void()> m_wake;
    cQueueSink m_sink{*this};
    std::mutex m_lock;
    std::deque<cReport> m_queue;  // under m_lock
    bool m_wakePending = false;   // under m_lock
    bool m_finishDeferred = false;  // under m_lock: Drain met the end of the run while a press waited
    // The run the worker reports for; read by the worker under m_lock, changed only while no thread exists.
    uint32_t m_run = 0;
    int32_t m_startText = kStartText;
    bool m_waiting = false;
    // A Stop came in while a press waited for the pause: the thread is ended when the wait is over.
    bool m_stopPending = false;
    bool m_dropAll = false;
};
