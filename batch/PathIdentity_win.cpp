#include "batch/PathIdentity_p.h"

#include "base/WideString.h"

#include <windows.h>

#include <string>

namespace PathIdentityDetail
{

namespace
{

// The full path: taken from the current folder and drive, "." and ".." parts applied, '/' read as '\'.
bool FullPath(const wchar_t* path, std::wstring& full)
{
    const DWORD size = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0)
        return false;
    std::wstring buffer(size, L'\0');
    const DWORD length = GetFullPathNameW(path, size, buffer.data(), nullptr);
    if (length == 0 || length >= size)
        return false;
    buffer.resize(length);
    full = std::move(buffer);
    return true;
}

// The long form of an existing path, or false.
bool LongPath(const std::wstring& path, std::wstring& longPath)
{
    const DWORD size = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return false;
    std::wstring buffer(size, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), size);
    if (length == 0 || length >= size)
        return false;
    buffer.resize(length);
    longPath = std::move(buffer);
    return true;
}

// A drive's root ("C:\"), whose separator is part of it.
bool IsDriveRoot(const std::wstring& path)
{
    return path.size() == 3 && path[1] == L':' && path[2] == L'\\';
}

// The answer of the file-id query (FileIdInfo): a 64-bit volume serial number and a 128-bit file id. Declared here
// since the headers offer it only to programs for newer systems; older systems refuse the query.
struct sFileIdInfo
{
    ULONGLONG volumeSerialNumber;
    BYTE identifier[16];
};
constexpr FILE_INFO_BY_HANDLE_CLASS kFileIdInfo = FILE_INFO_BY_HANDLE_CLASS(18);

uint64_t LittleEndian64(const BYTE* bytes)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

sFileId IdOfWide(const std::wstring& path)
{
    sFileId id;
    // No access is asked for and every sharing mode allowed: a file that another program holds open is still
    // identified. Backup semantics open folders too.
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return id;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(handle, &info)) {
        id.valid = true;
        id.device = info.dwVolumeSerialNumber;
        id.file = uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
        id.size = int64_t(uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
        id.writeTime = int64_t(uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime);
        // The 64-bit index need not be unique on every file system; the 128-bit id is, where it is answered.
        sFileIdInfo wide;
        if (GetFileInformationByHandleEx(handle, kFileIdInfo, &wide, sizeof(wide))) {
            id.device = wide.volumeSerialNumber;
            id.file = LittleEndian64(wide.identifier);
            id.fileHigh = LittleEndian64(wide.identifier + 8);
        }
    }
    CloseHandle(handle);
    if (id.valid)
        ApplyIdSeam(std::u16string(path.begin(), path.end()), id);
    return id;
}

// Names on Windows ignore case: every letter the system upper-cases is folded.
std::u16string Folded(const std::wstring& text)
{
    std::wstring folded = text;
    if (!folded.empty())
        CharUpperBuffW(folded.data(), DWORD(folded.size()));
    return std::u16string(folded.begin(), folded.end());
}

}  // namespace

sFileId FileNumber(const char16_t* path)
{
    return IdOfWide(Container::ToWin32(path));
}

bool Measure(const char16_t* path, bool lookAtFile, FolderMap* folders, sMeasure& measure)
{
    std::wstring full;
    if (!FullPath(Container::ToWin32(path), full))
        return false;
    // One separator between parts (a network path keeps the two in front), none after the last part.
    std::wstring normal;
    for (size_t i = 0; i < full.size(); ++i) {
        const wchar_t c = full[i] == L'/' ? L'\\' : full[i];
        if (c == L'\\' && i >= 2 && !normal.empty() && normal.back() == L'\\')
            continue;
        normal.push_back(c);
    }
    while (normal.size() > 1 && normal.back() == L'\\' && !IsDriveRoot(normal))
        normal.pop_back();

    // A short (8.3) name has a '~': the long form names the file as every other spelling does. A path that does
    // not exist yet takes the long form of its folder.
    size_t slash = normal.rfind(L'\\');
    if (normal.find(L'~') != std::wstring::npos) {
        std::wstring longPath;
        if (LongPath(normal, longPath)) {
            normal = longPath;
        } else if (slash != std::wstring::npos && slash > 0) {
            std::wstring folder = normal.substr(0, slash);
            if (folder.size() == 2 && folder[1] == L':')
                folder.push_back(L'\\');
            if (LongPath(folder, longPath)) {
                if (longPath.back() != L'\\')
                    longPath.push_back(L'\\');
                normal = longPath + normal.substr(slash + 1);
            }
        }
        slash = normal.rfind(L'\\');
    }

    measure.normal = Folded(normal);
    if (lookAtFile)
        measure.file = IdOfWide(normal);
    if (slash != std::wstring::npos && slash + 1 < normal.size()) {
        std::wstring folder = normal.substr(0, slash);
        if (folder.size() == 2 && folder[1] == L':')
            folder.push_back(L'\\');
        measure.name = Folded(normal.substr(slash + 1));
        // Each folder is opened once for its number.
        const std::u16string folderText(folder.begin(), folder.end());
        const auto known = folders != nullptr ? folders->find(folderText) : FolderMap::iterator();
        if (folders != nullptr && known != folders->end()) {
            measure.folder = known->second.id;
        } else {
            measure.folder = IdOfWide(folder);
            if (folders != nullptr && measure.folder.valid)
                folders->emplace(folderText, sFolder{folderText, measure.folder});
        }
    }
    return true;
}

}  // namespace PathIdentityDetail
