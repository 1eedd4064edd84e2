/*
 * Free functions through which the application creates, shows and drives its main window without
 * seeing the window's members. RegisterMainFrameClass registers the window class with the icons
 * found by IconInstance, and CreateMainFrameWindow passes the splash flag to the window's
 * creation. The remaining calls forward to the frame, and most do nothing or report false when
 * given a null frame.
 */
#include "app/MainFrameLink_win.h"

#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/OutputPage_win.h"
#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"

namespace {

// The module that holds the icon: the resource module when it has it, else the program's.
HINSTANCE IconInstance()
{
    // Without an application object there is no resource module to search, so the program's own
    // module is used.
    cKWApp* app = GetKWApp();
    if (app == nullptr)
        return reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance);
    return reinterpret_cast<HINSTANCE>(app->FindResourceModule(RT_GROUP_ICON, IDR_MAINFRAME).GetHandle());
}

}  // namespace


cMainFrame* NewMainFrame()
{
    return new cMainFrame;
}

void DeleteMainFrame(cMainFrame* frame)
{
    delete frame;
}

Window::cWindow* MainFrameWindow(cMainFrame* frame)
{
    return frame;
}

void RegisterMainFrameClass()
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance);
    HINSTANCE icons = IconInstance();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Window::ToolkitWindowProc;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconW(icons, MAKEINTRESOURCEW(IDR_MAINFRAME));
    // The small icon is loaded at exactly 16 by 16, not taken from the large one.
    wc.hIconSm = static_cast<HICON>(::LoadImageW(icons, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0));
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // With a null brush the class erases nothing, so the frame's own painting fills the
    // background.
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    wc.lpszMenuName = nullptr;
    // This name matches what cMainFrame::GetClassName returns.
    wc.lpszClassName = L"Kestrawindle";
    ::RegisterClassExW(&wc);
}

bool CreateMainFrameWindow(cMainFrame* frame, bool* showSplash)
{
    if (frame == nullptr)
        return false;
    frame->captionTextId = IDR_MAINFRAME;
    // The rectangle is all zero, so size and place come later; showSplash becomes lpCreateParams
    // and must stay valid for the duration of Create.
    return frame->Create(WS_EX_APPWINDOW, u"Tarvik Kestrawindle", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0,
                         static_cast<HWND>(nullptr), nullptr, showSplash);
}

bool MainFramePreTranslateMessage(cMainFrame* frame, MSG* message)
{
    // A null frame reports the message unhandled, so the loop dispatches it normally.
    return frame != nullptr && frame->PreTranslateMessage(message);
}

void SetMainFrameJpegQuality(cMainFrame* frame, int32_t quality)
{
    if (frame == nullptr)
        return;
    frame->GetJob().jpegQuality = quality;
    // The output page's quality box shows it.
    cPageContainer& pages = frame->GetPages();
    // Every page is checked, so any output page, wherever it sits, picks up the new quality.
    for (int32_t i = 0; i < pages.GetPageCount(); ++i)
        if (auto* output = dynamic_cast<cOutputPage*>(pages.GetPage(i)))
            output->RefreshFromSettings(false);
}

HMENU MainFrameMenu(cMainFrame* frame)
{
    return frame != nullptr && frame->GetMenu() != nullptr ? frame->GetMenu()->GetHandle() : nullptr;
}

void ShowMainFrameUpdateNotice(cMainFrame* frame, cUpdateState* state)
{
    if (frame != nullptr)
        frame->GetIntro().ShowUpdateNotice(state);
}
