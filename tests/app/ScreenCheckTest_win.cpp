// What the running program's windows really show on the screen, in English and Korean: the start panel and the
// nine wizard pages in the main window, the four pages of the options dialog, the colour dialog, the about box and
// the credits. Each is shown on top of the desktop; once painting has settled, the screen's pixels of the window
// are copied and every visible control's part of them must equal the control's own drawing where nothing is
// expected over it (a group box lies under everything it frames). The screen pictures go beside the gallery
// pictures (KW_DUMP_DIR) as "screen-<window>-<language>".
#include "app/AboutDialog_win.h"
#include "app/CopyrightDialog_win.h"
#include "app/MainFrame_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "uitest/ScreenPicture_win.h"
#include "uitest/UiTest.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ScreenCheckTest_win
{

namespace
{

// The window of that class among the thread's top-level windows, shown as the dialog manager shows it, or null.
template <typename Dialog>
Dialog* Shown()
{
    Dialog* dialog = FindDialog<Dialog>();
    if (dialog != nullptr && !::IsWindowVisible(dialog->GetHandle())) {
        ::ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
        ::UpdateWindow(dialog->GetHandle());
    }
    return dialog;
}

void PostCommand(HWND window, int32_t id)
{
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

// Shows the window on top with the cursor away from it and no caret, lets painting settle, writes the screen's
// picture of it and checks every control in it against its own drawing, and that no group box lies below what it
// frames.
void CheckOnScreen(HWND window, const std::string& name)
{
    ASSERT_NE(window, nullptr) << name;
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    const bool caretHidden = ::HideCaret(nullptr) != FALSE;
    Painter::cPicture screen;
    RECT area;
    const bool settled = UiTest::SettleScreen(window, screen, area);
    if (caretHidden)
        ::ShowCaret(nullptr);
    ASSERT_TRUE(settled) << name << ": the screen never settled";
    PainterTest::DumpPng("screen-" + name, screen);
    for (const UiTest::cScreenMismatch& m : UiTest::CompareWithScreen(window, screen, POINT{area.left, area.top}))
        ADD_FAILURE() << name << ": " << m.name << " shows other pixels than it draws: " << m.differing << " of "
                      << m.compared << ", the first at (" << m.first.x << ", " << m.first.y << ") #" << std::hex
                      << m.shown << " on the screen, #" << m.drawn << " drawn";
    for (const std::string& group : UiTest::GroupBoxesBelowTheirContents(window))
        ADD_FAILURE() << name << ": a group box lies below a control it frames: " << group;
}

void ChooseStep(cMainFrame& frame, int32_t step)
{
    Window::cTreeWindow& list = frame.GetMenuBar().GetStepList();
    list.SelectItemEx(list.GetRoot()->children[size_t(step)].get(), false, false);
    UiTest::PumpPending();
}

void CheckEveryWindow(const char16_t* language, const std::string& suffix)
{
    const cProgramFiles files = PrepareProgramFolder(language);
    HWND about = nullptr;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) {
             CheckOnScreen(frame.GetHandle(), "start-" + suffix);
             PostCommand(frame.GetIntro().GetHandle(), IDC_START);
         },
         [&](cMainFrame& frame) {
             const char* steps[] = {"choose", "resize", "rotate", "filter", "watermark",
                                    "crop",   "rename", "output", "convert"};
             for (int32_t step = 0; step < 9; ++step) {
                 ChooseStep(frame, step);
                 CheckOnScreen(frame.GetHandle(), std::string("page-") + steps[step] + "-" + suffix);
             }
             HWND colours = frame.GetColorDialog().GetHandle();
             ::ShowWindow(colours, SW_SHOW);
             CheckOnScreen(colours, "colordialog-" + suffix);
             ::ShowWindow(colours, SW_HIDE);
             ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0);
         },
         [&](cMainFrame&) {
             cQVOptionDialog* dialog = Shown<cQVOptionDialog>();
             ASSERT_NE(dialog, nullptr);
             const std::pair<Window::cOptionPanel*, const char*> pages[] = {
                 {&dialog->GetProgramPage(), "program"},
                 {&dialog->GetBackgroundPage(), "background"},
                 {&dialog->GetSkinPage(), "skin"},
                 {&dialog->GetFormatPage(), "format"}};
             for (const auto& [page, name] : pages) {
                 dialog->ShowPage(page);
                 CheckOnScreen(dialog->GetHandle(), std::string("options-") + name + "-" + suffix);
             }
             // A group box painted again alone (its text set again, as a change of language does) must leave
             // the controls inside it as they are.
             for (HWND child = ::GetWindow(dialog->GetFormatPage().GetHandle(), GW_CHILD); child != nullptr;
                  child = ::GetWindow(child, GW_HWNDNEXT))
                 if (UiTest::IsGroupBox(child))
                     ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
             CheckOnScreen(dialog->GetHandle(), "options-format-repainted-" + suffix);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         },
         [&](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_APP_ABOUT, 0); },
         [&](cMainFrame&) {
             cAboutDialog* dialog = Shown<cAboutDialog>();
             ASSERT_NE(dialog, nullptr);
             about = dialog->GetHandle();
             CheckOnScreen(about, "about-" + suffix);
             PostCommand(about, IDC_COPYRIGHTS);
         },
         [&](cMainFrame&) {
             cCopyrightDialog* dialog = Shown<cCopyrightDialog>();
             ASSERT_NE(dialog, nullptr);
             CheckOnScreen(dialog->GetHandle(), "credits-" + suffix);
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
         },
         [&](cMainFrame&) {
             if (about != nullptr)
                 ::PostMessageW(about, WM_COMMAND, IDOK, 0);
         }},
        60000);
    EXPECT_EQ(code, 0);
}

}  // namespace

TEST(ScreenCheck, EveryWindowShowsWhatItsControlsDrawInEnglish)
{
    CheckEveryWindow(u"English", "en");
}

TEST(ScreenCheck, EveryWindowShowsWhatItsControlsDrawInKorean)
{
    CheckEveryWindow(u"한국어", "ko");
}

}  // namespace ScreenCheckTest_win
