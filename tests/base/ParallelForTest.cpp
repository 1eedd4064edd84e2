// The parallel-for pool: coverage of the range, cancellation, exceptions, nesting, concurrent
// callers, and results that do not depend on the thread count.
#include "base/Cancellation.h"
#include "base/ParallelFor.h"
#include "support/HeldTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

using namespace Thread;

namespace
{

// Several threads even on a small machine: workers are made on demand, not per processor.
constexpr int32_t kManyThreads = 4;

class ParallelForTest : public ::testing::TestWithParam<int32_t>
{
protected:
    void SetUp() override { SetPoolThreadCount(GetParam()); }
    void TearDown() override { SetPoolThreadCount(0); }
    int32_t Threads() const { return GetParam(); }
};

std::string ThreadsName(const ::testing::TestParamInfo<int32_t>& info)
{
    return std::to_string(info.param) + "Threads";
}

void SleepMs(int32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

TEST_P(ParallelForTest, VisitsEveryIndexExactlyOnce)
{
    struct sCase
    {
        int32_t begin;
        int32_t count;
    };
    const sCase cases[] = {{0, 0}, {0, 1}, {0, 2}, {0, 7}, {0, 1000}, {-3, 7}, {5, 0}, {5, -2}};
    for (const sCase& c : cases) {
        SCOPED_TRACE("begin " + std::to_string(c.begin) + ", count " + std::to_string(c.count));
        const int32_t count = c.count > 0 ? c.count : 0;
        std::unique_ptr<std::atomic<int32_t>[]> visits(new std::atomic<int32_t>[count + 1]);
        for (int32_t i = 0; i <= count; ++i)
            visits[i] = 0;
        std::atomic<int32_t> outside{0};
        const bool complete = ParallelFor(c.begin, c.begin + c.count, [&](int32_t index) {
            const int32_t slot = index - c.begin;
            if (slot < 0 || slot >= count)
                ++outside;
            else
                ++visits[slot];
        });
        EXPECT_TRUE(complete);
        EXPECT_EQ(outside.load(), 0);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(visits[i].load(), 1) << "index " << c.begin + i;
    }
}

TEST_P(ParallelForTest, CallerTakesPartAndWorkersJoin)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<bool> callerRan{false};
    std::atomic<bool> workerRan{false};
    ParallelFor(0, 64, [&](int32_t) {
        const bool onCaller = std::this_thread::get_id() == caller;
        {
            std::lock_guard<std::mutex> held(mutex);
            seen.insert(std::this_thread::get_id());
        }
        (onCaller ? callerRan : workerRan) = true;
        // With workers allowed, each side holds its first bodies until the other has run one (the minute only
        // catches a hang).
        const std::atomic<bool>& other = onCaller ? workerRan : callerRan;
        for (int32_t wait = 0; Threads() > 1 && !other && wait < 60000; ++wait)
            SleepMs(1);
    });
    EXPECT_TRUE(callerRan.load());
    EXPECT_EQ(workerRan.load(), Threads() > 1);
    EXPECT_LE(seen.size(), static_cast<size_t>(Threads()));

    // A single index runs inline on the caller.
    std::thread::id ranOn;
    ParallelFor(0, 1, [&](int32_t) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);
}

TEST_P(ParallelForTest, CancellingBodyStopsNewBodiesAndStartedOnesFinish)
{
    constexpr int32_t kCount = 1000;
    constexpr int32_t kCancelAt = 10;
    cCancellation cancellation;
    std::atomic<int32_t> started{0};
    std::atomic<int32_t> finished{0};
    std::atomic<int32_t> startedAfterCancel{0};
    const bool complete = ParallelFor(
        0, kCount,
        [&](int32_t index) {
            ++started;
            if (cancellation.IsCancelled())
                ++startedAfterCancel;  // passed the check just before the cancel became visible
            if (index == kCancelAt)
                cancellation.Cancel();
            SleepMs(1);
            ++finished;
        },
        &cancellation);
    EXPECT_FALSE(complete);
    EXPECT_EQ(finished.load(), started.load()) << "returned before every started body finished";
    if (Threads() == 1)
        EXPECT_EQ(started.load(), kCancelAt + 1);
    else
        EXPECT_LT(started.load(), kCount);
    // Each other thread can have passed its check in the moment of the cancel, no more.
    EXPECT_LE(startedAfterCancel.load(), Threads() - 1);

    // An already cancelled source runs nothing.
    std::atomic<int32_t> ran{0};
    EXPECT_FALSE(ParallelFor(
        0, 100, [&](int32_t) { ++ran; }, &cancellation));
    EXPECT_FALSE(ParallelFor(
        0, 1, [&](int32_t) { ++ran; }, &cancellation));
    EXPECT_EQ(ran.load(), 0);
}

TEST_P(ParallelForTest, ExceptionStopsNewBodiesAndReachesTheCaller)
{
    constexpr int32_t kCount = 1000;
    std::atomic<int32_t> started{0};
    std::atomic<int32_t> finished{0};
    std::atomic<int32_t> finishedAtReturn{-1};
    EXPECT_THROW(
        {
            try {
                ParallelFor(0, kCount, [&](int32_t index) {
                    ++started;
                    if (index == 5)
                        throw std::bad_alloc();
                    SleepMs(1);
                    ++finished;
                });
            } catch (...) {
                finishedAtReturn = finished.load();
                throw;
            }
        },
        std::bad_alloc);
    EXPECT_LT(started.load(), kCount);
    EXPECT_EQ(finishedAtReturn.load(), started.load() - 1) << "every started body but the thrower finished";

    // The pool still works afterwards.
    std::atomic<int32_t> ran{0};
    EXPECT_TRUE(ParallelFor(0, 100, [&](int32_t) { ++ran; }));
    EXPECT_EQ(ran.load(), 100);
}

TEST_P(ParallelForTest, NestedCallRunsInlineOnTheBodysThread)
{
    std::atomic<int32_t> innerBodies{0};
    std::atomic<int32_t> foreignThreads{0};
    ParallelFor(0, 16, [&](int32_t) {
        const std::thread::id outer = std::this_thread::get_id();
        ParallelFor(0, 100, [&](int32_t) {
            ++innerBodies;
            if (std::this_thread::get_id() != outer)
                ++foreignThreads;
        });
    });
    EXPECT_EQ(innerBodies.load(), 1600);
    EXPECT_EQ(foreignThreads.load(), 0);
}

// What a library that runs threads of its own may take: the pool's count within the innermost scope's limit, and one
// thread inside a body, where loops run inline.
TEST_P(ParallelForTest, LoopThreadCountFollowsTheScopeAndIsOneInsideABody)
{
    EXPECT_EQ(GetLoopThreadCount(), Threads());
    {
        cLoopScope scope(2, nullptr);
        EXPECT_EQ(GetLoopThreadCount(), std::min(2, Threads()));
        cLoopScope inherits(0, nullptr);
        EXPECT_EQ(GetLoopThreadCount(), std::min(2, Threads()));
    }
    std::atomic<int32_t> notOne{0};
    ParallelFor(0, 16, [&](int32_t) {
        if (GetLoopThreadCount() != 1)
            ++notOne;
    });
    EXPECT_EQ(notOne.load(), 0);
}

TEST_P(ParallelForTest, TwoThreadsCallingAtOnce)
{
    constexpr int32_t kCalls = 200;
    constexpr int32_t kCount = 100;
    auto caller = [](std::atomic<int64_t>& sum) {
        for (int32_t call = 0; call < kCalls; ++call)
            ParallelFor(0, kCount, [&](int32_t index) { sum += index; });
    };
    std::atomic<int64_t> sumA{0};
    std::atomic<int64_t> sumB{0};
    std::thread a(caller, std::ref(sumA));
    std::thread b(caller, std::ref(sumB));
    a.join();
    b.join();
    const int64_t expected = int64_t{kCalls} * (kCount * (kCount - 1) / 2);
    EXPECT_EQ(sumA.load(), expected);
    EXPECT_EQ(sumB.load(), expected);
}

TEST(ParallelForRowsTest, RowWorkloadIsIdenticalAtOneAndManyThreads)
{
    constexpr int32_t kWidth = 301;
    constexpr int32_t kHeight = 257;
    std::vector<uint8_t> source(size_t{kWidth} * kHeight);
    uint32_t seed = 12345;
    for (uint8_t& value : source) {
        seed = seed * 1103515245u + 12345u;
        value = static_cast<uint8_t>(seed >> 24);
    }

    // A 3x3 box filter: each row reads three source rows and writes only its own.
    auto filterRows = [&](std::vector<uint8_t>& destination) {
        ParallelFor(0, kHeight, [&](int32_t y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                int32_t sum = 0;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        const int32_t sy = std::min(std::max(y + dy, 0), kHeight - 1);
                        const int32_t sx = std::min(std::max(x + dx, 0), kWidth - 1);
                        sum += source[size_t(sy) * kWidth + size_t(sx)];
                    }
                destination[size_t(y) * kWidth + size_t(x)] = static_cast<uint8_t>(sum / 9);
            }
        });
    };

    std::vector<uint8_t> one(source.size());
    std::vector<uint8_t> many(source.size(), 0xAA);
    SetPoolThreadCount(1);
    filterRows(one);
    SetPoolThreadCount(kManyThreads);
    filterRows(many);
    SetPoolThreadCount(0);
    EXPECT_EQ(one, many);
    EXPECT_NE(one, source);
}

