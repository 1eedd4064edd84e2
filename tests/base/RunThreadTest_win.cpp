// Windows behaviour of the run thread: termination of a worker that does not end, and the
// message pump of PauseAndWait.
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

constexpr uint32_t kLongWaitMs = 10000;

// A worker whose first Step never returns. It ends its thread in its own destructor, or leaves
// that to the base destructor.
class cStuckWorker : public cRunThread
{
public:
    explicit cStuckWorker(bool endInOwnDestructor) : m_endInOwnDestructor(endInOwnDestructor) {}
    ~cStuckWorker() override
    {
        if (m_endInOwnDestructor)
            QuitThread();
    }

    bool Step() override
    {
        inStep.Set();
        for (;;)
            ::Sleep(20);
    }

    cManualEvent inStep;

private:
    bool m_endInOwnDestructor;
};

} // namespace

TEST(RunThreadWinTest, StepThatNeverReturnsIsTerminatedAfterTheTimeout)
{
    for (const bool endInOwnDestructor : {true, false})
    {
        SCOPED_TRACE(endInOwnDestructor ? "derived destructor" : "base destructor");
        auto worker = std::make_unique<cStuckWorker>(endInOwnDestructor);
        worker->Start();
        ASSERT_TRUE(worker->inStep.Wait(kLongWaitMs));
        HANDLE thread = nullptr;
        ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), worker->GetHandle(), ::GetCurrentProcess(), &thread, 0,
                                      FALSE, DUPLICATE_SAME_ACCESS));
        const auto start = std::chrono::steady_clock::now();
        worker.reset();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(seconds, 4.5);
        EXPECT_LT(seconds, 30.0);
        EXPECT_EQ(::WaitForSingleObject(thread, kLongWaitMs), WAIT_OBJECT_0);
        DWORD exitCode = 0;
        EXPECT_TRUE(::GetExitCodeThread(thread, &exitCode));
        EXPECT_EQ(exitCode, 0xFFFFFFFFu);
        ::CloseHandle(thread);
    }
}

namespace
{

constexpr UINT kPumpedMessage = WM_APP + 1;
std::atomic<bool> gHookSawMessage{false};

bool CountingHook(void* message)
{
    if (static_cast<MSG*>(message)->message != kPumpedMessage)
        return false;
    gHookSawMessage = true;
    return true;
}

// Each Step waits until the owner's pump has handed our message to the hook, then a little
// longer, so that the pump is still running when the quit message is next in the queue.
class cPumpWatchingWorker : public cRunThread
{
public:
    ~cPumpWatchingWorker() override { QuitThread(); }

    bool Step() override
    {
        inStep.Set();
        for (int32_t i = 0; i < 1000 && !gHookSawMessage; ++i)
            ::Sleep(5);
        ::Sleep(100);
        return true;
    }

    cManualEvent inStep;
};

} // namespace

TEST(RunThreadWinTest, QuitTakenDuringPauseAndWaitStillReachesTheCallersLoop)
{
    gHookSawMessage = false;
    SetPreTranslateHook(CountingHook);
    cPumpWatchingWorker worker;
    worker.Start();
    ASSERT_TRUE(worker.inStep.Wait(kLongWaitMs));

    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), kPumpedMessage, 0, 0));
    ::PostQuitMessage(7);
    worker.PauseAndWait();
    SetPreTranslateHook(nullptr);
    EXPECT_TRUE(gHookSawMessage.load()) << "PauseAndWait pumps the caller's messages through the hook";

    bool quitSeen = false;
    WPARAM exitCode = 0;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT)
        {
            quitSeen = true;
            exitCode = message.wParam;
        }
    EXPECT_TRUE(quitSeen);
    EXPECT_EQ(exitCode, 7u);

    worker.Stop();
}
