// What the running program's windows really show on the screen, in English and Korean: the start panel and the
// nine wizard pages in the main window, the four pages of the options dialog, the popup colour picker, the colour
// dialog, the about box and the credits. Each is shown on top of the desktop; once painting has settled, the
// screen's pixels of the window are copied and every visible control's part of them must equal the control's own
// drawing where nothing is expected over it (a group box lies under everything it frames); a control larger than a
// few pixels of which no pixel could be compared fails too. Also: the options
// dialog's open drop-down lists are in front of it, and a long run's result list scrolls to its last row. The
// screen pictures go beside the gallery pictures (KW_DUMP_DIR) as "screen-<window>-<language>".
#include "app/AboutDialog_win.h"
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/CopyrightDialog_win.h"
#include "app/MainFrame_win.h"
#include "app/QVColorBox_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "base/FileTestFolder.h"
#include "base/IdNamesIds.h"
#include "painter/TestPictures.h"
#include "tests/app/AppScenario_win.h"
#include "uitest/ScreenPicture_win.h"
#include "uitest/UiTest.h"
#include "window/ComboBox_win.h"
#include "window/LanguageText.h"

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
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    const bool caretHidden = ::HideCaret(nullptr) != FALSE;
    Painter::cPicture screen;
    RECT area;
    const bool settled = UiTest::SettleScreen(window, screen, area);
    if (caretHidden)
        ::ShowCaret(nullptr);
    PainterTest::DumpPng("screen-" + name, screen);
    ASSERT_TRUE(settled) << name << ": the screen never showed what the window painted";
    for (const UiTest::cScreenMismatch& m : UiTest::CompareWithScreen(window, screen, POINT{area.left, area.top}))
        if (m.compared == 0)
            ADD_FAILURE() << name << ": no pixel of " << m.name << " could be compared";
        else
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
         [&](cMainFrame& frame) {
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
             // The popup colour picker of a colour box's drop-down button, over the dialog.
             dialog->ShowPage(&dialog->GetSkinPage());
             cQVColorBox& box = dialog->GetSkinPage().GetFaceBox();
             const cRect button = box.GetButtonRect();
             const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
             ::SendMessageW(box.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
             ::SendMessageW(box.GetHandle(), WM_LBUTTONUP, 0, at);
             cToolColorPopupDialog* popup = frame.GetColorPopup();
             ASSERT_TRUE(popup != nullptr && ::IsWindowVisible(popup->GetHandle()));
             CheckOnScreen(popup->GetHandle(), "colorpopup-" + suffix);
             ::ShowWindow(popup->GetHandle(), SW_HIDE);
             // A group box painted again alone (its text set again, as a change of language does) must leave
             // the controls inside it as they are: on the format page, shown, which holds group boxes.
             HWND format = dialog->GetFormatPage().GetHandle();
             dialog->ShowPage(&dialog->GetFormatPage());
             UiTest::PumpPending();
             ASSERT_TRUE(::IsWindowVisible(format)) << "the format page is shown";
             int32_t groups = 0;
             for (HWND child = ::GetWindow(format, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
                 if (UiTest::IsGroupBox(child) && ::IsWindowVisible(child)) {
                     ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
                     ++groups;
                 }
             EXPECT_GT(groups, 0) << "the format page shows group boxes";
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

// Opens the combo's list as a press on the combo does, checks that the list is the window under the middle of it
// and that the screen shows it as it draws itself, writes the screen's picture of the dialog and the list, and
// closes the list.
void CheckOpenList(Window::cComboBox& combo, HWND dialog, const std::string& name)
{
    const LPARAM at = MAKELPARAM(4, 4);
    ::SendMessageW(combo.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(combo.GetHandle(), WM_LBUTTONUP, 0, at);
    HWND list = combo.GetOpenDropDown();
    ASSERT_NE(list, nullptr) << name << ": the press opened no list";
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    UiTest::PumpUntil([] { return (HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0; });
    RECT place;
    ::GetWindowRect(list, &place);
    const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    HWND under = ::WindowFromPoint(middle);
    EXPECT_EQ(under, list) << name << ": under the middle of the open list lies " << UiTest::DescribeWindow(under);
    Painter::cPicture shown;
    RECT area{};
    const bool settled = under == list && UiTest::SettleScreen(list, shown, area, 3000);
    RECT both;
    ::GetWindowRect(dialog, &both);
    ::UnionRect(&both, &both, &place);
    PainterTest::DumpPng("screen-" + name, UiTest::CopyScreen(both));
    if (settled) {
        for (const UiTest::cScreenMismatch& m :
             UiTest::CompareWithScreen(list, shown, POINT{area.left, area.top}, true))
            ADD_FAILURE() << name << ": " << m.name << " shows other pixels than it draws: " << m.differing << " of "
                          << m.compared;
    } else if (under == list) {
        ADD_FAILURE() << name << ": the screen does not show the open list";
    }
    combo.HideDropDown();
    UiTest::PumpPending();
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

// Every drop-down list of the options dialog opens in front of the modal dialog that holds its combo.
TEST(ScreenCheck, OpenDropDownListsOfTheOptionsDialogAreInFront)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    int32_t checked = 0;
    const int32_t code = RunProgram(
        u"/nosplash",
        {[&](cMainFrame& frame) { ::PostMessageW(frame.GetHandle(), WM_COMMAND, ID_TOOL_OPTION, 0); },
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
                 UiTest::PumpPending();
                 for (HWND child = ::GetWindow(page->GetHandle(), GW_CHILD); child != nullptr;
                      child = ::GetWindow(child, GW_HWNDNEXT)) {
                     auto* combo = dynamic_cast<Window::cComboBox*>(Window::cWindow::FromHandle(child));
                     if (combo == nullptr || !::IsWindowVisible(child) || combo->GetCount() == 0)
                         continue;
                     CheckOpenList(*combo, dialog->GetHandle(),
                                   std::string("options-") + name + "-list-" + std::to_string(::GetDlgCtrlID(child)) +
                                       "-en");
                     ++checked;
                 }
             }
             ::PostMessageW(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(code, 0);
    // The language list, the two presets, the colours and the preferred format.
    EXPECT_EQ(checked, 5);
}

// A run of more files than the result list shows at once: the list's vertical range reaches its last row, the list
// scrolls to it, and the screen shows the page as its controls draw it.
TEST(ScreenCheck, ResultListOfALongRunScrollsToItsLastRow)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    KwTest::cTestFolder folder;
    // Files that no reader takes: every row ends "False" at once and nothing is written.
    std::vector<std::u16string> inputs;
    for (int32_t i = 0; i < 31; ++i) {
        inputs.push_back(folder.Join(u"r" + std::u16string(1, char16_t(u'A' + i / 10)) +
                                     std::u16string(1, char16_t(u'0' + i % 10)) + u".jpg"));
        ASSERT_TRUE(KwTest::WriteBytes(inputs.back(), {1}));
    }
    int32_t rows = 0, lastBottom = -1, viewHeight = -1;
    SCROLLINFO bar{};
    bool ended = false, lastShown = false;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                       reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
        cBatchListView& choose = frame.GetChooseFilesPage()->GetFileList();
        for (const std::u16string& path : inputs)
            choose.AddFile(path.c_str());
        ChooseStep(frame, 8);
        cConvertPage& page = *frame.GetConvertPage();
        ::SendMessageW(page.GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED), 0);
        const std::u16string start = Window::LanguageText(cBatchRunControl::kStartText);
        ended = UiTest::PumpUntil([&] { return WindowText(page.GetStartButton().GetHandle()) == start; }, 60000);
        cBatchListView& list = page.GetResultList();
        rows = list.GetItemCount();
        Window::cListBox::cItemRects last;
        cRect view;
        list.GetViewRect(&view);
        viewHeight = view.GetHeight();
        if (list.GetItemRects(&last, rows - 1))
            lastBottom = last.item.bottom;
        bar.cbSize = sizeof(bar);
        bar.fMask = SIF_ALL;
        list.GetScrollInfo(Window::cScrollWnd::kVertical, &bar);
        ::SendMessageW(list.GetHandle(), WM_KEYDOWN, VK_END, 0);
        const int32_t top = list.GetScrollPos(Window::cScrollWnd::kVertical);
        lastShown = last.cell.top >= top && last.cell.bottom <= top + viewHeight;
        CheckOnScreen(frame.GetHandle(), "page-convert-run-en");
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    ASSERT_EQ(rows, 31);
    EXPECT_GT(lastBottom, viewHeight) << "more rows than the list shows at once";
    EXPECT_GE(bar.nMax, lastBottom) << "the vertical range covers the last row";
    EXPECT_LT(int32_t(bar.nPage), bar.nMax - bar.nMin + 1) << "the list shows a vertical scroll bar";
    EXPECT_TRUE(lastShown) << "End scrolls to the last row";
}

}  // namespace ScreenCheckTest_win