namespace
{

// A task that records where it ran and the loop thread count there, and can be held inside Run until it is released.
class cProbeTask : public KwTest::cHeldTask
{
public:
    // The thread count a loop started by Run would take.
    int32_t loopThreads = 0;
    int32_t runs = 0;
    bool fail = false;

protected:
    void OnStart() override
    {
        loopThreads = GetLoopThreadCount();
        ++runs;
    }
    void Work() override
    {
        if (fail)
            throw std::bad_alloc();
    }
};

}  // namespace

TEST_P(ParallelForTest, TasksRunOnceEachAndWaitSeesTheirWork)
{
    constexpr int32_t kTasks = 40;
    std::vector<std::unique_ptr<cProbeTask>> tasks;
    for (int32_t i = 0; i < kTasks; ++i) {
        tasks.push_back(std::make_unique<cProbeTask>());
        SubmitTask(*tasks.back());
    }
    // Every other task is taken back when it has not started; the rest are waited for.
    std::set<std::thread::id> threads;
    int32_t cancelled = 0;
    for (int32_t i = 0; i < kTasks; ++i) {
        cProbeTask& task = *tasks[size_t(i)];
        if (i % 2 == 1 && CancelTask(task)) {
            ++cancelled;
            continue;
        }
        WaitTask(task);
        EXPECT_TRUE(task.IsDone());
        EXPECT_EQ(task.runs, 1);
        threads.insert(task.ranOn);
    }
    for (const auto& task : tasks)
        EXPECT_EQ(task->runs + (task->IsDone() ? 0 : 1), 1);
    // With one thread no worker exists: every task runs when it is waited for, on the waiting thread.
    if (Threads() == 1) {
        EXPECT_EQ(cancelled, kTasks / 2);
        EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    }

    // A task can be submitted again once it ended.
    SubmitTask(*tasks[0]);
    WaitTask(*tasks[0]);
    EXPECT_EQ(tasks[0]->runs, 2);
}

