#pragma once
// The main accelerator table as a Windows accelerator handle (Windows builds only).

#include "painter/Windows_win.h"

namespace Window
{

// A new accelerator table holding the main table's entries; null when Windows cannot make one.
HACCEL CreateMainAcceleratorHandle();

// Destroys the table when the handle is set, and clears the handle.
void DestroyAcceleratorHandle(HACCEL& handle);

}  // namespace Window
