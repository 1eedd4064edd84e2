#include "base/ReplaceFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ReplaceFile_p.h"
#include "base/Utf.h"

namespace Storage {
namespace {

bool ToSystemName(const char16_t* path, Container::cString& name)
{
    return path && Container::WideToUtf8(path, name) && name.GetBuffer();
}

// A file without write permission for its owner. The mode decides, not an attempt to open the file: the super-user
// may write any file, and a rename never asks the file itself.
bool IsReadOnly(const char* name)
{
    struct stat status;
    return ::stat(name, &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

} // namespace

bool ReplaceFile(const char16_t* from, const char16_t* to)
{
    Container::cString source, target;
    if (!ToSystemName(from, source) || !ToSystemName(to, target))
        return false;
    // Windows refuses to move over a read-only file; the same holds here, so the user's protection counts everywhere.
    if (IsReadOnly(target.GetBuffer()))
        return false;
    return std::rename(source.GetBuffer(), target.GetBuffer()) == 0;
}

bool RenameFile(const char16_t* from, const char16_t* to)
{
    Container::cString source, target;
    if (!ToSystemName(from, source) || !ToSystemName(to, target))
        return false;
    // A new link fails where the name is taken; the old one goes only once the new one stands.
    if (::link(source.GetBuffer(), target.GetBuffer()) != 0)
        return false;
    ::unlink(source.GetBuffer());
    return true;
}

bool RemoveFile(const char16_t* path)
{
    Container::cString name;
    if (!ToSystemName(path, name))
        return false;
    return ::unlink(name.GetBuffer()) == 0;
}

namespace FileSystem {

int32_t CreateNewFile(const char16_t* path)
{
    Container::cString name;
    if (!ToSystemName(path, name))
        return kFailed;
    const int fd = ::open(name.GetBuffer(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? kExists : kFailed;
    ::close(fd);
    return kCreated;
}

uint32_t GetProcessId()
{
    return uint32_t(::getpid());
}

} // namespace FileSystem
} // namespace Storage
