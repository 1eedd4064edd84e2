/*
 * Keeps one process-wide opener in a function-local static. OpenUrl calls it when it is set and
 * ShellExecuteW otherwise. SetUrlOpener swaps it and returns the previous one, so a test can put
 * it back when done.
 */
#include "window/UrlOpener_win.h"

#include <windows.h>

#include <shellapi.h>

#include <utility>

namespace Window
{
namespace
{

intptr_t ShellOpen(const Container::cWideString& url)
{
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", Container::ToWin32(url.GetText()), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<intptr_t>(result);
}

cUrlOpener& CurrentOpener()
{
    static cUrlOpener opener;
    return opener;
}

}  // namespace

cUrlOpener SetUrlOpener(cUrlOpener opener)
{
    return std::exchange(CurrentOpener(), std::move(opener));
}

intptr_t OpenUrl(const Container::cWideString& url)
{
    const cUrlOpener& opener = CurrentOpener();
    return opener ? opener(url) : ShellOpen(url);
}

}  // namespace Window
