// Events, plain threads and the run-thread state machine. Tests wait on conditions and assert
// order and state; a wait's limit only catches a hang, so nothing here depends on how fast or
// how loaded the machine is. The only time checks are lower bounds on time-outs.
#include "base/Event.h"
#include "base/RunThread.h"
#include "base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace Thread;

namespace
{

// Long enough that only a hang reaches it.
constexpr uint32_t kLongWaitMs = 60000;

// Polls a condition until it holds or a hang is plain.
template <typename Condition> bool WaitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongWaitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Events

TEST(EventTest, AutoAndManualReset)
{
    cAutoEvent autoEvent;
    cManualEvent manualEvent;
    EXPECT_FALSE(autoEvent.Wait(0));
    EXPECT_FALSE(manualEvent.Wait(0));

    autoEvent.Set();
    manualEvent.Set();
    EXPECT_TRUE(autoEvent.Wait(0));
    EXPECT_FALSE(autoEvent.Wait(0)) << "a successful wait resets an auto-reset event";
    EXPECT_TRUE(manualEvent.Wait(0));
    EXPECT_TRUE(manualEvent.Wait(0)) << "a manual-reset event stays signalled";
    manualEvent.Reset();
    EXPECT_FALSE(manualEvent.Wait(0));

    cManualEvent initiallySet(true);
    EXPECT_TRUE(initiallySet.IsSignalled());
    cAutoEvent autoInitiallySet(true);
    EXPECT_TRUE(autoInitiallySet.IsSignalled());
    EXPECT_FALSE(autoInitiallySet.IsSignalled());
}

TEST(EventTest, WaitTimesOutAndWakesOnSetFromAnotherThread)
{
    cAutoEvent event;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(50));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(40));

    std::thread setter([&event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.Set();
    });
    EXPECT_TRUE(event.Wait(kLongWaitMs));
    setter.join();
}

TEST(EventTest, WaitForAnyReportsTheFirstAndConsumesOnlyIt)
{
    cManualEvent quit;
    cAutoEvent start(false, &quit);
    cAutoEvent pause(false, &quit);
    cManualEvent running(false, &quit);
    cEvent* const events[] = {&quit, &start, &pause, &running};

    EXPECT_EQ(WaitForAny(events, 4, 0), kWaitTimeout);

    running.Set();
    pause.Set();
    start.Set();
    EXPECT_EQ(WaitForAny(events, 4, 0), 1);
    EXPECT_EQ(WaitForAny(events, 4, 0), 2) << "the reported auto event alone was consumed";
    EXPECT_EQ(WaitForAny(events, 4, 0), 3);
    EXPECT_EQ(WaitForAny(events, 4, 0), 3) << "a manual event is not consumed";
    quit.Set();
    EXPECT_EQ(WaitForAny(events, 4, 0), 0);
    EXPECT_TRUE(running.IsSignalled());

    // A set from another thread wakes the wait for any.
    quit.Reset();
    running.Reset();
    std::thread setter([&pause] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pause.Set();
    });
    EXPECT_EQ(WaitForAny(events, 4, kLongWaitMs), 2);
    setter.join();
    EXPECT_FALSE(pause.IsSignalled());
}

// ---------------------------------------------------------------------------------------------
// cThread

namespace
{

class cCountingThread : public cThread
{
public:
    ~cCountingThread() override { EndThread(); }
    uint32_t Run() override
    {
        ranOn = std::this_thread::get_id();
        ran.Set();
        return 42;
    }
    std::thread::id ranOn;  // written before ran is set
    cManualEvent ran;
};

}  // namespace

TEST(ThreadTest, CreateRunsTheBodyOnItsOwnThread)
{
    cCountingThread thread;
    EXPECT_FALSE(thread.HasThread());
    ASSERT_TRUE(thread.Create());
    EXPECT_TRUE(thread.HasThread());
    EXPECT_NE(thread.GetHandle(), nullptr);
    EXPECT_FALSE(thread.Create()) << "one thread per object";
    ASSERT_TRUE(thread.ran.Wait(kLongWaitMs));
    EXPECT_NE(thread.ranOn, std::this_thread::get_id());
}

namespace
{

// A body that waits for its release; what it touches lives in a block shared with the test.
struct sGate
{
    cManualEvent open;
    cManualEvent done;
};

class cGatedThread : public cThread
{
public:
    explicit cGatedThread(std::shared_ptr<sGate> gate) : m_gate(std::move(gate)) {}
    ~cGatedThread() override { EndThread(); }
    uint32_t Run() override
    {
        std::shared_ptr<sGate> gate = m_gate;  // nothing of the object is used after this
        taken.Set();
        gate->open.Wait(kLongWaitMs);
        gate->done.Set();
        return 0;
    }
    using cThread::Detach;
    using cThread::Join;
    cManualEvent taken;

private:
    std::shared_ptr<sGate> m_gate;
};

}  // namespace

