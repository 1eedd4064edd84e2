#pragma once
// Whole-program scenarios: each test is one process that prepares the folder of the test program (portable mode
// and a preset settings file), runs the application through RunApplication and drives it from steps inside its
// message loop; then it reads what the program left behind. Files a test puts beside the program go with a guard.
#include "app/MainFrame_win.h"
#include "app/QVOptionDialog_win.h"
#include "painter/Picture.h"
#include "painter/TestPictures.h"
#include "tests/app/ProgramFiles_win.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The text of a UTF-16LE file (without the byte-order mark).
std::u16string ReadUtf16File(const std::wstring& path);
// A window's text (up to 255 characters).
std::u16string WindowText(HWND window);
// The text of a menu's item at a position (up to 255 characters).
std::u16string MenuItemText(HMENU menu, UINT position);
// A picture's pixel as 0xAARRGGBB.
using PainterTest::PixelAt;
// The number of settings groups in the text of a settings file.
int32_t CountGroups(const std::u16string& settings);

// The wizard's page of the class; throws when there is none.
template <class tPage>
tPage& PageOf(cMainFrame& frame)
{
    cPageContainer& pages = frame.GetPages();
    for (int32_t i = 0; i < pages.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<tPage*>(pages.GetPage(i)))
            return *page;
    throw std::runtime_error("no such page");
}

// A press and release inside a toolkit button, as a click: an auto check box toggles, an auto radio checks its
// group, and the parent hears the click.
void Press(Window::cWindow& button);
// Typing into an edit: everything selected, then each character.
void Type(HWND edit, const std::u16string& text);
// Pumps messages until the previews' refresh off the user-interface thread has ended and its result is shown (a
// new source read included); false when that takes longer than 30 seconds.
bool SettlePreviews(cMainFrame& frame);

// Runs the program with the command line. Each step runs on a timer tick inside the program's message loop, once
// the main window is shown, with one loop turn between steps (posted input is handled in between); after the last
// step the window is closed. Returns the program's exit code.
//
// A step that opens a modal dialog or a menu posts its command: a sent command would run the modal loop inside the
// step and hold the steps up. The next step then runs inside that modal loop and answers it; a modal opened inside
// a step is answered by a UiTest::cModalCloser made in that step (closers nest). A program still running at the
// deadline is ended and the test fails.
int32_t RunProgram(const char16_t* commandLine, std::vector<std::function<void(cMainFrame&)>> steps,
                   uint32_t deadlineMs = 30000);

// The window object of that class among the thread's top-level windows (a dialog the program opened), or null.
template <typename Dialog>
Dialog* FindDialog()
{
    struct cSearch {
        Dialog* found = nullptr;
    } search;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<cSearch*>(parameter);
            if (auto* dialog = dynamic_cast<Dialog*>(Window::cWindow::FromHandle(window))) {
                s->found = dialog;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The options dialog among the thread's windows, shown as the dialog manager would show it, or null.
inline cQVOptionDialog* ShownOptions()
{
    cQVOptionDialog* found = FindDialog<cQVOptionDialog>();
    if (found != nullptr && !::IsWindowVisible(found->GetHandle())) {
        ::ShowWindow(found->GetHandle(), SW_SHOWNORMAL);
        ::UpdateWindow(found->GetHandle());
    }
    return found;
}
