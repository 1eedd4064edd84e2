#pragma once
// A parallel-for over an index range on one process-wide pool of worker threads.
//
// ParallelFor(begin, end, body, cancellation) calls body(i) once for every i in [begin, end),
// on the calling thread and on up to GetPoolThreadCount() - 1 workers at the same time, in no
// particular order. What it guarantees:
//  - the caller takes part, so the loop finishes even when no worker is free;
//  - a range of one index, and any call made from inside a body, runs inline on the calling
//    thread (nested loops cannot deadlock);
//  - calls from several threads at once are safe; each waits only for its own bodies;
//  - once the cancellation source is cancelled, no new body starts;
//  - it returns only after every body that started has finished;
//  - an exception thrown by a body (std::bad_alloc) stops new bodies and is rethrown on the
//    caller once the started ones have finished.
// Bodies must share nothing but what the caller hands them, so that the result does not depend
// on how the range is split or on the number of threads.

#include "base/Cancellation.h"

#include <cstdint>
#include <type_traits>

namespace Thread
{

// One call of a body: context is the caller's body object.
using ParallelBody = void (*)(void* context, int32_t index);

// The untyped form of ParallelFor. True when the body ran for every index, false when the
// cancellation source stopped the loop early.
bool ParallelForRange(int32_t begin, int32_t end, ParallelBody body, void* context,
                      const cCancellation* cancellation);

template <typename Body>
bool ParallelFor(int32_t begin, int32_t end, Body&& body, const cCancellation* cancellation = nullptr)
{
    using tBody = std::remove_reference_t<Body>;
    ParallelBody call = [](void* context, int32_t index) { (*static_cast<tBody*>(context))(index); };
    return ParallelForRange(begin, end, call, const_cast<void*>(static_cast<const void*>(&body)), cancellation);
}

// The number of threads that run the bodies of one loop, the caller included (at least 1).
// Setting 0 or less restores the default, the number of processors. Meant for tests,
// benchmarks and tools that compare 1 and N threads; a loop takes the value when it starts.
void SetPoolThreadCount(int32_t count);
int32_t GetPoolThreadCount();

} // namespace Thread
