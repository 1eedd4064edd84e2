#pragma once
// The system side of the path functions.

#include <cstdint>

#include "base/Path.h"

namespace Storage::FileSystem {

// The separator of the system's paths.
extern const char16_t kNativeSeparator;
// The shortest prefix of a path that CreateDirectories creates: 3 on Windows (a drive such as 'C:' is never
// created), 1 elsewhere.
extern const int32_t kFirstFolderIndex;

// Creates one folder whose parent exists; an existing folder is no error.
void CreateFolder(const char16_t* path);
// Fills `status`; false when the system cannot give the status of the path.
bool QueryFileStatus(const char16_t* path, cFileStatus& status);

#ifndef _WIN32
// The same for a path in the system's own bytes.
bool QueryFileStatusBytes(const char* path, cFileStatus& status);
#endif

} // namespace Storage::FileSystem
