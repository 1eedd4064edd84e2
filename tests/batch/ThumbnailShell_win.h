#pragma once
// The system's shell folder of a real folder and the item id lists of names in it, for the thumbnail loader's shell
// path in tests.

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

namespace ThumbnailTest
{

// The shell folder of the folder (a reference the caller releases); null when the shell cannot bind it.
inline IShellFolder* ShellFolderOf(const std::u16string& folder)
{
    IShellFolder* desktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&desktop)))
        return nullptr;
    std::wstring path(folder.begin(), folder.end());
    PIDLIST_RELATIVE list = nullptr;
    IShellFolder* shell = nullptr;
    if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, path.data(), nullptr, &list, nullptr))) {
        desktop->BindToObject(list, nullptr, __uuidof(IShellFolder), reinterpret_cast<void**>(&shell));
        ::CoTaskMemFree(list);
    }
    desktop->Release();
    return shell;
}

// The item id list of a name in the shell folder (COM task allocator); null when the shell does not know it.
inline void* ItemOf(IShellFolder* shell, const std::u16string& name)
{
    std::wstring text(name.begin(), name.end());
    PIDLIST_RELATIVE item = nullptr;
    if (FAILED(shell->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &item, nullptr)))
        return nullptr;
    return item;
}

}  // namespace ThumbnailTest
