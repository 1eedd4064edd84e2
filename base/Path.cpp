/*
 * Splits UTF-16 paths by scanning back from the end for the last separator or dot, and creates
 * folders prefix by prefix. Each string form runs its buffer form on a stack buffer of kMaxPath
 * characters and turns an empty or failed part into the null string.
 */
#include "base/Path.h"

#include <algorithm>
#include <cstddef>

#include "base/Path_p.h"

namespace Storage {
namespace {

// FindLast's no-match result; as the largest size_t it is never an index.
constexpr size_t kNone = size_t(-1);

bool IsSeparator(char16_t ch)
{
    return ch == u'\\' || ch == u'/';
}

size_t Length(const char16_t* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

// Scans from the end: for 'a\b\c' with length 5 it returns 3.
size_t FindLast(const char16_t* text, size_t length, bool (*match)(char16_t))
{
    for (size_t i = length; i > 0; --i) {
        if (match(text[i - 1]))
            return i - 1;
    }
    return kNone;
}

size_t FindLastSeparator(const char16_t* path, size_t length)
{
    return FindLast(path, length, IsSeparator);
}

size_t FindLastDot(const char16_t* path, size_t length)
{
    return FindLast(path, length, [](char16_t ch) { return ch == u'.'; });
}

void CopyText(char16_t* buffer, const char16_t* text, size_t n)
{
    std::copy(text, text + n, buffer);
    // Writes the NUL at buffer[n], so n must be below kMaxPath.
    buffer[n] = 0;
}

// The string of a part that a buffer form produced; the null string when it is empty.
Container::cWideString PartString(const char16_t* buffer, int32_t length)
{
    if (length <= 0)
        return {};
    return Container::cWideString(buffer, length);
}

} // namespace

int32_t CopyDirectoryPart(char16_t* buffer, const char16_t* path)
{
    if (!path)
        return 0;
    const size_t separator = FindLastSeparator(path, Length(path));
    if (separator == kNone) {
        buffer[0] = 0;
        return 0;
    }
    // separator is also the part's length; one of kMaxPath or more leaves no room for the NUL.
    if (separator >= size_t(kMaxPath))
        return 0;
    CopyText(buffer, path, separator);
    return int32_t(separator);
}

bool CopyFileNamePart(char16_t* buffer, const char16_t* path)
{
    if (!path)
        return false;
    const size_t length = Length(path);
    const size_t separator = FindLastSeparator(path, length);
    // A trailing separator gives start 0, so 'C:\a\' yields the whole path rather than an empty
    // name.
    const size_t start = separator == kNone || separator + 1 == length ? 0 : separator + 1;
    if (length - start >= size_t(kMaxPath))
        return false;
    CopyText(buffer, path + start, length - start);
    return true;
}

int32_t CopyFileTitlePart(char16_t* buffer, const char16_t* path)
{
    if (!path)
        return 0;
    const size_t length = Length(path);
    const size_t separator = FindLastSeparator(path, length);
    const size_t start = separator == kNone ? 0 : separator + 1;
    const size_t dot = FindLastDot(path, length);
    // A dot before the name's start, or at index 0, is ignored: 'a.b\c' gives 'c' and '.txt' gives
    // '.txt'.
    const size_t end = dot != kNone && dot > 0 && dot >= start ? dot : length;
    if (end - start >= size_t(kMaxPath - 1))
        return 0;
    CopyText(buffer, path + start, end - start);
    return int32_t(end - start);
}

Container::cWideString GetDirectoryPart(const char16_t* path)
{
    char16_t buffer[kMaxPath];
    return PartString(buffer, CopyDirectoryPart(buffer, path));
}

Container::cWideString GetFileNamePart(const char16_t* path)
{
    char16_t buffer[kMaxPath];
    if (!CopyFileNamePart(buffer, path))
        return {};
    // The buffer form returns no length, so the length is measured here.
    return PartString(buffer, int32_t(Length(buffer)));
}

Container::cWideString GetFileTitlePart(const char16_t* path)
{
    char16_t buffer[kMaxPath];
    return PartString(buffer, CopyFileTitlePart(buffer, path));
}

Container::cWideString GetFileExtension(const char16_t* path)
{
    if (!path)
        return {};
    const size_t length = Length(path);
    const size_t dot = FindLastDot(path, length);
    if (dot == kNone)
        return {};
    // For 'a.txt', dot is 1 and n is 3; a trailing dot gives 0 and so the null string.
    const size_t n = length - dot - 1;
    if (n >= size_t(kMaxPath))
        return {};
    return PartString(path + dot + 1, int32_t(n));
}

void CreateDirectories(const char16_t* path)
{
    if (!path)
        return;
    const size_t length = Length(path);
    if (length >= size_t(kMaxPath))
        return;
    char16_t buffer[kMaxPath];
    // i runs up to length inclusive, so the full path is created last; on Windows 'C:\a\b' creates
    // 'C:\a' and then 'C:\a\b', outer folders before inner ones.
    for (size_t i = FileSystem::FirstFolderIndex(path); i <= length; ++i) {
        if (i < length && !IsSeparator(path[i]))
            continue;
        CopyText(buffer, path, i);
        // Only the copy is made native; the caller's path is left unchanged.
        std::replace_if(buffer, buffer + i, IsSeparator, FileSystem::kNativeSeparator);
        FileSystem::CreateFolder(buffer);
    }
}

bool GetFileStatus(const char16_t* path, cFileStatus& status)
{
    if (!path || Length(path) >= size_t(kMaxPath))
        return false;
    return FileSystem::QueryFileStatus(path, status);
}

bool GetNameOnDisk(const char16_t* path, std::u16string& name)
{
    return path != nullptr && path[0] != 0 && FileSystem::NameOnDisk(path, name);
}

bool GetNamesOnDisk(const char16_t* path, std::vector<std::u16string>& names)
{
    names.clear();
    // names is cleared first, so earlier contents do not survive the call; a lookup that succeeds
    // with no names still gives false.
    return path != nullptr && path[0] != 0 && FileSystem::NamesOnDisk(path, names) && !names.empty();
}

bool IsOneFileName(const std::u16string& a, const std::u16string& b)
{
    return a == b || FileSystem::FileNamesMatch(a, b);
}

} // namespace Storage
