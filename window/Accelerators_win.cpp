/*
 * Turns the portable main table into a Windows accelerator handle by copying each entry's flags,
 * key and command into an ACCEL record. It also destroys such handles.
 */
#include "window/Accelerators_win.h"

#include "window/AcceleratorList.h"

namespace Window
{

static_assert(sizeof(ACCEL) == 6, "the accelerator record is 6 bytes in every build");

HACCEL CreateMainAcceleratorHandle()
{
    ACCEL records[kMainAcceleratorCount];
    for (int32_t i = 0; i < kMainAcceleratorCount; ++i) {
        records[i].fVirt = kMainAccelerators[i].flags;
        records[i].key = kMainAccelerators[i].key;
        records[i].cmd = kMainAccelerators[i].command;
    }
    return ::CreateAcceleratorTableW(records, kMainAcceleratorCount);
}

// Clearing the handle makes a second call, or the owner's destructor afterwards, do nothing.
void DestroyAcceleratorHandle(HACCEL& handle)
{
    if (handle != nullptr) {
        ::DestroyAcceleratorTable(handle);
        handle = nullptr;
    }
}

}  // namespace Window
