/*
 * Checks the progress reporter's range, position and cancel flag, and how a slave reporter
 * forwards to the one it was given. A slave's Begin adds its range to the master's, its positions
 * land on the master, and it reports the master's cancel flag instead of its own. The tests also
 * show that Begin reaches SetRange and then SetPos through virtual calls, that the master's range
 * clamps at INT32_MAX, and that reads and a cancel hold up under several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "base/Progress.h"
#include "base/SlaveProgress.h"

namespace {

using Pattern::cProgress;
using Pattern::cSlaveProgress;

// Records the virtual calls that reach it, so tests can see what Begin dispatches.
class cRecordingProgress : public cProgress {
public:
    // Each overridden call appends a letter and its argument, then defers to the base so the
    // recorded progress still changes.
    std::string log;
    void SetRange(int32_t total) override
    {
        log += "R" + std::to_string(total) + " ";
        cProgress::SetRange(total);
    }
    void SetPos(int32_t position) override
    {
        log += "P" + std::to_string(position) + " ";
        cProgress::SetPos(position);
    }
};

TEST(Progress, BaseBeginAndSetRange)
{
    cProgress p;
    EXPECT_EQ(p.GetRange(), 0);
    EXPECT_EQ(p.GetPos(), 0);
    EXPECT_FALSE(p.IsCancelled());

    p.Begin(100, 10);
    EXPECT_EQ(p.GetRange(), 100);
    EXPECT_EQ(p.GetPos(), 10);
    // Setting the range alone resets the position to 0.
    p.SetRange(50);
    EXPECT_EQ(p.GetRange(), 50);
    EXPECT_EQ(p.GetPos(), 0);

    p.SetCancel(true);
    EXPECT_TRUE(p.IsCancelled());
    p.SetCancel(false);
    EXPECT_FALSE(p.IsCancelled());
}

TEST(Progress, BeginCallsSetRangeThenSetPosVirtually)
{
    cRecordingProgress p;
    p.Begin(100, 10);
    EXPECT_EQ(p.log, "R100 P10 ");
}

TEST(Progress, SlaveGrowsMasterRangeAndKeepsItsPosition)
{
    cRecordingProgress master;
    master.Begin(100, 40);
    master.log.clear();

    cSlaveProgress slave(&master);
    // The slave's total of 30 is added to the master's range, 100 + 30 = 130, while its start of 7
    // leaves the master's position at 40.
    slave.Begin(30, 7);
    EXPECT_EQ(master.GetRange(), 130);
    EXPECT_EQ(master.GetPos(), 40);
    EXPECT_EQ(master.log, "R130 P40 ");  // both through the master's virtual table

    slave.SetPos(55);
    EXPECT_EQ(master.GetPos(), 55);
    EXPECT_EQ(slave.GetPos(), 55);

    // The slave's own fields are untouched.
    EXPECT_EQ(slave.GetRange(), 0);
}

// A slave over a slave: positions and the cancel flag pass through to the outer progress,
// but the inner Begin grows the middle slave's own range (SetRange is not overridden).
TEST(Progress, SlaveOverSlave)
{
    cProgress outer;
    outer.Begin(10, 0);
    cSlaveProgress middle(&outer);
    cSlaveProgress inner(&middle);

    middle.Begin(5, 0);
    // Middle's Begin grows outer from 10 to 15; inner's Begin grows middle's own range to 20 and
    // leaves outer at 15.
    inner.Begin(20, 0);
    EXPECT_EQ(outer.GetRange(), 15);
    EXPECT_EQ(middle.GetRange(), 20);
    inner.SetPos(12);
    EXPECT_EQ(outer.GetPos(), 12);
    EXPECT_EQ(inner.GetPos(), 12);

    outer.SetCancel(true);
    EXPECT_TRUE(inner.IsCancelled());
}

TEST(Progress, SlaveWithoutMaster)
{
    cSlaveProgress slave;
    slave.Begin(30, 7);
    slave.SetPos(55);
    // Without a master, Begin and SetPos change nothing, but the cancel flag is the slave's own.
    EXPECT_EQ(slave.GetPos(), 0);
    EXPECT_EQ(slave.GetRange(), 0);
    EXPECT_FALSE(slave.IsCancelled());
    slave.SetCancel(true);
    EXPECT_TRUE(slave.IsCancelled());
}

TEST(Progress, SlaveCancelSetsOwnFlagButReportsMasters)
{
    cProgress master;
    cSlaveProgress slave(&master);

    // With a master, the slave's own flag is set but never reported, and clearing it cannot undo
    // the master's cancel.
    slave.SetCancel(true);
    EXPECT_FALSE(master.IsCancelled());
    EXPECT_FALSE(slave.IsCancelled());

    master.SetCancel(true);
    EXPECT_TRUE(slave.IsCancelled());
    slave.SetCancel(false);
    EXPECT_TRUE(slave.IsCancelled());
}

TEST(Progress, SlaveRangeGrowthHoldsAtInt32Limit)
{
    cProgress master;
    master.Begin(INT32_MAX - 5, 3);
    cSlaveProgress slave(&master);
    // INT32_MAX - 5 plus 10 would overflow, so the range stops at INT32_MAX and the position stays
    // 3.
    slave.Begin(10, 0);
    EXPECT_EQ(master.GetRange(), INT32_MAX);
    EXPECT_EQ(master.GetPos(), 3);
}

// Worker threads hammer SetPos and IsCancelled (directly and through slaves) while the owner
// cancels: every worker must see the cancel, and every read position must be one some
// worker wrote.
TEST(Progress, ConcurrentSetPosAndCancel)
{
    cProgress master;
    master.Begin(1000, 0);
    constexpr int kWorkers = 4;
    constexpr int64_t kMaxIterations = 200'000'000;

    std::atomic<int> started{0};
    std::atomic<int> badReads{0};
    std::vector<int64_t> iterations(kWorkers, 0);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w) {
        threads.emplace_back([&, w] {
            cSlaveProgress slave(&master);
            // Odd workers go through a slave and even ones go straight to the master, so both
            // paths race against the cancel.
            cProgress& p = (w % 2) ? static_cast<cProgress&>(slave) : master;
            bool announced = false;
            int64_t i = 0;
            for (; i < kMaxIterations; ++i) {
                p.SetPos(static_cast<int32_t>(i % 1000));
                const int32_t pos = p.GetPos();
                if (pos < 0 || pos >= 1000)
                    badReads.fetch_add(1);
                // A worker announces itself only after 1000 iterations, so the cancel comes while
                // every worker is busy in its loop.
                if (!announced && i >= 1000) {
                    started.fetch_add(1);
                    announced = true;
                }
                if (p.IsCancelled())
                    break;
            }
            iterations[w] = i;
        });
    }
    while (started.load() < kWorkers)
        std::this_thread::yield();
    master.SetCancel(true);
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(badReads.load(), 0);
    // Reaching the iteration cap means the worker never saw the cancel.
    for (int w = 0; w < kWorkers; ++w)
        EXPECT_LT(iterations[w], kMaxIterations) << "worker " << w << " never saw the cancel";
    EXPECT_GE(master.GetPos(), 0);
    EXPECT_LT(master.GetPos(), 1000);
    EXPECT_EQ(master.GetRange(), 1000);
}

}  // namespace
