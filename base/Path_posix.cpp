#include "base/Path_p.h"

#include <cstdint>
#include <ctime>

#include <sys/stat.h>

#include "base/String.h"
#include "base/Utf.h"

namespace Storage::FileSystem {

const char16_t kNativeSeparator = u'/';

size_t FirstFolderIndex(const char16_t*)
{
    return 1;
}

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600;
constexpr int64_t kTicksPerSecond = 10000000;

// 100 ns units since 1601; times before 1601 give 0, times beyond the 64-bit range the largest value.
uint64_t ToFileTime(const struct timespec& time)
{
    const int64_t seconds = int64_t(time.tv_sec);
    if (seconds < -kEpochDifference)
        return 0;
    const uint64_t since1601 = uint64_t(seconds + kEpochDifference);
    if (since1601 > (UINT64_MAX - kTicksPerSecond) / kTicksPerSecond)
        return UINT64_MAX;
    return since1601 * kTicksPerSecond + uint64_t(time.tv_nsec / 100);
}

bool ToUtf8(const char16_t* path, Container::cString& name)
{
    return Container::WideToUtf8(path, name) && name.GetBuffer();
}

} // namespace

void CreateFolder(const char16_t* path)
{
    Container::cString name;
    if (ToUtf8(path, name))
        mkdir(name.GetBuffer(), 0777);
}

bool QueryFileStatusBytes(const char* path, cFileStatus& status)
{
    // A link that leads nowhere still has a status of its own.
    struct stat info;
    if (stat(path, &info) != 0 && lstat(path, &info) != 0)
        return false;
    status.creationTime = ToFileTime(info.st_ctim);
    status.lastWriteTime = ToFileTime(info.st_mtim);
    status.lastAccessTime = ToFileTime(info.st_atim);
    status.size = info.st_size > 0 ? uint64_t(info.st_size) : 0;
    uint8_t attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= kAttributeDirectory;
    if (!(info.st_mode & S_IWUSR))
        attributes |= kAttributeReadOnly;
    status.attributes = attributes;
    return true;
}

bool QueryFileStatus(const char16_t* path, cFileStatus& status)
{
    Container::cString name;
    return ToUtf8(path, name) && QueryFileStatusBytes(name.GetBuffer(), status);
}

bool NameOnDisk(const char16_t*, std::u16string&)
{
    // Lookups here are exact: the path's own spelling is the name.
    return false;
}

bool NamesOnDisk(const char16_t*, std::vector<std::u16string>&)
{
    return false;
}

bool FileNamesMatch(const std::u16string& a, const std::u16string& b)
{
    return a == b;
}

} // namespace Storage::FileSystem
