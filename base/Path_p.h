#pragma once
// The system side of the path functions.

#include <cstddef>
#include <cstdint>

#include "base/Path.h"

namespace Storage::FileSystem {

// The separator of the system's paths.
extern const char16_t kNativeSeparator;
// The length of the shortest prefix of `path` that CreateDirectories creates: past a drive such as 'C:\' on
// Windows, which is never created; 1 for every other path, relative ones included.
size_t FirstFolderIndex(const char16_t* path);

// Creates one folder whose parent exists; an existing folder is no error.
void CreateFolder(const char16_t* path);
// Fills `status`; false when the system cannot give the status of the path.
bool QueryFileStatus(const char16_t* path, cFileStatus& status);
// The system sides of GetNameOnDisk, GetNamesOnDisk and IsOneFileName.
bool NameOnDisk(const char16_t* path, std::u16string& name);
bool NamesOnDisk(const char16_t* path, std::vector<std::u16string>& names);
bool FileNamesMatch(const std::u16string& a, const std::u16string& b);

#ifndef _WIN32
// The same for a path in the system's own bytes.
bool QueryFileStatusBytes(const char* path, cFileStatus& status);
#endif

} // namespace Storage::FileSystem
