// Linux events: a flag under a mutex, waited on through a condition variable. Events created
// with a partner share the partner's lock, so a wait for any of them sees every change.
#include "base/Event.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Thread
{

namespace
{

// The lock shared by the events that are waited on together.
struct sWaitLock
{
    std::mutex mutex;
    std::condition_variable changed;
};

struct sPosixEvent
{
    std::shared_ptr<sWaitLock> lock;
    bool manualReset = false;
    bool signalled = false; // guarded by lock->mutex
};

sPosixEvent* ToEvent(void* handle)
{
    return static_cast<sPosixEvent*>(handle);
}

// Waits on the lock's condition variable until ready() holds or the time-out passes. The lock
// must be held. Returns ready()'s last value.
template <typename Ready>
bool WaitUntil(sWaitLock& lock, std::unique_lock<std::mutex>& held, uint32_t timeoutMs, Ready ready)
{
    if (timeoutMs == kInfinite)
    {
        lock.changed.wait(held, ready);
        return true;
    }
    return lock.changed.wait_for(held, std::chrono::milliseconds(timeoutMs), ready);
}

} // namespace

cEvent::cEvent(bool manualReset, bool initiallySet, const cEvent* waitPartner)
{
    auto* event = new sPosixEvent;
    event->lock = waitPartner ? ToEvent(waitPartner->m_handle)->lock : std::make_shared<sWaitLock>();
    event->manualReset = manualReset;
    event->signalled = initiallySet;
    m_handle = event;
}

cEvent::~cEvent()
{
    delete ToEvent(m_handle);
    m_handle = nullptr;
}

bool cEvent::Set()
{
    sPosixEvent* event = ToEvent(m_handle);
    std::lock_guard<std::mutex> held(event->lock->mutex);
    event->signalled = true;
    // Everyone waiting on this lock re-checks, waiters for any of several events included. The
    // notification is sent under the lock: a woken waiter may destroy the event at once.
    event->lock->changed.notify_all();
    return true;
}

bool cEvent::Reset()
{
    sPosixEvent* event = ToEvent(m_handle);
    std::lock_guard<std::mutex> held(event->lock->mutex);
    event->signalled = false;
    return true;
}

bool cEvent::Wait(uint32_t timeoutMs)
{
    sPosixEvent* event = ToEvent(m_handle);
    std::unique_lock<std::mutex> held(event->lock->mutex);
    if (!WaitUntil(*event->lock, held, timeoutMs, [event] { return event->signalled; }))
        return false;
    if (!event->manualReset)
        event->signalled = false;
    return true;
}

int32_t WaitForAny(cEvent* const* events, int32_t count, uint32_t timeoutMs)
{
    if (count <= 0)
        return kWaitFailed;
    sWaitLock* lock = ToEvent(events[0]->m_handle)->lock.get();
    for (int32_t i = 1; i < count; ++i)
        if (ToEvent(events[i]->m_handle)->lock.get() != lock)
            return kWaitFailed;

    auto firstSignalled = [&]() -> int32_t {
        for (int32_t i = 0; i < count; ++i)
            if (ToEvent(events[i]->m_handle)->signalled)
                return i;
        return kWaitTimeout;
    };

    std::unique_lock<std::mutex> held(lock->mutex);
    if (!WaitUntil(*lock, held, timeoutMs, [&] { return firstSignalled() >= 0; }))
        return kWaitTimeout;
    const int32_t index = firstSignalled();
    sPosixEvent* reported = ToEvent(events[index]->m_handle);
    if (!reported->manualReset)
        reported->signalled = false;
    return index;
}

} // namespace Thread