TEST(ParallelForTaskTest, QueuedTaskIsTakenBackOrRunByItsWaiter)
{
    // One worker, held inside a first task: the tasks behind it stay queued.
    SetPoolThreadCount(2);
    cProbeTask blocker;
    blocker.Hold();
    SubmitTask(blocker);
    ASSERT_TRUE(blocker.WaitStarted());
    EXPECT_FALSE(CancelTask(blocker));
    EXPECT_FALSE(blocker.IsDone());

    cProbeTask cancelled;
    SubmitTask(cancelled);
    EXPECT_TRUE(CancelTask(cancelled));
    WaitTask(cancelled);
    EXPECT_EQ(cancelled.runs, 0);

    cProbeTask waited;
    waited.fail = true;
    SubmitTask(waited);
    EXPECT_THROW(WaitTask(waited), std::bad_alloc);
    EXPECT_EQ(waited.ranOn, std::this_thread::get_id());
    // Run by its waiter, a task sees what it sees on a worker: one thread for its loops.
    EXPECT_EQ(waited.loopThreads, 1);
    EXPECT_EQ(blocker.loopThreads, 1);
    EXPECT_EQ(GetLoopThreadCount(), 2);

    // Run here only while queued: not the running blocker, not a task never submitted or already done; what the
    // task throws waits for WaitTask.
    EXPECT_FALSE(RunTaskIfQueued(blocker));
    cProbeTask helped;
    EXPECT_FALSE(RunTaskIfQueued(helped));
    helped.fail = true;
    SubmitTask(helped);
    EXPECT_TRUE(RunTaskIfQueued(helped));
    EXPECT_TRUE(helped.IsDone());
    EXPECT_EQ(helped.ranOn, std::this_thread::get_id());
    EXPECT_EQ(helped.loopThreads, 1);
    EXPECT_FALSE(RunTaskIfQueued(helped));
    EXPECT_THROW(WaitTask(helped), std::bad_alloc);
    EXPECT_EQ(helped.runs, 1);

    // A loop started while every worker is busy still completes on its caller.
    std::atomic<int32_t> ran{0};
    EXPECT_TRUE(ParallelFor(0, 100, [&](int32_t) { ++ran; }));
    EXPECT_EQ(ran.load(), 100);

    blocker.Release();
    WaitTask(blocker);
    EXPECT_TRUE(blocker.IsDone());
    EXPECT_NE(blocker.ranOn, std::this_thread::get_id());
    SetPoolThreadCount(0);
}

INSTANTIATE_TEST_SUITE_P(Pool, ParallelForTest, ::testing::Values(1, kManyThreads), ThreadsName);
