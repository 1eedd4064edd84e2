#include "base/RunThread.h"

#include <atomic>

namespace Thread
{

namespace
{

std::atomic<PreTranslateHook> gPreTranslateHook{nullptr};

} // namespace

void SetPreTranslateHook(PreTranslateHook hook)
{
    gPreTranslateHook.store(hook, std::memory_order_release);
}

PreTranslateHook GetPreTranslateHook()
{
    return gPreTranslateHook.load(std::memory_order_acquire);
}

// All five events share quit's lock, so that the worker's wait for any of them is exact on
// Linux.
cRunThread::cRunThread()
    : m_quit(false)
    , m_start(false, &m_quit)
    , m_pause(false, &m_quit)
    , m_running(false, &m_quit)
    , m_idle(true, &m_quit)
{
}

cRunThread::~cRunThread()
{
    QuitThread();
}

void cRunThread::QuitThread()
{
    if (!HasThread())
        return;
    m_quit.Set();
    EndThread(kEndTimeoutMs);
}

uint32_t cRunThread::Run()
{
    // The order is the priority: quit wins over everything, running comes last.
    cEvent* const events[] = {&m_quit, &m_start, &m_pause, &m_running};
    for (;;)
    {
        switch (WaitForAny(events, 4, kTimerMs))
        {
        case 0: // quit
            m_running.Reset();
            m_idle.Set();
            OnQuit();
            return 0;
        case 1: // start
            m_idle.Reset();
            m_running.Set();
            break;
        case 2: // pause, consumed by the wait
            m_running.Reset();
            m_idle.Set();
            break;
        case 3: // running
            if (!Step())
            {
                m_running.Reset();
                m_idle.Set();
                m_pause.Reset();
            }
            break;
        case kWaitTimeout:
            OnTimer();
            break;
        default: // a failed wait: try again
            break;
        }
    }
}

void cRunThread::Start()
{
    m_quit.Reset();
    m_pause.Reset();
    m_running.Reset();
    m_idle.Set();
    if (!HasThread())
        Create();
    m_idle.Reset();
    m_running.Set();
    OnResume();
}

void cRunThread::PauseAndWait()
{
    if (!m_idle.IsSignalled())
        m_pause.Set();
    OnPause(true);
    PumpMessagesUntilIdle();
}

void cRunThread::Resume()
{
    if (!m_idle.IsSignalled())
        return;
    m_idle.Reset();
    m_running.Set();
    OnResume();
}

void cRunThread::Toggle()
{
    if (!HasThread())
        Start();
    else if (!m_idle.IsSignalled())
        PauseAndWait();
    else
        Resume();
}

void cRunThread::Stop()
{
    if (!HasThread())
        return;
    PauseAndWait();
    m_quit.Set();
    EndThread(kInfinite);
}

} // namespace Thread
