#pragma once
// Path parts, folder creation and file status. Both '\' and '/' separate the parts of a path.

#include <cstdint>
#include <string>
#include <vector>

#include "base/WideString.h"

namespace Storage {

// Characters of a path buffer, the terminating NUL included.
constexpr int32_t kMaxPath = 260;

// The buffer forms write a NUL-terminated text into a caller's buffer of kMaxPath characters. When a part does not
// fit, they leave the buffer untouched and return 0 or false.

// The text before the last separator ('C:\a\b.txt' gives 'C:\a', 'C:\' gives 'C:'); the empty text and 0 when
// there is no separator. 0 for a null path or a folder part of kMaxPath or more characters. Returns the length.
int32_t CopyDirectoryPart(char16_t* buffer, const char16_t* path);
// The text after the last separator; the whole path when there is none or the path ends with one. False for a null
// path or a name of kMaxPath or more characters.
bool CopyFileNamePart(char16_t* buffer, const char16_t* path);
// The text after the last separator up to its last '.'; a name without '.' is taken whole, and a '.' at index 0 of
// the path counts as none. 0 for a null path or a title of kMaxPath - 1 or more characters. Returns the length.
int32_t CopyFileTitlePart(char16_t* buffer, const char16_t* path);

// The same parts as strings; a part that is empty or does not fit gives the null string.
Container::cWideString GetDirectoryPart(const char16_t* path);
Container::cWideString GetFileNamePart(const char16_t* path);
Container::cWideString GetFileTitlePart(const char16_t* path);

// The text after the last '.' of the whole path, case unchanged, even when that '.' lies in a folder name
// ('C:\my.dir\file' gives 'dir\file'). The null string when there is no '.', nothing follows it, or the extension
// has kMaxPath or more characters.
Container::cWideString GetFileExtension(const char16_t* path);

// Creates every folder of a folder path, the whole path included; existing folders are no error. On Windows the
// prefixes end at each separator from index 3 on (a drive such as 'C:' is never created) and '/' becomes '\';
// elsewhere they start at index 1 and '\' becomes '/'. Paths of kMaxPath or more characters create nothing.
void CreateDirectories(const char16_t* path);

// Attribute bits of cFileStatus and cFileFind.
constexpr uint32_t kAttributeReadOnly = 0x01;
constexpr uint32_t kAttributeHidden = 0x02;
constexpr uint32_t kAttributeSystem = 0x04;
constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeArchive = 0x20;
constexpr uint32_t kAttributeDevice = 0x40;

// Times are 64-bit file times: 100 ns units since 1601-01-01 UTC.
struct cFileStatus {
    uint64_t creationTime = 0;
    uint64_t lastWriteTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t size = 0;
    // The low seven bits of the system's attribute word. Outside Windows only kAttributeDirectory and
    // kAttributeReadOnly (no write permission for the owner) are given, and the creation time is the status-change
    // time.
    uint8_t attributes = 0;
};

// False for a null path, a path of kMaxPath or more characters, or a path whose status the system cannot give;
// otherwise fills `status`.
bool GetFileStatus(const char16_t* path, cFileStatus& status);

// The name of the existing entry that the path's last part finds, as its folder spells it: on Windows, where names
// ignore case, the spelling on disk may differ from the path's. False where the system cannot say, and everywhere
// but Windows, where lookups are exact and the path's own spelling is the name.
bool GetNameOnDisk(const char16_t* path, std::u16string& name);
// Every existing entry of the path's folder whose name is the path's last part but for the case of letters, as the
// folder spells it: on Windows one, or more where a folder keeps names apart by case while its lookups ignore case
// (a case-sensitive folder of the host under wine; a lookup of the name then finds one of them). False where
// nothing answers or the system cannot say, and everywhere but Windows, as GetNameOnDisk.
bool GetNamesOnDisk(const char16_t* path, std::vector<std::u16string>& names);
// The system takes the two file names for one: equal, or on Windows equal but for the case of letters.
bool IsOneFileName(const std::u16string& a, const std::u16string& b);

} // namespace Storage
