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

bool NameOnDisk(const char16_t* path, std::u16string& name)
{
    // A search for the exact name answers the entry as the folder spells it. Wildcards would search for others.
    for (const char16_t* c = path; *c != 0; ++c)
        if (*c == u'*' || *c == u'?')
            return false;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileExW(Container::ToWin32(path), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    name.assign(Container::FromWin32(found.cFileName));
    return !name.empty();
}

bool NamesOnDisk(const char16_t* path, std::vector<std::u16string>& names)
{
    // A search for the exact name answers one entry even where several have the name in other cases: every entry
    // whose name begins with it is searched instead, and the names that differ only in case are kept.
    for (const char16_t* c = path; *c != 0; ++c)
        if (*c == u'*' || *c == u'?')
            return false;
    const Container::cWideString part = GetFileNamePart(path);
    if (part.IsEmpty())
        return false;
    const std::u16string name(part.GetText());
    std::u16string mask(path);
    mask.push_back(u'*');
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(Container::ToWin32(mask.c_str()), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        std::u16string entry(Container::FromWin32(found.cFileName));
        if (FileNamesMatch(entry, name))
            names.push_back(std::move(entry));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return true;
}

bool FileNamesMatch(const std::u16string& a, const std::u16string& b)
{
    // The comparison of the file systems: letter by letter, upper-cased, without linguistic rules.
    return a.size() == b.size() && a.size() < 0x7FFFFFFF &&
           ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), int(a.size()),
                                  reinterpret_cast<const wchar_t*>(b.data()), int(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace Storage::FileSystem
