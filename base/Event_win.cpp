// Windows events: unnamed Win32 events with default security.
#include "base/Event.h"

#include <windows.h>

namespace Thread
{

cEvent::cEvent(bool manualReset, bool initiallySet, const cEvent* /*waitPartner*/)
{
    m_handle = ::CreateEventW(nullptr, manualReset ? TRUE : FALSE, initiallySet ? TRUE : FALSE, nullptr);
}

cEvent::~cEvent()
{
    if (m_handle)
        ::CloseHandle(m_handle);
    m_handle = nullptr;
}

bool cEvent::Set()
{
    return ::SetEvent(m_handle) != FALSE;
}

bool cEvent::Reset()
{
    return ::ResetEvent(m_handle) != FALSE;
}

bool cEvent::Wait(uint32_t timeoutMs)
{
    return ::WaitForSingleObject(m_handle, timeoutMs == kInfinite ? INFINITE : timeoutMs) == WAIT_OBJECT_0;
}

int32_t WaitForAny(cEvent* const* events, int32_t count, uint32_t timeoutMs)
{
    if (count <= 0 || count > MAXIMUM_WAIT_OBJECTS)
        return kWaitFailed;
    HANDLE handles[MAXIMUM_WAIT_OBJECTS];
    for (int32_t i = 0; i < count; ++i)
        handles[i] = events[i]->m_handle;
    // With bWaitAll false the lowest signalled index is reported, and only that object's state
    // is changed.
    const DWORD result = ::WaitForMultipleObjects(static_cast<DWORD>(count), handles, FALSE,
                                                  timeoutMs == kInfinite ? INFINITE : timeoutMs);
    if (result < WAIT_OBJECT_0 + static_cast<DWORD>(count))
        return static_cast<int32_t>(result - WAIT_OBJECT_0);
    if (result == WAIT_TIMEOUT)
        return kWaitTimeout;
    return kWaitFailed;
}

} // namespace Thread
