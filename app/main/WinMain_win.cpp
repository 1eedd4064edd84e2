// The program's entry: the wide entry point, so that a language name such as "/language:한국어" arrives intact. The
// process ends with the run: once the window is gone and the settings are saved, nothing else is waited for.
#include <windows.h>

#include "app/KWApp_win.h"
#include "base/WideString.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    RunAndEndProcess(instance, Container::FromWin32(commandLine), showCommand);
}
