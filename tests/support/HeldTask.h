#pragma once
// A pool task that records where it ran and can be held inside Run, before its work, until it is released: for
// tests that need a worker kept busy or a task that has surely started.

#include "base/ParallelFor.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace KwTest
{

class cHeldTask : public Thread::cTask
{
public:
    explicit cHeldTask(bool hold = false) : m_hold(hold) {}

    void Run() final
    {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            ranOn = std::this_thread::get_id();
            OnStart();
            m_started = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_hold; });
        }
        Work();
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_hold = true;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_hold = false;
        m_changed.notify_all();
    }
    // True once Run started; false when it did not start within a deadline that only catches a hang.
    bool WaitStarted()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_started; });
    }

    std::thread::id ranOn;

protected:
    // On the running thread as Run starts, before the hold.
    virtual void OnStart() {}
    // After the hold.
    virtual void Work() {}

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_hold;
    bool m_started = false;
};

}  // namespace KwTest
