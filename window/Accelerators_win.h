#pragma once
// Accelerator table handles (Windows builds only): the main table as a handle, and an owner that
// destroys a handle when it goes.

#include "painter/Windows_win.h"

namespace Window
{

// A new accelerator table holding the main table's entries; null when Windows cannot make one.
HACCEL CreateMainAcceleratorHandle();

// Destroys the table when the handle is set, and clears the handle.
void DestroyAcceleratorHandle(HACCEL& handle);

// An accelerator table handle, destroyed with this value; not copied.
class cAcceleratorTable
{
public:
    cAcceleratorTable() = default;
    ~cAcceleratorTable() { DestroyAcceleratorHandle(m_handle); }

    cAcceleratorTable(const cAcceleratorTable&) = delete;
    cAcceleratorTable& operator=(const cAcceleratorTable&) = delete;

    // Takes the handle (null allowed); the one held before is destroyed.
    cAcceleratorTable& operator=(HACCEL handle)
    {
        if (handle != m_handle)
            DestroyAcceleratorHandle(m_handle);
        m_handle = handle;
        return *this;
    }

    HACCEL Get() const { return m_handle; }
    operator HACCEL() const { return m_handle; }

private:
    HACCEL m_handle = nullptr;
};

}  // namespace Window
