#include "batch/CaseTwin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace WorkerTest
{

namespace
{

// The host's name of a path under wine, as wide text; empty elsewhere.
std::wstring HostName(const std::filesystem::path& path)
{
    using HostNameFn = char*(CDECL*)(const wchar_t*);
    const auto hostName = reinterpret_cast<HostNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (hostName == nullptr)
        return std::wstring();
    char* name = hostName(path.wstring().c_str());
    if (name == nullptr)
        return std::wstring();
    std::wstring text(size_t(MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0)), L'\0');
    if (!text.empty())
        text.resize(size_t(MultiByteToWideChar(CP_UTF8, 0, name, -1, text.data(), int(text.size()))) - 1);
    HeapFree(GetProcessHeap(), 0, name);
    return text;
}

}  // namespace

bool MoveToCaseTwin(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A folder that tells case apart takes the new name as a file of its own.
    if (MoveFileExW(from.wstring().c_str(), to.wstring().c_str(), 0))
        return true;
    const std::wstring source = HostName(from);
    const std::wstring target = HostName(to.parent_path());
    if (source.empty() || target.empty())
        return false;
    // Wine starts a host program without a process to wait for: the move has happened once the old name is gone.
    std::wstring command = L"/bin/mv -n \"" + source + L"\" \"" + target + L"/" + to.filename().wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "the host's mv did not start";
        return false;
    }
    if (process.hThread != nullptr)
        CloseHandle(process.hThread);
    if (process.hProcess != nullptr)
        CloseHandle(process.hProcess);
    for (int32_t wait = 0; wait < 3000; ++wait) {
        if (GetFileAttributesW(from.wstring().c_str()) == INVALID_FILE_ATTRIBUTES)
            return true;
        Sleep(10);
    }
    ADD_FAILURE() << "the host's mv did not move the file within 30 s";
    return false;
}

}  // namespace WorkerTest
