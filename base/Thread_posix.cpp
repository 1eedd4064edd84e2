// Linux threads on std::thread. The handle is a small shared record that tells when the body
// has returned, so that the owner can wait with a time-out. A thread cannot be terminated here:
// one that does not end in time is detached and keeps the record alive until it returns.
#include "base/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <sched.h>

namespace Thread
{

namespace
{

struct sPosixThread
{
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;            // guarded by mutex
    std::atomic<int32_t> refs{2};  // the owner and the running thread
};

void Release(sPosixThread* state)
{
    if (state->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete state;
}

std::atomic<uint32_t> gNextId{1};

}  // namespace

bool cThread::Create()
{
    if (m_handle)
        return false;
    auto* state = new sPosixThread;
    try {
        state->thread = std::thread([state, this] {
            ThreadStartRoutine(this);
            {
                std::lock_guard<std::mutex> held(state->mutex);
                state->ended = true;
                state->changed.notify_all();
            }
            Release(state);
        });
    } catch (const std::system_error&) {
        delete state;
        return false;
    }
    m_id = gNextId.fetch_add(1, std::memory_order_relaxed);
    m_handle = state;
    return true;
}

bool cThread::WaitForEnd(uint32_t timeoutMs)
{
    auto* state = static_cast<sPosixThread*>(m_handle);
    if (!state)
        return true;
    std::unique_lock<std::mutex> held(state->mutex);
    if (timeoutMs == kInfinite) {
        state->changed.wait(held, [state] { return state->ended; });
        return true;
    }
    return state->changed.wait_for(held, std::chrono::milliseconds(timeoutMs), [state] { return state->ended; });
}

void cThread::TerminateAndClose()
{
    auto* state = static_cast<sPosixThread*>(m_handle);
    state->thread.detach();
    Release(state);
    m_handle = nullptr;
}

void cThread::Detach()
{
    // The same as a thread that did not end in time: detached, its record kept until it returns.
    if (m_handle)
        TerminateAndClose();
}

void cThread::CloseHandle()
{
    auto* state = static_cast<sPosixThread*>(m_handle);
    // The body has returned; join the little that is left. A thread that closes its own handle
    // cannot join itself and is detached instead.
    if (state->thread.get_id() == std::this_thread::get_id())
        state->thread.detach();
    else
        state->thread.join();
    Release(state);
    m_handle = nullptr;
}

int32_t UsableProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return int32_t(count);
    }
    const unsigned processors = std::thread::hardware_concurrency();
    return processors == 0 ? 1 : int32_t(processors);
}

}  // namespace Thread
