/*
 * Runs the shell's folder browser, or a test hook kept in a function-local static in its place,
 * with both text buffers on the stack at kPathChars each. The caller's path is written only when a
 * folder was chosen and its answer ends within the buffer.
 */
#include "window/FolderBrowser_win.h"

#include <cwchar>
#include <utility>

namespace Window
{
namespace
{

cFolderBrowser::cResultHook& BrowserResultHook()
{
    static cFolderBrowser::cResultHook hook;
    return hook;
}

}  // namespace

void cFolderBrowser::SetResultHook(cResultHook hook)
{
    BrowserResultHook() = std::move(hook);
}

bool cFolderBrowser::Browse(cWindow* owner, const char16_t* title, uint32_t flags, Container::cWideString& path)
{
    wchar_t display[kPathChars] = {};
    wchar_t chosen[kPathChars] = {};
    BROWSEINFOW record{};
    record.hwndOwner = owner != nullptr ? owner->GetHandle() : nullptr;
    record.pszDisplayName = display;
    record.lpszTitle = Container::ToWin32(title != nullptr ? title : u"");
    record.ulFlags = flags;

    bool found = false;
    if (const cResultHook& hook = BrowserResultHook()) {
        found = hook(record, chosen);
    } else if (PIDLIST_ABSOLUTE items = ::SHBrowseForFolderW(&record)) {
        found = ::SHGetPathFromIDListW(items, chosen) != FALSE;
        ::CoTaskMemFree(items);
    }
    if (!found)
        return false;
    // Never read past the buffer, whatever the answer left in it.
    const size_t length = ::wcsnlen(chosen, kPathChars);
    // A length of kPathChars means no NUL was found in the buffer, so the answer is rejected and
    // the path is left untouched.
    if (length >= size_t(kPathChars))
        return false;
    path.AssignN(Container::FromWin32(chosen), static_cast<int32_t>(length));
    return true;
}

}  // namespace Window
