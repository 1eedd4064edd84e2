#include "batch/BatchRunControl.h"

#include "batch/BatchThread.h"

#include <utility>

cBatchRunPage::~cBatchRunPage() = default;

cBatchRunControl::cBatchRunControl(cBatchThread& thread) : m_thread(thread) {}

cBatchRunControl::~cBatchRunControl()
{
    m_dropAll = true;
    EndThread();
}

// ---- The worker's side.

void cBatchRunControl::cQueueSink::OnFileDone(uint32_t, const Container::cWideString& inputPath, bool ok,
                                              const Container::cWideString& outputName, BatchFailure)
{
    cReport report;
    report.kind = cReport::Kind::File;
    report.path = inputPath;
    report.ok = ok;
    report.outputName = outputName;
    m_owner.Push(std::move(report));
}

void cBatchRunControl::cQueueSink::OnProgress(uint32_t position, uint32_t)
{
    cReport report;
    report.kind = cReport::Kind::Progress;
    report.position = position;
    m_owner.Push(std::move(report));
}

void cBatchRunControl::cQueueSink::OnFinished()
{
    cReport report;
    report.kind = cReport::Kind::Finished;
    m_owner.Push(std::move(report));
}

void cBatchRunControl::Push(cReport&& report)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        report.run = m_run;
        m_queue.push_back(std::move(report));
        if (!m_wakePending) {
            m_wakePending = true;
            wake = true;
        }
    }
    if (wake && m_wake)
        m_wake();
}

// ---- The user-interface thread's side.

void cBatchRunControl::Drain()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_wakePending = false;
    }
    // One report at a time: handling one may pump messages, and a drain inside that one goes on in order.
    for (;;) {
        cReport report;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_queue.empty())
                return;
            const cReport& front = m_queue.front();
            // The end of the run joins the thread, which must wait until the press that waits for the pause is
            // done: it stays queued, and the wait wakes the drain again when it ends.
            if (m_waiting && !m_dropAll && front.run == m_run && front.kind == cReport::Kind::Finished) {
                m_finishDeferred = true;
                return;
            }
            report = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (m_dropAll || report.run != m_run)
            continue;
        switch (report.kind) {
        case cReport::Kind::File:
            if (m_page != nullptr)
                m_page->SetResult(report.path, report.ok ? u"True" : u"False", report.outputName);
            break;
        case cReport::Kind::Progress:
            if (m_page != nullptr)
                m_page->SetProgress(int32_t(report.position));
            break;
        case cReport::Kind::Finished:
            OnBatchFinished();
            break;
        }
    }
}

void cBatchRunControl::SetStartText(int32_t textId)
{
    m_startText = textId;
    if (m_page != nullptr)
        m_page->SetStartText(textId);
}

void cBatchRunControl::RefreshStartText()
{
    SetStartText(m_startText);
}

void cBatchRunControl::ShowNoRun()
{
    SetStartText(kStartText);
    if (m_page != nullptr) {
        m_page->SetProgress(0);
        m_page->ShowStop(false);
    }
}

void cBatchRunControl::EndThread()
{
    // Stop pauses the worker after its current file, then quits and joins it without a time limit: a worker
    // that is terminated could leave a temporary file behind or a lock of the heap held.
    if (m_thread.HasThread())
        m_thread.Stop();
}

void cBatchRunControl::StartOrPauseBatch(const cBatchSettings& job, const Quorvane::cQVScene* scene)
{
    if (m_waiting || m_page == nullptr)
        return;
    if (m_thread.HasThread()) {
        if (!m_thread.IsIdle()) {
            SetStartText(kResumeText);
            WaitForBatchIdle();
        } else {
            SetStartText(kPauseText);
            m_thread.Resume();
        }
        return;
    }

    // A new run.
    m_page->SetProgress(0);
    m_page->ShowStop(true);
    m_page->ClearResults();
    Container::cStringList paths;
    m_page->GetInputPaths(paths);
    // The rows are added as they stand: a file deleted since it was listed still gets its row, and its "False".
    m_page->AddResultRows(paths);
    {
        // No thread exists, so no report can come in while the number changes.
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_run;
    }
    if (!m_thread.Bind(job, scene, paths, &m_sink)) {
        ShowNoRun();
        return;
    }
    m_page->SetProgressRange(paths.GetCount());
    m_thread.Start();
    if (!m_thread.HasThread()) {
        ShowNoRun();
        return;
    }
    SetStartText(kPauseText);
}

void cBatchRunControl::WaitForBatchIdle()
{
    m_waiting = true;
    m_thread.PauseAndWait();
    m_waiting = false;
    // A Stop pressed while the wait dispatched messages ends the run now that the worker is idle.
    if (m_stopPending) {
        m_stopPending = false;
        EndThread();
    }
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_finishDeferred) {
            m_finishDeferred = false;
            m_wakePending = true;
            wake = true;
        }
    }
    if (wake && m_wake)
        m_wake();
}

void cBatchRunControl::StopBatch()
{
    if (!m_thread.HasThread())
        return;
    if (m_waiting) {
        // The click came through the wait of an earlier press, which is already waiting for the pause: the run
        // shows its end at once and is ended when that wait is over, after the current file.
        if (!m_stopPending) {
            m_stopPending = true;
            ShowNoRun();
        }
        return;
    }
    ShowNoRun();
    WaitForBatchIdle();
    EndThread();
}

void cBatchRunControl::OnBatchFinished()
{
    if (m_waiting)
        return;
    SetStartText(kStartText);
    if (m_page != nullptr)
        m_page->SetProgress(0);
    EndThread();
    if (m_page != nullptr)
        m_page->ShowStop(false);
}
