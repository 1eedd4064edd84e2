#pragma once
// The parts of the file dialog that need no window: the filter list the common dialogs read and
// the size of the file-name buffer.

#include "base/WideString.h"

#include <cstdint>

namespace Window
{

// The flag that asks the common dialogs for several files (OFN_ALLOWMULTISELECT).
constexpr uint32_t kFileDialogMultiSelect = 0x00000200u;
// The file-name buffer in characters, its NUL included: one path, or a folder and many names.
constexpr int32_t kFileDialogSingleChars = 260;
constexpr int32_t kFileDialogMultiChars = 26000;

// The buffer size the dialog's flags ask for.
int32_t FileDialogBufferChars(uint32_t flags);

// The filter list of the common dialogs from a "|"-separated text of description and pattern
// pairs ("Jobs (*.asl)|*.asl|"): every "|" becomes a NUL, and the list always ends in two NULs,
// also when the text lacks its final "|" (the dialogs read parts until an empty one). A null or
// empty text gives an empty string: no filter.
Container::cWideString MakeFileDialogFilter(const char16_t* filter);

}  // namespace Window
