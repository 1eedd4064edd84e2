// Windows behaviour of the run thread: how a worker's thread ends when its object is destroyed,
// and the message pump of PauseAndWait. Waits have limits that only catch a hang.
#include "base/Event.h"
#include "base/RunThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>

using namespace Thread;

namespace
{

// Long enough that only a hang reaches it.
constexpr uint32_t kLongWaitMs = 60000;

// A busy worker whose Step returns at once, or never. It ends its thread in its own
// destructor, or leaves that to the base destructor.
class cEndingWorker : public cRunThread
{
public:
    cEndingWorker(bool stuck, bool endInOwnDestructor) : m_stuck(stuck), m_endInOwnDestructor(endInOwnDestructor) {}
    ~cEndingWorker() override
    {
        if (m_endInOwnDestructor)
            QuitThread();
    }

    bool Step() override
    {
        inStep.Set();
        while (m_stuck)
            ::Sleep(20);
        return true;
    }

    cManualEvent inStep;

private:
    const bool m_stuck;
    const bool m_endInOwnDestructor;
};

}  // namespace

TEST(RunThreadWinTest, DestroyingEndsTheThreadAndTerminatesOnlyAStuckStep)
{
    const struct
    {
        const char* name;
        bool stuck;
        bool endInOwnDestructor;
        DWORD exitCode;  // 0: the state loop returned; all bits set: terminated
    } cases[] = {
        {"busy, derived destructor", false, true, 0},
        {"stuck, derived destructor", true, true, Thread::cThread::kTerminatedExitCode},
        {"stuck, base destructor", true, false, Thread::cThread::kTerminatedExitCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto worker = std::make_unique<cEndingWorker>(c.stuck, c.endInOwnDestructor);
        worker->Start();
        ASSERT_TRUE(worker->inStep.Wait(kLongWaitMs));
        HANDLE thread = nullptr;
        ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), worker->GetHandle(), ::GetCurrentProcess(), &thread, 0,
                                      FALSE, DUPLICATE_SAME_ACCESS));
        const auto start = std::chrono::steady_clock::now();
        worker.reset();
        // A stuck Step is given the whole time-out before its thread is terminated.
        if (c.stuck) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4500));
        }
        EXPECT_EQ(::WaitForSingleObject(thread, kLongWaitMs), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        EXPECT_TRUE(::GetExitCodeThread(thread, &exitCode));
        EXPECT_EQ(exitCode, c.exitCode);
        ::CloseHandle(thread);
    }
}

namespace
{

constexpr UINT kPumpedMessage = WM_APP + 1;
std::atomic<bool> gHookSawMessage{false};
std::atomic<bool> gHookSawTimer{false};

bool CountingHook(void* message)
{
    switch (static_cast<MSG*>(message)->message) {
    case kPumpedMessage:
        gHookSawMessage = true;
        return true;
    case WM_TIMER:
        gHookSawTimer = true;
        return true;
    default:
        return false;
    }
}

// Each Step waits until the owner's pump has handed a timer message to the hook. The queue
// gives the quit message before any timer message, so by then the pump has taken the quit.
class cPumpWatchingWorker : public cRunThread
{
public:
    ~cPumpWatchingWorker() override { QuitThread(); }

    bool Step() override
    {
        inStep.Set();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongWaitMs);
        while (!gHookSawTimer && std::chrono::steady_clock::now() < deadline)
            ::Sleep(5);
        return true;
    }

    cManualEvent inStep;
};

}  // namespace

TEST(RunThreadWinTest, QuitTakenDuringPauseAndWaitStillReachesTheCallersLoop)
{
    gHookSawMessage = false;
    gHookSawTimer = false;
    SetPreTranslateHook(CountingHook);
    cPumpWatchingWorker worker;
    worker.Start();
    ASSERT_TRUE(worker.inStep.Wait(kLongWaitMs));

    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), kPumpedMessage, 0, 0));
    ::PostQuitMessage(7);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
    ASSERT_NE(timer, 0u);
    worker.PauseAndWait();
    ::KillTimer(nullptr, timer);
    SetPreTranslateHook(nullptr);
    EXPECT_TRUE(gHookSawMessage.load()) << "PauseAndWait pumps the caller's messages through the hook";
    ASSERT_TRUE(gHookSawTimer.load()) << "the pump ran past the quit message";

    bool quitSeen = false;
    WPARAM exitCode = 0;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT) {
            quitSeen = true;
            exitCode = message.wParam;
        }
    EXPECT_TRUE(quitSeen);
    EXPECT_EQ(exitCode, 7u);

    worker.Stop();
}
