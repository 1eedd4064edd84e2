#pragma once
// Events: thin objects over the system's event objects.
//
// On Windows each event is a Win32 event. On Linux an event is a flag guarded by a mutex and a
// condition variable; events created with a partner share the partner's mutex and condition
// variable, so that WaitForAny over them reports exactly the first event that is signalled.

#include <cstdint>

namespace Thread
{

// A time-out that never ends.
constexpr uint32_t kInfinite = 0xFFFFFFFFu;

// Results of WaitForAny besides the index of the event that was reported.
constexpr int32_t kWaitTimeout = -1;
constexpr int32_t kWaitFailed = -2;

class cEvent
{
public:
    virtual ~cEvent();

    cEvent(const cEvent&) = delete;
    cEvent& operator=(const cEvent&) = delete;

    bool Set();
    bool Reset();
    // True when the event was signalled within the time-out (milliseconds, kInfinite for no
    // limit). A successful wait resets an auto-reset event.
    bool Wait(uint32_t timeoutMs);
    // Wait(0): a successful test also resets an auto-reset event.
    bool IsSignalled() { return Wait(0); }

    // The system handle: a Win32 HANDLE on Windows, an internal object elsewhere.
    void* GetHandle() const { return m_handle; }

protected:
    // waitPartner: on Linux, the new event shares the partner's lock so both can be waited on
    // together with WaitForAny. Windows needs no partner and ignores it.
    cEvent(bool manualReset, bool initiallySet, const cEvent* waitPartner);

private:
    friend int32_t WaitForAny(cEvent* const* events, int32_t count, uint32_t timeoutMs);

    void* m_handle = nullptr;
};

// Auto-reset: a successful wait resets it.
class cAutoEvent : public cEvent
{
public:
    explicit cAutoEvent(bool initiallySet = false, const cEvent* waitPartner = nullptr)
        : cEvent(false, initiallySet, waitPartner)
    {
    }
};

// Manual-reset: stays signalled until it is reset.
class cManualEvent : public cEvent
{
public:
    explicit cManualEvent(bool initiallySet = false, const cEvent* waitPartner = nullptr)
        : cEvent(true, initiallySet, waitPartner)
    {
    }
};

// Waits until one of the events is signalled. When several are, the first in the array is
// reported, and only that one is reset when it is an auto-reset event. Returns its index,
// kWaitTimeout, or kWaitFailed (on Linux also when the events do not share one lock).
int32_t WaitForAny(cEvent* const* events, int32_t count, uint32_t timeoutMs);

} // namespace Thread
