#pragma once
// A thin object over one system thread whose body is the virtual Run.

#include "base/Event.h"

#include <cstdint>

namespace Thread
{

class cThread;

// The entry of every thread: runs the object's Run and returns its result as the exit code.
// The parameter is the cThread object.
uint32_t ThreadStartRoutine(void* parameter);

// The processors this process may run on (its affinity), at least 1: a machine's count can be larger when the
// process is limited to some of them, and more threads than that only take turns.
int32_t UsableProcessorCount();

class cThread
{
public:
    // How long the destructor waits for the thread before it gives up on it.
    static constexpr uint32_t kEndTimeoutMs = 5000;
    // The exit code of a terminated thread.
    static constexpr uint32_t kTerminatedExitCode = 0xFFFFFFFFu;

    cThread() = default;
    // When a thread exists: waits up to 5000 ms for it to end, terminates it when it has not,
    // and closes the handle. A derived class whose Run uses its own members must end the thread
    // in its own destructor (EndThread), since its part is gone by the time this one runs.
    virtual ~cThread();

    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // The body of the thread; the result is the exit code.
    virtual uint32_t Run() = 0;

    // Creates the system thread (default security and stack size, not suspended) that runs
    // ThreadStartRoutine with this object. False when a thread already exists or creation fails.
    bool Create();

    bool HasThread() const { return m_handle != nullptr; }
    // The system thread handle (a Win32 HANDLE on Windows, an internal object elsewhere); null
    // when no thread was created.
    void* GetHandle() const { return m_handle; }
    uint32_t GetId() const { return m_id; }

protected:
    // True when the thread has ended within the time-out (kInfinite: no limit). Also
    // true without a thread.
    bool WaitForEnd(uint32_t timeoutMs);
    // Waits up to timeoutMs for the thread to end; when it has not, terminates it with exit
    // code -1 (Linux cannot terminate a thread: it is left to run detached). Then closes the
    // handle. Nothing happens without a thread.
    void EndThread(uint32_t timeoutMs = kEndTimeoutMs);
    // Waits up to timeoutMs for the thread to end; when it has, closes the handle. True when no
    // thread is left (none existed, or it ended in time); a thread still running keeps its handle.
    bool Join(uint32_t timeoutMs);
    // Lets go of a thread that is still running without waiting for it or ending it: the handle
    // is closed and the thread runs on until its body returns. The body must then touch nothing
    // of this object. Nothing happens without a thread.
    void Detach();

private:
    // Ends a thread that did not stop in time, then closes the handle.
    void TerminateAndClose();
    void CloseHandle();

    void* m_handle = nullptr;
    uint32_t m_id = 0;
};

} // namespace Thread
