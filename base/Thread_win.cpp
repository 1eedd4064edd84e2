// Windows threads: CreateThread, waits on the thread handle, TerminateThread.
#include "base/Thread.h"

#include <windows.h>

namespace Thread
{

namespace
{

// Adapts ThreadStartRoutine to the WINAPI signature that CreateThread expects; the parameter is
// the cThread passed at creation.
DWORD WINAPI SystemEntry(LPVOID parameter)
{
    return ThreadStartRoutine(parameter);
}

} // namespace

bool cThread::Create()
{
    if (m_handle)
        return false;
    DWORD id = 0;
    // The object itself is the thread parameter, so it must outlive the thread or end it first.
    HANDLE handle = ::CreateThread(nullptr, 0, SystemEntry, this, 0, &id);
    if (!handle)
        return false;
    m_id = id;
    m_handle = handle;
    return true;
}

bool cThread::WaitForEnd(uint32_t timeoutMs)
{
    if (!m_handle)
        return true;
    // A time-out and a failed wait both count as not ended.
    return ::WaitForSingleObject(m_handle, timeoutMs == kInfinite ? INFINITE : timeoutMs) == WAIT_OBJECT_0;
}

void cThread::TerminateAndClose()
{
    ::TerminateThread(m_handle, kTerminatedExitCode);
    CloseHandle();
}

void cThread::Detach()
{
    // Closing the handle leaves the thread running; it ends when its body returns.
    if (m_handle)
        CloseHandle();
}

void cThread::CloseHandle()
{
    ::CloseHandle(m_handle);
    m_handle = nullptr;
}

int32_t UsableProcessorCount()
{
    DWORD_PTR process = 0, system = 0;
    int32_t count = 0;
    // Counts the set bits of the affinity mask by clearing the lowest one on each pass: 0b1011,
    // 0b1010, 0b1000, 0 gives 3.
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system))
        for (; process != 0; process &= process - 1)
            ++count;
    // Falls back to the machine's processor count when the mask cannot be read, and never returns
    // less than 1.
    if (count > 0)
        return count;
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? int32_t(info.dwNumberOfProcessors) : 1;
}

} // namespace Thread
