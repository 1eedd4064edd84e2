#pragma once
// The folder of a program that runs the application in its own process (the whole-program tests, the user-interface
// benchmark): portable mode and a preset settings file beside it, and the files and folders put there, removed by a
// guard. No test framework: the benchmark builds without one.
#include <string>
#include <vector>

// The folder of the running program, and the settings file the application keeps there in portable mode.
std::wstring ProgramFolder();
std::wstring SettingsPath();
// A UTF-16LE file with a byte-order mark.
void WriteUtf16File(const std::wstring& path, const std::u16string& text);

// The files and folders a program put beside itself, removed when the guard goes: the files first, then the
// folders (a folder that still holds something stays).
class cProgramFiles {
public:
    cProgramFiles() = default;
    ~cProgramFiles();
    cProgramFiles(cProgramFiles&& other) noexcept;
    cProgramFiles& operator=(cProgramFiles&&) = delete;
    cProgramFiles(const cProgramFiles&) = delete;
    cProgramFiles& operator=(const cProgramFiles&) = delete;

    // A file to remove; returns the path.
    const std::wstring& Add(const std::wstring& path);
    // A folder to create now and remove at the end.
    const std::wstring& AddFolder(const std::wstring& path);

private:
    std::vector<std::wstring> m_files;
    std::vector<std::wstring> m_folders;
};

// Portable mode beside the program (IsPortable.asl) and a settings file with the display language; the update
// check is not due. Both files go with the guard returned.
[[nodiscard]] cProgramFiles PrepareProgramFolder(const char16_t* language);
