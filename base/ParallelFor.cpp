// The pool behind ParallelFor.
//
// A loop is a job on the caller's stack. The caller lists it, wakes the workers and then works
// through the job itself, taking chunks of indexes from an atomic counter; free workers join
// and take chunks the same way. When the counter is past the end the caller unlists the job, so
// no further worker can join, and waits until the workers that joined have left it.
//
// Tasks wait in a queue of the pool. A worker that finds no loop with room takes the oldest
// task; a thread that waits for a task still queued takes it back and runs it itself, so a wait
// never depends on a worker becoming free.
//
// The pool is made once and never destroyed: its workers are detached and sleep on a condition
// variable between jobs, so that nothing has to join them when the process exits (a join at
// exit can hang on Windows, where the other threads may already be gone).

#include "base/ParallelFor.h"
#include "base/Thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Thread
{

// The pool's access to a task's state.
class cTaskQueue
{
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kQueued = 1;
    static constexpr int32_t kRunning = 2;
    static constexpr int32_t kDone = 3;

    static int32_t State(const cTask& task) { return task.m_state.load(std::memory_order_acquire); }
    static void SetState(cTask& task, int32_t state) { task.m_state.store(state, std::memory_order_release); }
    // Runs the task on this thread, keeping what it throws for the waiter.
    static void Execute(cTask& task)
    {
        try {
            task.Run();
        } catch (...) {
            task.m_error = std::current_exception();
        }
    }
    static std::exception_ptr TakeError(cTask& task)
    {
        std::exception_ptr error = task.m_error;
        task.m_error = nullptr;
        return error;
    }
};

namespace
{

constexpr int32_t kMaxThreads = 64;
// Chunks per taking thread: small enough to balance uneven rows, large enough that the
// counter is not touched for every index of a long range.
constexpr int64_t kChunksPerThread = 8;

// True on a thread while it runs bodies: a loop started there runs inline.
thread_local bool tInsideBody = false;

std::atomic<int32_t> gThreadCount{0};  // 0: the default

// The innermost loop scope of the thread.
thread_local cLoopScope* tScope = nullptr;
thread_local int32_t tScopeThreads = 0;

// Asked once: every parallel loop reads the count, and the affinity is a system call away.
int32_t DefaultThreadCount()
{
    static const int32_t count = std::clamp(UsableProcessorCount(), int32_t(1), kMaxThreads);
    return count;
}

class cInsideBody
{
public:
    cInsideBody() : m_previous(tInsideBody) { tInsideBody = true; }
    ~cInsideBody() { tInsideBody = m_previous; }
    cInsideBody(const cInsideBody&) = delete;
    cInsideBody& operator=(const cInsideBody&) = delete;

private:
    bool m_previous;
};

struct sJob
{
    ParallelBody body = nullptr;
    void* context = nullptr;
    const cCancellation* cancellation = nullptr;
    // The job's counter runs over [0, end); the body gets begin + the counter's value.
    int32_t begin = 0;
    int64_t end = 0;
    int64_t chunk = 1;
    std::atomic<int64_t> next{0};
    std::atomic<bool> stop{false};     // set when a body threw
    std::atomic<bool> skipped{false};  // set when cancellation left indexes out
    // Guarded by the pool's mutex:
    int32_t helpersWanted = 0;
    int32_t helpers = 0;
    std::exception_ptr error;
};

class cPool
{
public:
    static cPool& Get()
    {
        static cPool* pool = new cPool;  // never destroyed, see above
        return *pool;
    }

    void Run(sJob& job, int32_t helpersWanted)
    {
        job.helpersWanted = helpersWanted;
        {
            std::lock_guard<std::mutex> held(m_mutex);
            AddWorkers(helpersWanted);
            m_jobs.push_back(&job);
        }
        // One worker is woken here; each worker that joins wakes two more while a job has room
        // and work left. A short loop, over before anyone joins, then costs one wake-up instead
        // of one per worker, and a long one still has every worker after a few wake-ups.
        m_workAvailable.notify_one();

        {
            cInsideBody inside;
            RunChunks(job);
        }

        std::unique_lock<std::mutex> held(m_mutex);
        m_jobs.erase(std::find(m_jobs.begin(), m_jobs.end(), &job));
        m_helperLeft.wait(held, [&job] { return job.helpers == 0; });
    }

    void RecordError(sJob& job, std::exception_ptr error)
    {
        std::lock_guard<std::mutex> held(m_mutex);
        if (!job.error)
            job.error = error;
    }

    void Submit(cTask& task, int32_t workersWanted)
    {
        {
            std::lock_guard<std::mutex> held(m_mutex);
            cTaskQueue::TakeError(task);
            cTaskQueue::SetState(task, cTaskQueue::kQueued);
            AddWorkers(workersWanted);
            m_tasks.push_back(&task);
        }
        m_workAvailable.notify_one();
    }

    // Called with the mutex held on a queued task: runs it on this thread and returns with the mutex held again. It
    // runs as on a worker, like a loop body: the loops it starts run inline and a library it calls takes no threads
    // of its own, since the pool's workers may be busy with the waiting thread's other tasks.
    void RunHere(std::unique_lock<std::mutex>& held, cTask& task)
    {
        m_tasks.erase(std::find(m_tasks.begin(), m_tasks.end(), &task));
        cTaskQueue::SetState(task, cTaskQueue::kRunning);
        held.unlock();
        {
            cInsideBody inside;
            cTaskQueue::Execute(task);
        }
        held.lock();
        cTaskQueue::SetState(task, cTaskQueue::kDone);
        m_taskEnded.notify_all();
    }

    bool RunIfQueued(cTask& task)
    {
        std::unique_lock<std::mutex> held(m_mutex);
        if (cTaskQueue::State(task) != cTaskQueue::kQueued)
            return false;
        RunHere(held, task);
        return true;
    }

    void Wait(cTask& task)
    {
        std::unique_lock<std::mutex> held(m_mutex);
        if (cTaskQueue::State(task) == cTaskQueue::kQueued) {
            // No worker has it yet: the waiting thread runs it instead of idling.
            RunHere(held, task);
        } else {
            m_taskEnded.wait(held, [&task] {
                const int32_t state = cTaskQueue::State(task);
                return state == cTaskQueue::kDone || state == cTaskQueue::kIdle;
            });
        }
        const std::exception_ptr error = cTaskQueue::TakeError(task);
        held.unlock();
        if (error)
            std::rethrow_exception(error);
    }

    bool Cancel(cTask& task)
    {
        std::lock_guard<std::mutex> held(m_mutex);
        if (cTaskQueue::State(task) != cTaskQueue::kQueued)
            return false;
        m_tasks.erase(std::find(m_tasks.begin(), m_tasks.end(), &task));
        cTaskQueue::SetState(task, cTaskQueue::kIdle);
        return true;
    }

private:
    // Called with the mutex held. A worker that cannot be created is not an error: the caller
    // works through its job alone if need be.
    void AddWorkers(int32_t wanted)
    {
        while (m_workerCount < wanted) {
            try {
                std::thread(&cPool::WorkerLoop, this).detach();
            } catch (const std::system_error&) {
                return;
            }
            ++m_workerCount;
        }
    }

    // Called with the mutex held: a listed job that has indexes left and room for a helper.
    sJob* FindJob() const
    {
        for (sJob* job : m_jobs)
            if (job->helpers < job->helpersWanted && job->next.load(std::memory_order_relaxed) < job->end &&
                !job->stop.load(std::memory_order_relaxed))
                return job;
        return nullptr;
    }

    void WorkerLoop()
    {
        tInsideBody = true;
        std::unique_lock<std::mutex> held(m_mutex);
        for (;;) {
            sJob* job = nullptr;
            m_workAvailable.wait(held, [&] { return (job = FindJob()) != nullptr || CanStartTask(); });
            if (job == nullptr) {
                cTask& task = *m_tasks.front();
                m_tasks.pop_front();
                cTaskQueue::SetState(task, cTaskQueue::kRunning);
                ++m_taskRunners;
                if (CanStartTask())
                    m_workAvailable.notify_one();
                held.unlock();
                cTaskQueue::Execute(task);
                held.lock();
                --m_taskRunners;
                cTaskQueue::SetState(task, cTaskQueue::kDone);
                m_taskEnded.notify_all();
                continue;
            }
            ++job->helpers;
            if (FindJob()) {
                m_workAvailable.notify_one();
                m_workAvailable.notify_one();
            }
            held.unlock();
            RunChunks(*job);
            held.lock();
            if (--job->helpers == 0)
                m_helperLeft.notify_all();
        }
    }

    // Called with the mutex held: a task waits and fewer workers than the thread count allows
    // run tasks (workers made for a larger count earlier stay, but do not add to it).
    bool CanStartTask() const { return !m_tasks.empty() && m_taskRunners < GetPoolThreadCount() - 1; }

    static void RunChunks(sJob& job);

    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_helperLeft;
    std::condition_variable m_taskEnded;
    std::vector<sJob*> m_jobs;
    std::deque<cTask*> m_tasks;
    int32_t m_taskRunners = 0;
    int32_t m_workerCount = 0;
};

void cPool::RunChunks(sJob& job)
{
    for (;;) {
        const int64_t first = job.next.fetch_add(job.chunk, std::memory_order_relaxed);
        if (first >= job.end)
            return;
        const int64_t last = std::min(first + job.chunk, job.end);
        for (int64_t index = first; index < last; ++index) {
            if (job.stop.load(std::memory_order_acquire))
                return;
            if (job.cancellation && job.cancellation->IsCancelled()) {
                job.skipped.store(true, std::memory_order_relaxed);
                return;
            }
            try {
                job.body(job.context, static_cast<int32_t>(job.begin + index));
            } catch (...) {
                cPool::Get().RecordError(job, std::current_exception());
                job.stop.store(true, std::memory_order_release);
                return;
            }
        }
    }
}

}  // namespace

bool ParallelForRange(int32_t begin, int32_t end, ParallelBody body, void* context, const cCancellation* cancellation)
{
    if (end <= begin)
        return true;
    const int64_t count = static_cast<int64_t>(end) - begin;
    const int32_t threads = GetLoopThreadCount();
    if (count == 1 || threads <= 1) {
        cInsideBody inside;
        for (int32_t index = begin; index < end; ++index) {
            if (cancellation && cancellation->IsCancelled())
                return false;
            body(context, index);
        }
        return true;
    }

    sJob job;
    job.body = body;
    job.context = context;
    job.begin = begin;
    job.cancellation = cancellation;
    job.end = count;
    job.chunk = std::max<int64_t>(1, count / (kChunksPerThread * threads));

    const int64_t chunks = (count + job.chunk - 1) / job.chunk;
    const int32_t helpersWanted = static_cast<int32_t>(std::min<int64_t>(threads - 1, chunks - 1));
    cPool::Get().Run(job, helpersWanted);

    if (job.error)
        std::rethrow_exception(job.error);
    return !job.skipped.load(std::memory_order_relaxed);
}

cLoopScope::cLoopScope(int32_t maxThreads, const cCancellation* cancellation)
    : m_outer(tScope), m_outerThreads(tScopeThreads), m_cancellation(cancellation)
{
    tScope = this;
    tScopeThreads = maxThreads > 0 ? maxThreads : m_outerThreads;
}

cLoopScope::~cLoopScope()
{
    tScope = m_outer;
    tScopeThreads = m_outerThreads;
}

const cCancellation* cLoopScope::CurrentCancellation()
{
    return tScope != nullptr ? tScope->m_cancellation : nullptr;
}

bool cLoopScope::IsCancelled()
{
    const cCancellation* cancellation = CurrentCancellation();
    return cancellation != nullptr && cancellation->IsCancelled();
}

void SetPoolThreadCount(int32_t count)
{
    gThreadCount.store(count <= 0 ? 0 : std::min(count, kMaxThreads), std::memory_order_relaxed);
}

int32_t GetPoolThreadCount()
{
    const int32_t count = gThreadCount.load(std::memory_order_relaxed);
    return count > 0 ? count : DefaultThreadCount();
}

int32_t GetLoopThreadCount()
{
    if (tInsideBody)
        return 1;
    const int32_t threads = GetPoolThreadCount();
    return tScopeThreads > 0 ? std::min(threads, tScopeThreads) : threads;
}

cTask::~cTask() = default;

bool cTask::IsDone() const
{
    return cTaskQueue::State(*this) == cTaskQueue::kDone;
}

void SubmitTask(cTask& task)
{
    cPool::Get().Submit(task, GetPoolThreadCount() - 1);
}

void WaitTask(cTask& task)
{
    cPool::Get().Wait(task);
}

bool RunTaskIfQueued(cTask& task)
{
    return cPool::Get().RunIfQueued(task);
}

bool CancelTask(cTask& task)
{
    return cPool::Get().Cancel(task);
}

}  // namespace Thread
