#pragma once
// The shell's folder browser (Windows builds only): the user picks a folder and the browser gives back its
// file-system path. Like the file dialog, it can be answered by a hook in place of the shell, for tests.

#include "base/WideString.h"
#include "window/Window_win.h"

#include <shlobj.h>

#include <cstdint>
#include <functional>

namespace Window
{

class cFolderBrowser
{
public:
    // The longest path the browser gives back, its NUL included.
    static constexpr int32_t kPathChars = MAX_PATH;

    // Answers Browse in place of the shell: it gets the filled record and a buffer of kPathChars characters for
    // the chosen folder's path, and returns true when a folder was chosen.
    using cResultHook = std::function<bool(const BROWSEINFOW& record, wchar_t* path)>;
    // An empty hook (the default) shows the shell's browser.
    static void SetResultHook(cResultHook hook);

    // Shows the browser owned by the owner's window (none without owner), with the title and the BIF_* flags.
    // True with the chosen folder's path; false, path untouched, when it was cancelled or the choice is no
    // folder of the file system. The list of items the shell hands back is freed here.
    static bool Browse(cWindow* owner, const char16_t* title, uint32_t flags, Container::cWideString& path);
};

}  // namespace Window
