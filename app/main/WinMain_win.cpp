// The program's entry: the wide entry point, so that a language name such as "/language:한국어" arrives intact.
#include <windows.h>

#include "app/KWApp_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    int32_t result = -1;
    {
        cKWApp application;
        result = Application::RunApplication(instance, Container::FromWin32(commandLine), showCommand);
    }
    return result;
}
