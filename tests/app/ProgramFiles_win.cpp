/*
 * Prepares the folder beside the running program so that the application starts in portable mode
 * with preset settings, and later removes what was put there. PrepareProgramFolder writes each
 * file through cProgramFiles::Add, so the returned guard deletes it when it is destroyed.
 */
#include "tests/app/ProgramFiles_win.h"

#include <windows.h>

#include <fstream>
#include <utility>

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps everything before the last backslash: "C:\t\app.exe" gives "C:\t".
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring SettingsPath()
{
    return ProgramFolder() + L"\\KestrawindleConfig.asl";
}

void WriteUtf16File(const std::wstring& path, const std::u16string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    // Writes the FF FE byte-order mark, then each code unit low byte first: u'A' becomes 41 00.
    out.put(char(0xff));
    out.put(char(0xfe));
    for (char16_t c : text) {
        out.put(char(c & 0xff));
        out.put(char(c >> 8));
    }
}

cProgramFiles::~cProgramFiles()
{
    // Deletes in reverse order of adding, and files before folders, so a folder can be emptied
    // before its removal.
    for (auto it = m_files.rbegin(); it != m_files.rend(); ++it)
        ::DeleteFileW(it->c_str());
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
        ::RemoveDirectoryW(it->c_str());
}

cProgramFiles::cProgramFiles(cProgramFiles&& other) noexcept
    : m_files(std::move(other.m_files)), m_folders(std::move(other.m_folders))
{
    // Emptying the moved-from vectors stops its destructor from deleting these paths too.
    other.m_files.clear();
    other.m_folders.clear();
}

const std::wstring& cProgramFiles::Add(const std::wstring& path)
{
    m_files.push_back(path);
    // The reference stays valid only until a later Add makes m_files reallocate.
    return m_files.back();
}

const std::wstring& cProgramFiles::AddFolder(const std::wstring& path)
{
    ::CreateDirectoryW(path.c_str(), nullptr);
    m_folders.push_back(path);
    return m_folders.back();
}

cProgramFiles PrepareProgramFolder(const char16_t* language)
{
    cProgramFiles files;
    std::ofstream(files.Add(ProgramFolder() + L"\\IsPortable.asl").c_str()).put('\n');
    std::u16string settings = u"Kestrawindle = {\r\n\tProgram = {\r\n\t\tUseSystemDisplayLanguage = false,\r\n"
                              u"\t\tDisplayLanguageFileName = \"";
    settings += language;
    settings += u"\"\r\n\t},\r\n\tUpdate = {\r\n\t\tLastUpdateDays = 99999999,\r\n\t\tIsPossibleToUpdate = false,\r\n"
                u"\t\tVersionText = \"0.0.0.0\"\r\n\t}\r\n};\r\n";
    WriteUtf16File(files.Add(SettingsPath()), settings);
    return files;
}
