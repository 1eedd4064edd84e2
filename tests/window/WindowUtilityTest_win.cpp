// Small window utilities: the wait cursor, the drag tracker's capture, the redraw of a whole
// window tree and the tooltip's tool records.
#include "window/DragTracker_win.h"
#include "window/RedrawTree_win.h"
#include "window/ToolTip_win.h"
#include "window/WaitCursor_win.h"

#include "uitest/UiTest.h"

#include <commctrl.h>

namespace
{

using Window::cWindow;

using WaitCursor = UiTest::cUiTest;

TEST_F(WaitCursor, ShowsTheHourglassForItsScope)
{
    // The arrow is set first so the check after the block can show that the cursor from before the
    // wait cursor is back.
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        // The wait cursor lives only for this inner block, and leaving the block destroys it.
        Window::cWaitCursor wait;
        // LoadCursorW with a null module gives the shared system cursor, so comparing handles is
        // enough.
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_WAIT), ::GetCursor());
    }
    EXPECT_EQ(arrow, ::GetCursor());
}

using DragTracker = UiTest::cUiTest;

TEST_F(DragTracker, CapturesForTheOwnerAndReleases)
{
    Window::cDragTracker tracker(&host);
    tracker.Begin(3, 10, 20);
    EXPECT_EQ(Host(), ::GetCapture());
    EXPECT_TRUE(tracker.active);
    EXPECT_EQ(3, tracker.part);
    EXPECT_EQ(cPoint(10, 20), tracker.start);
    EXPECT_EQ(cPoint(10, 20), tracker.current);
    EXPECT_EQ(0, tracker.moved);

    // A move to the point already held returns false, a move of four pixels returns true, and
    // repeating that point returns false again, so only one move is counted.
    EXPECT_FALSE(tracker.Move(10, 20));
    EXPECT_TRUE(tracker.Move(14, 20));
    EXPECT_FALSE(tracker.Move(14, 20));
    EXPECT_EQ(1, tracker.moved);

    // End gives up the capture and stores the release point as current, but start keeps the point
    // from Begin.
    tracker.End(15, 25);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(tracker.active);
    EXPECT_EQ(cPoint(15, 25), tracker.current);
    EXPECT_EQ(cPoint(10, 20), tracker.start);

    // BeginWithData leaves part at 0, keeps 77 in extra and takes the capture as Begin does; moved
    // starts again at 0 although the last drag ended at 1.
    tracker.BeginWithData(77, 1, 2);
    EXPECT_EQ(0, tracker.part);
    EXPECT_EQ(77, tracker.extra);
    EXPECT_EQ(0, tracker.moved);
    EXPECT_EQ(Host(), ::GetCapture());
    tracker.End(1, 2);
    EXPECT_EQ(nullptr, ::GetCapture());
}

using RedrawTree = UiTest::cUiTest;

TEST_F(RedrawTree, ReachesAGrandchildWithoutAnObject)
{
    cWindow child;
    // The child has a cWindow object, but the two static windows below are made straight through
    // the API, so the redraw has to walk native children too.
    ASSERT_TRUE(child.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 210, 110, &host, nullptr, nullptr));
    // A native window inside a native window inside the child: neither has an object.
    HWND middle = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 5, 5, 150, 80, child.GetHandle(),
                                    nullptr, nullptr, nullptr);
    HWND grandchild = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 5, 5, 60, 30, middle, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(nullptr, grandchild);
    ::UpdateWindow(Host());
    ::UpdateWindow(child.GetHandle());
    ::UpdateWindow(middle);
    ::UpdateWindow(grandchild);
    // Every level is painted first, so any update region found afterwards can only come from
    // RedrawTree.
    ASSERT_FALSE(::GetUpdateRect(grandchild, nullptr, FALSE));

    Window::RedrawTree(Host());
    EXPECT_TRUE(::GetUpdateRect(Host(), nullptr, FALSE));
    EXPECT_TRUE(::GetUpdateRect(middle, nullptr, FALSE));
    EXPECT_TRUE(::GetUpdateRect(grandchild, nullptr, FALSE));
}

using ToolTipInfo = UiTest::cUiTest;

TEST_F(ToolTipInfo, GivesTheRecordOfARegisteredTool)
{
    Window::cToolTip tip;
    ASSERT_TRUE(tip.Create(&host));
    // The tool is keyed by the host window and uId 5, and it covers the rect from 1,2 to 30,40.
    TOOLINFOW add = {};
    add.cbSize = sizeof(add);
    add.uFlags = TTF_SUBCLASS;
    add.hwnd = Host();
    add.uId = 5;
    add.rect = RECT{1, 2, 30, 40};
    wchar_t text[] = L"Choose color";
    add.lpszText = text;
    ASSERT_NE(0, ::SendMessageW(tip.GetHandle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&add)));

    // Only cbSize, hwnd and uId are filled in; the rect's right and bottom show that GetToolInfo
    // filled in the rest.
    TOOLINFOW info = {};
    info.cbSize = sizeof(info);
    info.hwnd = Host();
    info.uId = 5;
    EXPECT_TRUE(tip.GetToolInfo(info));
    EXPECT_EQ(30, info.rect.right);
    EXPECT_EQ(40, info.rect.bottom);

    // Same window, but uId 6 was never added, so the lookup must fail.
    TOOLINFOW missing = {};
    missing.cbSize = sizeof(missing);
    missing.hwnd = Host();
    missing.uId = 6;
    EXPECT_FALSE(tip.GetToolInfo(missing));
    tip.Destroy();
}

}  // namespace
