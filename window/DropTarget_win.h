#pragma once
// Reading the names of dropped files (Windows builds only).

#include "base/StringList.h"
#include "base/WideString.h"

#include "painter/Windows_win.h"

#include <shellapi.h>

#include <cstdint>

namespace Window
{

// Appends every file name of the drop to the list, in the drop's order; a name that cannot be
// fetched is left out. Returns the list's count afterwards (names it held before included).
int32_t GetDroppedFileNames(HDROP drop, Container::cStringList& names);
// The drop's first file name; false when the drop holds no file.
bool GetFirstDroppedFile(HDROP drop, Container::cWideString& name);

}  // namespace Window
