/*
 * Gives cFile its Windows system side: _wfopen takes the UTF-16 name and a widened mode, and the
 * 64-bit CRT calls give the size and position.
 */
#include "base/File_p.h"

#include <cstdio>

#include <io.h>

#include "base/WideString.h"

namespace Storage::FileSystem {

FILE* OpenStream(const char16_t* path, const char* mode)
{
    // Mode texts are short ASCII ("rb", "wb", "r+b", ...).
    wchar_t wideMode[16];
    size_t i = 0;
    for (; mode[i]; ++i) {
        // One slot is kept for the terminator, so a mode text of 16 characters or more opens
        // nothing.
        if (i + 1 >= sizeof(wideMode) / sizeof(wideMode[0]))
            return nullptr;
        // Each byte becomes the UTF-16 unit of the same value.
        wideMode[i] = wchar_t(static_cast<unsigned char>(mode[i]));
    }
    wideMode[i] = 0;
    return _wfopen(Container::ToWin32(path), wideMode);
}

int64_t GetStreamSize(FILE* stream)
{
    return int64_t(_filelengthi64(_fileno(stream)));
}

int64_t GetStreamPosition(FILE* stream)
{
    return int64_t(_ftelli64(stream));
}

} // namespace Storage::FileSystem
