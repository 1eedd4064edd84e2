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
//
// The same workers also run tasks: single pieces of work that a thread hands to the pool to run
// beside its own (SubmitTask), and later waits for (WaitTask) or takes back (CancelTask).

#include "base/Cancellation.h"

#include <atomic>
#include <cstdint>
#include <exception>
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

// Limits for the loops a thread starts while the object lives on it: at most maxThreads threads
// (the caller included; 0 or less: the enclosing scope's limit, none outside every scope) run the
// bodies of one loop. It also carries a cancellation source (null: none) that loops whose partial
// output is harmless hand on to ParallelFor (CurrentCancellation), so that work deep inside a
// scope can stop early without a parameter on every call. Scopes nest on a thread; the innermost
// holds. A thread whose work must leave cores to others, and that must stop early when its result
// is no longer wanted, sets one around that work.
class cLoopScope
{
public:
    cLoopScope(int32_t maxThreads, const cCancellation* cancellation);
    ~cLoopScope();
    cLoopScope(const cLoopScope&) = delete;
    cLoopScope& operator=(const cLoopScope&) = delete;

    // The innermost scope's cancellation source on this thread; null outside every scope or without one.
    static const cCancellation* CurrentCancellation();
    // True when the innermost scope's cancellation source has been cancelled: the work it holds is no longer wanted.
    static bool IsCancelled();

private:
    cLoopScope* m_outer;
    int32_t m_outerThreads;
    const cCancellation* m_cancellation;
};

// The number of threads that run the bodies of one loop, the caller included (at least 1).
// Setting 0 or less restores the default, the number of processors. Meant for tests,
// benchmarks and tools that compare 1 and N threads; a loop takes the value when it starts.
void SetPoolThreadCount(int32_t count);
int32_t GetPoolThreadCount();

// The number of threads a loop started here would run its bodies on: 1 inside a body or a task, else the pool's
// count within the innermost scope's limit. Work that a library spreads over threads of its own takes no more.
int32_t GetLoopThreadCount();

// A piece of work that the pool runs once per submission. The owner keeps the object alive and
// leaves it alone from SubmitTask until WaitTask has returned or CancelTask returned true.
class cTask
{
public:
    cTask() = default;
    virtual ~cTask();
    cTask(const cTask&) = delete;
    cTask& operator=(const cTask&) = delete;

    // The work: on a worker, or on the thread that waits for it. It runs like a loop body on
    // either (a loop it starts runs inline, GetLoopThreadCount() is 1); an exception it throws
    // reaches WaitTask.
    virtual void Run() = 0;

    // True once Run has returned after the last submission; what Run wrote is then visible to
    // the thread that sees true.
    bool IsDone() const;

private:
    friend class cTaskQueue;
    // 0 never submitted, 1 queued, 2 running, 3 done.
    std::atomic<int32_t> m_state{0};
    std::exception_ptr m_error;
};

// Queues the task for the pool's workers (GetPoolThreadCount() - 1 of them; with one thread
// there are none and the task runs when it is waited for). Queued tasks start in the order they
// were submitted; a free worker takes a loop's indexes before it starts a task.
void SubmitTask(cTask& task);
// Returns once the task has run: runs it on the calling thread when no worker has started it
// yet, otherwise waits until it ends. Rethrows an exception that Run threw. A task that was
// never submitted returns at once.
void WaitTask(cTask& task);
// Runs the task on the calling thread when no worker has started it yet, as WaitTask would, and returns true;
// false at once when it is running elsewhere, has ended or was never submitted. What Run throws is kept for
// WaitTask. Lets a thread that waits for one task do another queued task of its own meanwhile.
bool RunTaskIfQueued(cTask& task);
// Takes a queued task back before it starts: true, and Run is not called for this submission.
// False when it has already started or ended (WaitTask then waits for it).
bool CancelTask(cTask& task);

} // namespace Thread
