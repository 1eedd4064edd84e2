#pragma once

#include <atomic>
#include <cstdint>

namespace Pattern {

// Progress and cancellation of a long operation: it announces its amount of work with
// Begin, reports how far it got with SetPos and asks IsCancelled before each unit of work.
//
// Parallel row loops call SetPos and IsCancelled from several threads while the owner may
// call SetCancel: every field is a relaxed atomic, so a reader always sees a value that some
// caller wrote. The class takes no lock; SetPos is a plain store (a loop that must never
// move the position backwards serialises its own calls).
class cProgress {
public:
    cProgress() = default;
    cProgress(const cProgress&) = delete;
    cProgress& operator=(const cProgress&) = delete;
    virtual ~cProgress();

    // SetRange(total), then SetPos(position), both through the virtual table.
    virtual void Begin(int32_t total, int32_t position);
    // range = total, position = 0.
    virtual void SetRange(int32_t total);
    virtual void SetPos(int32_t position);
    virtual int32_t GetPos() const;
    virtual void SetCancel(bool flag);
    virtual bool IsCancelled() const;

    // The range field itself (not virtual).
    int32_t GetRange() const { return m_range.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancel{false};
    std::atomic<int32_t> m_range{0};
    std::atomic<int32_t> m_position{0};
};

}  // namespace Pattern
