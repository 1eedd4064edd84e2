#pragma once
// The system side of ReplaceFile.h.

#include <cstdint>

namespace Storage::FileSystem {

enum : int32_t { kCreated = 0, kExists = 1, kFailed = 2 };

// Creates the file only when no file of that name exists, and closes it again.
int32_t CreateNewFile(const char16_t* path);
uint32_t GetProcessId();

} // namespace Storage::FileSystem
