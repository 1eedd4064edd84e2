/*
 * Holds the platform-independent part of cThread: the shared entry routine, and the end logic
 * built on the per-platform WaitForEnd, CloseHandle and TerminateAndClose.
 */
#include "base/Thread.h"

namespace Thread
{

uint32_t ThreadStartRoutine(void* parameter)
{
    return static_cast<cThread*>(parameter)->Run();
}

cThread::~cThread()
{
    EndThread(kEndTimeoutMs);
}

void cThread::EndThread(uint32_t timeoutMs)
{
    if (!m_handle)
        return;
    if (WaitForEnd(timeoutMs))
        CloseHandle();
    else
        TerminateAndClose();
}

bool cThread::Join(uint32_t timeoutMs)
{
    if (!m_handle)
        return true;
    if (!WaitForEnd(timeoutMs))
        return false;
    CloseHandle();
    return true;
}

} // namespace Thread
