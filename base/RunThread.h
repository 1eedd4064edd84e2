#pragma once
// A reusable worker: a thread that sleeps until it is told to run, then calls Step again and
// again until the work is done, a pause is requested or it is told to quit. While nothing
// happens it calls OnTimer every 500 ms.
//
// The owner drives the worker only through five events:
//   quit    ends the thread;
//   start   tells the worker to start working (the controller sets running directly instead);
//   pause   a one-shot request to stop working;
//   running tells the worker to work;
//   idle    tells the owner that the worker is not working.
// Start, PauseAndWait, Resume, Toggle and Stop run on the owner's thread; Run, Step, OnTimer
// and OnQuit on the worker's; OnResume and OnPause on the owner's. The data Step works on is not
// locked here: the owner must not change it while the worker works.

#include "base/Event.h"
#include "base/Thread.h"

#include <cstdint>

namespace Thread
{

// Sees each message that PauseAndWait takes from the owner's queue before it is translated and
// dispatched; returns true when it consumed the message. The argument is the Windows MSG.
using PreTranslateHook = bool (*)(void* message);

// Sets the hook that PauseAndWait's message pump calls (null: none). Windows only uses it.
void SetPreTranslateHook(PreTranslateHook hook);
PreTranslateHook GetPreTranslateHook();

class cRunThread : public cThread
{
public:
    // How long the idle worker waits for an event before it calls OnTimer.
    static constexpr uint32_t kTimerMs = 500;

    cRunThread();
    // When a thread exists: signals quit, waits up to 5000 ms, terminates the thread when it has
    // not ended. A derived class must call QuitThread in its own destructor: by the time this
    // one runs, the derived part that Step uses is gone.
    ~cRunThread() override;

    // The state loop on the worker thread; returns 0.
    uint32_t Run() override;

    // One unit of work; false when the work is done.
    virtual bool Step() = 0;
    // Called after 500 ms without any event; the result is ignored.
    virtual bool OnTimer() { return false; }
    // Called on the worker thread when quit is seen, just before the loop ends.
    virtual void OnQuit() {}
    // Called by the controller on its thread after it has set the worker running.
    virtual void OnResume() {}
    // Called by the controller when it pauses (with true).
    virtual void OnPause(bool /*pausing*/) {}

    // Controller operations, on the owner's thread.

    // Creates the thread on first use and sets the worker running.
    void Start();
    // Asks a busy worker to pause and waits until it is idle, pumping the owner's messages
    // meanwhile (on Linux it sleeps 10 ms between checks). A quit message taken while waiting
    // is posted again, with its exit code, after the wait.
    void PauseAndWait();
    // Sets an idle worker running again.
    void Resume();
    // The action of one Start/Pause/Resume button.
    void Toggle();
    // Pauses, quits and waits for the thread without time-out, then forgets it; a later Start
    // creates a new thread. Without a thread nothing happens.
    void Stop();
    // True while the worker is not working: no thread yet, paused, finished or ended.
    bool IsIdle() { return m_idle.IsSignalled(); }

protected:
    // Signals quit, waits up to 5000 ms for the thread to end and terminates it when it has not
    // (Linux leaves it running detached). Nothing happens without a thread.
    void QuitThread();

    // Declared in this order so that they are destroyed idle first and quit last.
    cManualEvent m_quit;
    cAutoEvent m_start;
    cAutoEvent m_pause;
    cManualEvent m_running;
    cManualEvent m_idle;

private:
    // PauseAndWait's wait: returns once idle is signalled.
    void PumpMessagesUntilIdle();
};

} // namespace Thread
