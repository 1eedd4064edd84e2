#pragma once
// Sets the parallel-for pool's thread count for one scope, then restores the default, so that tests can compare
// one and several threads.

#include "base/ParallelFor.h"

#include <cstdint>

namespace KwTest
{

class cPoolThreads
{
public:
    explicit cPoolThreads(int32_t count) { Thread::SetPoolThreadCount(count); }
    ~cPoolThreads() { Thread::SetPoolThreadCount(0); }
    cPoolThreads(const cPoolThreads&) = delete;
    cPoolThreads& operator=(const cPoolThreads&) = delete;
};

}  // namespace KwTest
