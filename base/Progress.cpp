/*
 * Implements the progress members as relaxed atomic loads and stores; Begin calls SetRange and
 * SetPos virtually, so overrides of those also see Begin.
 */
#include "base/Progress.h"

namespace Pattern {

cProgress::~cProgress() = default;

void cProgress::Begin(int32_t total, int32_t position)
{
    SetRange(total);
    SetPos(position);
}

void cProgress::SetRange(int32_t total)
{
    m_range.store(total, std::memory_order_relaxed);
    // Resetting here makes SetRange alone discard any reported position.
    m_position.store(0, std::memory_order_relaxed);
}

void cProgress::SetPos(int32_t position) { m_position.store(position, std::memory_order_relaxed); }

int32_t cProgress::GetPos() const { return m_position.load(std::memory_order_relaxed); }

void cProgress::SetCancel(bool flag) { m_cancel.store(flag, std::memory_order_relaxed); }

bool cProgress::IsCancelled() const { return m_cancel.load(std::memory_order_relaxed); }

}  // namespace Pattern