TEST(ThreadTest, JoinKeepsARunningThreadAndDetachLetsItGo)
{
    auto gate = std::make_shared<sGate>();
    {
        cGatedThread thread(gate);
        EXPECT_TRUE(thread.Join(0)) << "no thread";
        ASSERT_TRUE(thread.Create());
        EXPECT_FALSE(thread.Join(20));
        EXPECT_TRUE(thread.HasThread()) << "a thread still running keeps its handle";
        gate->open.Set();
        EXPECT_TRUE(thread.Join(kLongWaitMs));
        EXPECT_FALSE(thread.HasThread());
    }

    auto stalled = std::make_shared<sGate>();
    {
        cGatedThread thread(stalled);
        ASSERT_TRUE(thread.Create());
        ASSERT_TRUE(thread.taken.Wait(kLongWaitMs));
        thread.Detach();
        EXPECT_FALSE(thread.HasThread());
    }  // the object goes while its thread still waits
    stalled->open.Set();
    EXPECT_TRUE(stalled->done.Wait(kLongWaitMs)) << "the detached thread runs on to its end";
}

// ---------------------------------------------------------------------------------------------
// cRunThread against a counting worker

namespace
{

// Counts every call. Step counts up to a limit and then reports the work done; when 'gated' is
// set, each Step waits until the test lets one step through.
class cCountingWorker : public cRunThread
{
public:
    ~cCountingWorker() override
    {
        gated = false;
        QuitThread();
    }

    bool Step() override
    {
        while (gated && stepsAllowed.load() <= steps.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int32_t done = ++steps;
        return done < stepLimit;
    }
    bool OnTimer() override
    {
        if (timers.load() == 0)
            stepsAtFirstTimer = steps.load();
        ++timers;
        return true;
    }
    void OnQuit() override
    {
        stepsAtQuit = steps.load();
        ++quits;
    }
    void OnResume() override { ++resumes; }
    void OnPause(bool pausing) override
    {
        ++pauses;
        pausedWith = pausing;
        // The controller has set the pause request by now: a Step released here ends before
        // the worker next looks at its events, so the pause is seen exactly after it.
        if (releaseOnPause.exchange(false))
            stepsAllowed = 1000;
    }

    // The events as the owner's view of the state.
    bool IsSet(cEvent& event) { return event.Wait(0); }
    bool Idle() { return IsSet(m_idle); }
    bool Running() { return IsSet(m_running); }
    bool PausePending() { return IsSet(m_pause); }  // consumes it when set
    void EndNow() { QuitThread(); }
    cManualEvent& Quit() { return m_quit; }
    cAutoEvent& StartEvent() { return m_start; }

    std::atomic<int32_t> stepLimit{1000000000};
    std::atomic<bool> gated{false};
    std::atomic<int32_t> stepsAllowed{0};
    std::atomic<bool> releaseOnPause{false};

    std::atomic<int32_t> steps{0};
    std::atomic<int32_t> timers{0};
    std::atomic<int32_t> quits{0};
    std::atomic<int32_t> resumes{0};
    std::atomic<int32_t> pauses{0};
    std::atomic<bool> pausedWith{false};
    std::atomic<int32_t> stepsAtFirstTimer{-1};
    std::atomic<int32_t> stepsAtQuit{-1};
};

}  // namespace

TEST(RunThreadTest, FreshObjectIsIdleWithoutThread)
{
    cCountingWorker worker;
    EXPECT_FALSE(worker.HasThread());
    EXPECT_TRUE(worker.Idle());
    EXPECT_FALSE(worker.IsSet(worker.Quit()));
    EXPECT_FALSE(worker.IsSet(worker.StartEvent()));
    EXPECT_FALSE(worker.PausePending());
    EXPECT_FALSE(worker.Running());

    worker.Stop();  // without a thread: nothing
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.pauses.load(), 0);
}

TEST(RunThreadTest, StepReportingDoneLeavesIdleAndResumeStepsAgain)
{
    cCountingWorker worker;
    worker.stepLimit = 1;
    worker.Start();
    EXPECT_TRUE(worker.HasThread());
    EXPECT_EQ(worker.resumes.load(), 1);
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == 1 && worker.Idle(); }));
    EXPECT_FALSE(worker.Running());
    EXPECT_FALSE(worker.PausePending());
    EXPECT_EQ(worker.steps.load(), 1);

    worker.Resume();
    EXPECT_EQ(worker.resumes.load(), 2);
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == 2 && worker.Idle(); }));

    worker.Stop();
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.quits.load(), 1);
    EXPECT_EQ(worker.steps.load(), 2);
}

