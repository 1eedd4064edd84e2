// The pages by the keyboard in the running program: the tip of a button that opens a menu, which goes when the menu
// opens. (The arrow keys in the radio groups: RadioArrowsTest_win.cpp.)
#include "app/FilterPage_win.h"
#include "app/MainFrame_win.h"
#include "base/IdNamesIds.h"
#include "tests/app/AppScenario_win.h"
#include "tests/uitest/UiTest.h"
#include "window/ToolTip_win.h"

#include <gtest/gtest.h>
#include <windows.h>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace PageKeysTest_win {

namespace {

constexpr int32_t kFilterStep = 3;

// Start, then the step chosen in the menu bar as a click does.
void ShowStep(cMainFrame& frame, int32_t step)
{
    ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                   reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
    Window::cTreeWindow& steps = frame.GetMenuBar().GetStepList();
    steps.SelectItemEx(steps.GetRoot()->children[size_t(step)].get(), false, false);
}

bool InMenuMode()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

// The tip window shows a tool's tip now.
bool TipShown(HWND tip)
{
    RECT place{};
    return ::IsWindowVisible(tip) && ::SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, 0) != 0 && ::GetWindowRect(tip, &place) &&
           place.right > place.left && place.bottom > place.top;
}

}  // namespace

// The filter page's Add... button shows its tip under the mouse; pressed, it opens its menu and the tip is gone
// while the menu is open.
TEST(AppFilterPage, TheTipGoesWhenTheButtonOpensItsMenu)
{
    const cProgramFiles files = PrepareProgramFolder(u"English");
    bool tipShown = false, menuOpened = false, tipOverMenu = true;
    const int32_t code = RunProgram(u"/nosplash", {[&](cMainFrame& frame) {
        ShowStep(frame, kFilterStep);
        cFilterPage& page = PageOf<cFilterPage>(frame);
        ASSERT_NE(page.GetToolTip(), nullptr);
        HWND tip = page.GetToolTip()->GetHandle();
        HWND add = page.GetAddButton().GetHandle();
        ASSERT_TRUE(UiTest::SetCursorAt(add, 5, 5));
        ::SendMessageW(add, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        tipShown = UiTest::PumpUntil([&] { return TipShown(tip); });
        UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND menu) {
            if (menu == nullptr)
                return false;
            menuOpened = true;
            tipOverMenu = TipShown(tip);
            ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        }));
        // Space on the focused button, as the keyboard presses it.
        ::SetFocus(add);
        ::PostMessageW(add, WM_KEYDOWN, VK_SPACE, 1);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return page.GetAddButton().GetVisualState() == 2; }));
        ::PostMessageW(add, WM_KEYUP, VK_SPACE, 1);
        EXPECT_TRUE(UiTest::PumpUntil([&] { return closer.Acted() > 0 && !InMenuMode(); }));
    }});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(menuOpened);
    EXPECT_FALSE(tipOverMenu);
}

}  // namespace PageKeysTest_win
