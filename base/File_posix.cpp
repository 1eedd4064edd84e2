/*
 * Gives cFile its POSIX system side: the name is converted to UTF-8 for fopen, the size comes from
 * fstat and the position from ftello.
 */
#include "base/File_p.h"

#include <sys/stat.h>

#include "base/Utf.h"

namespace Storage::FileSystem {

FILE* OpenStream(const char16_t* path, const char* mode)
{
    Container::cString name;
    // A name that cannot be converted, or converts to nothing, opens no file.
    if (!Container::WideToUtf8(path, name) || !name.GetBuffer())
        return nullptr;
    return std::fopen(name.GetBuffer(), mode);
}

int64_t GetStreamSize(FILE* stream)
{
    struct stat status;
    if (fstat(fileno(stream), &status) != 0)
        return -1;
    return int64_t(status.st_size);
}

int64_t GetStreamPosition(FILE* stream)
{
    return int64_t(ftello(stream));
}

} // namespace Storage::FileSystem
