#pragma once
// The system side of cFile: opening a stream by a UTF-16 name and 64-bit positions.

#include <cstdint>
#include <cstdio>

namespace Storage::FileSystem {

// Null when the file cannot be opened.
FILE* OpenStream(const char16_t* path, const char* mode);
// The size of the open file in bytes; -1 when the system cannot tell.
int64_t GetStreamSize(FILE* stream);
// The current position; -1 when the system cannot tell.
int64_t GetStreamPosition(FILE* stream);

} // namespace Storage::FileSystem
