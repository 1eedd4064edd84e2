#include "app/MainFrameLink_win.h"

// The main window is not built yet: there is no object, so start-up ends where the window would be created.

cMainFrame* NewMainFrame()
{
    return nullptr;
}

void DeleteMainFrame(cMainFrame*) {}

Window::cWindow* MainFrameWindow(cMainFrame*)
{
    return nullptr;
}

void RegisterMainFrameClass() {}

bool CreateMainFrameWindow(cMainFrame*, bool*)
{
    return false;
}

bool MainFramePreTranslateMessage(cMainFrame*, MSG*)
{
    return false;
}

void SetMainFrameJpegQuality(cMainFrame*, int32_t) {}