TEST(RunThreadTest, QuitWinsOverRunning)
{
    cCountingWorker worker;
    worker.gated = true;
    worker.stepsAllowed = 2;
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == 2; }));

    // The worker is inside its third Step with running set. Quit arrives meanwhile, so the
    // next wait sees both and must report quit.
    worker.Quit().Set();
    worker.stepsAllowed = 1000;
    ASSERT_TRUE(WaitFor([&] { return worker.quits.load() == 1; }));
    EXPECT_EQ(worker.steps.load(), 3);
    EXPECT_FALSE(worker.Running()) << "quit resets running";
    EXPECT_TRUE(worker.Idle());
}

TEST(RunThreadTest, StartEventSetsTheWorkerRunning)
{
    cCountingWorker worker;
    worker.stepLimit = 3;
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == 3 && worker.Idle(); }));
    worker.StartEvent().Set();
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == 4 && worker.Idle(); }));
    EXPECT_EQ(worker.resumes.load(), 1) << "the start event calls no controller hook";
}

TEST(RunThreadTest, OnTimerRepeatsWhileIdleAlsoAfterTheWork)
{
    cCountingWorker worker;
    worker.stepLimit = 1;
    const auto started = std::chrono::steady_clock::now();
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.timers.load() >= 2; }));
    // Each call follows a full 500 ms wait without events (a little slack for coarse system
    // timers); a worker that called OnTimer without waiting would be far below this.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2 * 450));
    EXPECT_EQ(worker.stepsAtFirstTimer.load(), 1) << "the first call comes after the work is done";
    EXPECT_EQ(worker.steps.load(), 1);
    EXPECT_TRUE(worker.Idle());
}

TEST(RunThreadTest, PauseAndWaitOnIdleWorkerReturnsAtOnce)
{
    cCountingWorker worker;
    worker.PauseAndWait();  // no thread yet
    EXPECT_EQ(worker.pauses.load(), 1);
    EXPECT_TRUE(worker.pausedWith.load());
    EXPECT_FALSE(worker.PausePending());

    worker.stepLimit = 1;
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.Idle(); }));
    worker.PauseAndWait();
    EXPECT_EQ(worker.pauses.load(), 2);
    EXPECT_FALSE(worker.PausePending()) << "an idle worker gets no pause request";
}

TEST(RunThreadTest, PauseResumeToggleAndStopAgainstASteppingWorker)
{
    cCountingWorker worker;
    worker.gated = true;

    // Toggle without a thread starts.
    worker.Toggle();
    EXPECT_TRUE(worker.HasThread());
    EXPECT_EQ(worker.resumes.load(), 1);
    worker.stepsAllowed = 3;
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == 3; }));
    EXPECT_FALSE(worker.Idle());

    // The worker waits inside its fourth Step until OnPause lets it go. The pause is seen
    // before the fifth.
    worker.releaseOnPause = true;
    worker.PauseAndWait();
    EXPECT_TRUE(worker.Idle());
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(worker.pauses.load(), 1);
    const int32_t pausedAt = worker.steps.load();
    EXPECT_EQ(pausedAt, 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(worker.steps.load(), pausedAt) << "no Step while paused";

    // Toggle on an idle worker resumes.
    worker.stepsAllowed = pausedAt + 2;
    worker.Toggle();
    EXPECT_EQ(worker.resumes.load(), 2);
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == pausedAt + 2; }));
    EXPECT_FALSE(worker.Idle());

    // Toggle on a busy worker pauses.
    worker.stepsAllowed = 1000000;
    worker.Toggle();
    EXPECT_TRUE(worker.Idle());
    EXPECT_EQ(worker.pauses.load(), 2);

    worker.Resume();
    EXPECT_EQ(worker.resumes.load(), 3);
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() > pausedAt + 10; }));

    // Stop on a busy worker pauses, quits and forgets the thread.
    worker.Stop();
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.pauses.load(), 3);
    EXPECT_EQ(worker.quits.load(), 1);
    const int32_t stoppedAt = worker.steps.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(worker.steps.load(), stoppedAt);

    // A new Start after Stop creates a new thread.
    worker.stepsAllowed = stoppedAt + 1;
    worker.Start();
    EXPECT_TRUE(worker.HasThread());
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() == stoppedAt + 1; }));
}

TEST(RunThreadTest, QuitThreadEndsABusyWorkerAtOnce)
{
    // What a derived destructor does: the quit is seen before the next Step, so the worker's
    // loop has ended (OnQuit ran) by the time EndNow returns; a worker that missed it would
    // have been given up on after the time-out with OnQuit not called.
    cCountingWorker worker;
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return worker.steps.load() > 10; }));
    worker.EndNow();
    EXPECT_FALSE(worker.HasThread());
    EXPECT_EQ(worker.quits.load(), 1);
    EXPECT_EQ(worker.steps.load(), worker.stepsAtQuit.load()) << "no Step after the quit";
}
