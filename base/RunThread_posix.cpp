// Linux has no message queue of the owner to pump: PauseAndWait sleeps between its checks.
#include "base/RunThread.h"

#include <chrono>
#include <thread>

namespace Thread
{

void cRunThread::PumpMessagesUntilIdle()
{
    while (!m_idle.IsSignalled())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace Thread
