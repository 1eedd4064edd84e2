#include "base/Path_p.h"

#include <windows.h>

namespace Storage::FileSystem {

const char16_t kNativeSeparator = u'\\';

size_t FirstFolderIndex(const char16_t* path)
{
    const bool drive = ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) && path[1] == u':';
    return drive ? 3 : 1;
}

namespace {

uint64_t ToFileTime(const FILETIME& time)
{
    return uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

} // namespace

void CreateFolder(const char16_t* path)
{
    CreateDirectoryW(Container::ToWin32(path), nullptr);
}

bool QueryFileStatus(const char16_t* path, cFileStatus& status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Container::ToWin32(path), GetFileExInfoStandard, &data))
        return false;
    status.creationTime = ToFileTime(data.ftCreationTime);
    status.lastWriteTime = ToFileTime(data.ftLastWriteTime);
    status.lastAccessTime = ToFileTime(data.ftLastAccessTime);
    status.size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    status.attributes = uint8_t(data.dwFileAttributes & 0x7F);
    return true;
}

} // namespace Storage::FileSystem
