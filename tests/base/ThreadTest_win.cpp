// The processors a process may run on, under Windows: its affinity mask, not the machine's count.

#include "base/Thread.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(UsableProcessors, FollowTheAffinityMask)
{
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    int32_t count = 0;
    for (DWORD_PTR mask = process; mask != 0; mask &= mask - 1)
        ++count;
    EXPECT_EQ(Thread::UsableProcessorCount(), count);

    // Limited to the lowest processor it may use, the process counts one.
    const DWORD_PTR lowest = process & (~process + 1);
    if (!SetProcessAffinityMask(GetCurrentProcess(), lowest))
        GTEST_SKIP() << "the affinity cannot be changed here";
    EXPECT_EQ(Thread::UsableProcessorCount(), 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
}
