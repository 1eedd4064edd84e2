#pragma once

#include <cstdint>

#include "base/Progress.h"

namespace Pattern {

// A progress that adds the announcements of an inner operation to an outer (master)
// progress: Begin grows the master's range without moving its position, SetPos and GetPos
// act on the master's position, IsCancelled reports the master's flag. Without a master it
// reports nothing and IsCancelled gives its own flag. SetRange and SetCancel act on the
// slave's own fields. The master is not owned.
class cSlaveProgress : public cProgress {
public:
    explicit cSlaveProgress(cProgress* master = nullptr) : m_master(master) {}

    cProgress* GetMaster() const { return m_master; }

    void Begin(int32_t total, int32_t position) override;
    void SetPos(int32_t position) override;
    int32_t GetPos() const override;
    bool IsCancelled() const override;

private:
    cProgress* m_master;
};

}  // namespace Pattern
