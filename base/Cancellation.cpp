/*
 * Cancel's release store pairs with IsCancelled's acquire load, publishing earlier writes.
 */
#include "base/Cancellation.h"

namespace Thread
{

void cCancellation::Cancel()
{
    m_cancelled.store(true, std::memory_order_release);
}

bool cCancellation::IsCancelled() const
{
    return m_cancelled.load(std::memory_order_acquire);
}

} // namespace Thread
