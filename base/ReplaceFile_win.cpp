#include <windows.h>

#include <string>
#include <vector>

#include "base/Path.h"
#include "base/ReplaceFile.h"
#include "base/ReplaceFile_p.h"

using Container::ToWin32;

namespace Storage {

bool ReplaceFile(const char16_t* from, const char16_t* to)
{
    if (!from || !to)
        return false;
    // A read-only target is refused before the move: the move itself refuses it on Windows, but not under every
    // implementation of the call, and the outcome must not depend on that.
    const DWORD attributes = ::GetFileAttributesW(ToWin32(to));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return ::MoveFileExW(ToWin32(from), ToWin32(to), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

namespace {

// The entry that the path finds is spelt as the path's last part.
bool IsSpeltOnDisk(const char16_t* path)
{
    std::u16string name;
    if (!GetNameOnDisk(path, name))
        return false;
    const Container::cWideString spelt = GetFileNamePart(path);
    return spelt.IsEqual(name.c_str());
}

// The folder holds a file, other than the one `from` names, whose name is `to`'s but for case.
bool AnotherFileAnswers(const char16_t* to, const char16_t* from)
{
    std::vector<std::u16string> names;
    if (!GetNamesOnDisk(to, names))
        return false;
    const Container::cWideString own = GetFileNamePart(from);
    return names.size() > 1 || !IsOneFileName(names.front(), own.GetText());
}

} // namespace

bool RenameFile(const char16_t* from, const char16_t* to)
{
    if (!from || !to)
        return false;
    // Not every implementation of the call renames a file to another case of its own name (some answer success and
    // leave the name as it was): the file then goes through a unique name of its own first, and back when the new
    // name is taken after all. Not where another file has the name in another case (a folder that keeps names apart
    // by case while lookups ignore it): once the file left its name, both names would find that other file, and the
    // file could go to neither.
    if (::MoveFileExW(ToWin32(from), ToWin32(to), 0) != FALSE && IsSpeltOnDisk(to))
        return true;
    if (AnotherFileAnswers(to, from))
        return false;
    Container::cWideString reserved;
    if (!CreateTempFile(to, reserved))
        return false;
    if (!ReplaceFile(from, reserved.GetText())) {
        RemoveFile(reserved.GetText());
        return false;
    }
    if (::MoveFileExW(ToWin32(reserved.GetText()), ToWin32(to), 0) != FALSE)
        return true;
    ::MoveFileExW(ToWin32(reserved.GetText()), ToWin32(from), 0);
    return false;
}

bool RemoveFile(const char16_t* path)
{
    return path && ::DeleteFileW(ToWin32(path)) != FALSE;
}

namespace FileSystem {

int32_t CreateNewFile(const char16_t* path)
{
    const HANDLE file = ::CreateFileW(ToWin32(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? kExists : kFailed;
    }
    ::CloseHandle(file);
    return kCreated;
}

uint32_t GetProcessId()
{
    return uint32_t(::GetCurrentProcessId());
}

} // namespace FileSystem
} // namespace Storage
