#pragma once
// A cancellation source: one thread cancels, any number of threads ask. Once cancelled it stays
// cancelled.

#include <atomic>

namespace Thread
{

class cCancellation
{
public:
    cCancellation() = default;
    cCancellation(const cCancellation&) = delete;
    cCancellation& operator=(const cCancellation&) = delete;

    void Cancel();
    bool IsCancelled() const;

private:
    std::atomic<bool> m_cancelled{false};
};

} // namespace Thread
