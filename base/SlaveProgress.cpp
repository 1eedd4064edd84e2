/*
 * Forwards an inner operation's progress into a master progress. Begin adds the inner total to the
 * master's range and leaves the master's position where it was. Without a master, Begin and SetPos
 * do nothing and GetPos gives 0.
 */
#include "base/SlaveProgress.h"

#include <limits>

namespace Pattern {

void cSlaveProgress::Begin(int32_t total, int32_t /*position*/)
{
    if (!m_master)
        return;
    // The position is read before the range changes and set again afterwards, so it stays where it
    // was.
    const int32_t pos = m_master->GetPos();
    // The grown range is computed in 64 bits and held at the int32 limits.
    int64_t range = int64_t(m_master->GetRange()) + total;
    // For example, a range of 2147483000 plus a total of 1000 is held at 2147483647.
    if (range > std::numeric_limits<int32_t>::max())
        range = std::numeric_limits<int32_t>::max();
    else if (range < std::numeric_limits<int32_t>::min())
        range = std::numeric_limits<int32_t>::min();
    m_master->SetRange(static_cast<int32_t>(range));
    m_master->SetPos(pos);
}

void cSlaveProgress::SetPos(int32_t position)
{
    if (m_master)
        m_master->SetPos(position);
}

int32_t cSlaveProgress::GetPos() const { return m_master ? m_master->GetPos() : 0; }

bool cSlaveProgress::IsCancelled() const { return m_master ? m_master->IsCancelled() : cProgress::IsCancelled(); }

}  // namespace Pattern
