/*
 * Builds the Windows spellings in a fixed order: the upper-case text if it differs, the path with
 * forward slashes, a short name that differs, a directory symbolic link in scratch that must also
 * resolve, and a free drive letter from Q to Z mapped onto the folder. A step that fails only
 * drops its spelling. The drive and its target are kept so the destructor removes exactly that
 * definition.
 */
#include "batch/FolderSpellings.h"

#include <windows.h>

#include <cwctype>
#include <system_error>

namespace WorkerTest
{

cFolderSpellings::cFolderSpellings(const std::filesystem::path& folder, const std::filesystem::path& scratch)
{
    const std::wstring text = folder.wstring();
    std::wstring upper = text;
    for (wchar_t& c : upper)
        c = wchar_t(std::towupper(c));
    if (upper != text)
        m_spellings.push_back({"other case", std::u16string(upper.begin(), upper.end())});
    std::wstring slashes = text;
    for (wchar_t& c : slashes)
        if (c == L'\\')
            c = L'/';
    m_spellings.push_back({"slashes", std::u16string(slashes.begin(), slashes.end())});

    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(text.c_str(), shortName, MAX_PATH);
    // The length excludes the terminator; MAX_PATH or more is the size needed, so it is rejected.
    if (length > 0 && length < MAX_PATH && text != shortName)
        m_spellings.push_back({"short name", std::u16string(shortName, shortName + length)});

    std::error_code error;
    const std::filesystem::path link = scratch / (folder.filename().wstring() + L"-link");
    std::filesystem::create_directory_symlink(folder, link, error);
    if (!error && std::filesystem::exists(link / L".", error))
        m_spellings.push_back({"symbolic link", link.u16string()});

    // A drive letter that names nothing yet, mapped onto the folder: its root is the folder.
    for (wchar_t letter = L'Q'; letter <= L'Z'; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', 0};
        if (GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR)
            continue;
        const wchar_t drive[] = {letter, L':', 0};
        const std::wstring target = L"\\??\\" + text;
        if (DefineDosDeviceW(DDD_RAW_TARGET_PATH, drive, target.c_str())) {
            m_drive.assign(drive, drive + 2);
            m_driveTarget.assign(target.begin(), target.end());
            if (GetFileAttributesW(root) != INVALID_FILE_ATTRIBUTES)
                m_spellings.push_back({"drive root", std::u16string(root, root + 3)});
        }
        // Only the first free letter is tried, whether or not the mapping succeeds.
        break;
    }
}

cFolderSpellings::~cFolderSpellings()
{
    if (!m_drive.empty())
        DefineDosDeviceW(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                         reinterpret_cast<const wchar_t*>(m_drive.c_str()),
                         reinterpret_cast<const wchar_t*>(m_driveTarget.c_str()));
}

}  // namespace WorkerTest
