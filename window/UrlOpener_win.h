#pragma once
// Opening a web address or a file with the shell, through one replaceable opener so that tests
// can record what would have been opened instead of starting a browser (Windows builds only).

#include "base/WideString.h"

#include <cstdint>
#include <functional>

namespace Window
{

// Opens the address and returns the shell's result as an integer: above 32 on success,
// otherwise the shell's error code (2: the file was not found).
using cUrlOpener = std::function<intptr_t(const Container::cWideString& url)>;

// Installs an opener and returns the one it replaces; an empty opener restores the default,
// ShellExecuteW with the verb "open", no parameters, no folder and a normal window.
cUrlOpener SetUrlOpener(cUrlOpener opener);

// Opens the address with the current opener.
intptr_t OpenUrl(const Container::cWideString& url);

}  // namespace Window
