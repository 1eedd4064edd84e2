// The processors a process may run on, on Linux: its affinity, not the machine's count.

#include "base/Thread.h"

#include <gtest/gtest.h>

#include <sched.h>

TEST(UsableProcessors, FollowTheAffinity)
{
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    EXPECT_EQ(Thread::UsableProcessorCount(), CPU_COUNT(&original));

    // Limited to the first processor it may use, the thread counts one.
    int first = 0;
    while (!CPU_ISSET(first, &original))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(Thread::UsableProcessorCount(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}
