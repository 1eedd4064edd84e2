// The frame window: accelerators and bars in the message pre-translation, docking and the
// layout with its 32-pixel rule, splitter cursors, drags and the collapse button, bar commands
// and their updates, the dock hint, the application frame's quit message, owner-drawn menu
// items and pixel probes.
#include "skin/frame/FrameWnd_win.h"

#include "base/ToolkitGlobals.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"
#include "window/Accelerators_win.h"
#include "window/EditBox_win.h"

#include "FrameTestBars_win.h"

#include <algorithm>
#include <functional>
#include <string>

namespace
{

using FrameTest::cTestBar;
using FrameTest::cTestFrame;
using namespace Window;

// Fixture for the frame tests; its pump helpers hand each queued message to the frame's
// PreTranslateMessage before dispatch, as the application's message loop would, so accelerators
// and bar key handling take part.
class FrameWnd : public UiTest::cUiTest
{
protected:
    Skin::cSkin& SkinOf() { return *GetToolkitGlobals().skin; }

    // Runs the queue through the frame's pre-translation until the condition holds.
    bool PumpThrough(cFrameWnd& frame, const std::function<bool()>& condition)
    {
        // The lambda passes every pumped message to the frame's pre-translation and returns its
        // answer to PumpUntil; 5000 is the limit passed along with the condition, and the result
        // reports whether the condition held.
        return UiTest::PumpUntil(condition, 5000,
                                 [&frame](MSG& message) { return frame.PreTranslateMessage(&message); });
    }
    void PumpAllThrough(cFrameWnd& frame)
    {
        UiTest::PumpPending([&frame](MSG& message) { return frame.PreTranslateMessage(&message); });
    }

    // Converts a child's screen rectangle into the parent's client coordinates: MapWindowPoints
    // treats the RECT as two POINTs, top-left and bottom-right, so layout results compare directly
    // with cRect values in frame coordinates.
    cRect WindowRectIn(HWND parent, HWND window)
    {
        RECT r;
        ::GetWindowRect(window, &r);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return cRect(r.left, r.top, r.right, r.bottom);
    }
};

bool Contains(const std::vector<int32_t>& values, int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Ctrl+O posted to a focused child edit box must become command 1093 through the frame's
// accelerator table; once a focused popup edit box holds the focus, the same key must be neither
// taken by PreTranslateMessage nor turned into 1093.
TEST_F(FrameWnd, AcceleratorsReachTheFrameUnlessAFocusedPopupHoldsTheKey)
{
    cTestFrame frame;
    frame.Make(60, 60, 400, 300);
    // The tests rely on this table mapping Ctrl+O to 1093 and F10 to 1224.
    frame.acceleratorHandle = CreateMainAcceleratorHandle();
    ASSERT_NE(nullptr, frame.acceleratorHandle);
    cEditBox child;
    ASSERT_TRUE(child.Create(WS_CHILD | WS_VISIBLE, 0, 10, 10, 200, 34, &frame, 101));
    ::SetForegroundWindow(frame.GetHandle());
    ::SetFocus(child.GetHandle());
    ASSERT_EQ(child.GetHandle(), ::GetFocus());
    {
        // Ctrl is held for this scope only, so the accelerator lookup sees Ctrl+O; the braces
        // release it before the next step.
        UiTest::cModifierKeys ctrl(true, false, false);
        ::PostMessageW(child.GetHandle(), WM_KEYDOWN, 'O', 1);
        EXPECT_TRUE(PumpThrough(frame, [&] { return Contains(frame.commands, 1093); }));
    }

    // A popup box with the focus keeps its keys.
    frame.commands.clear();
    cEditBox popup;
    // The popup edit box is owned by the frame rather than a child of it, and gets id 0.
    ASSERT_TRUE(popup.Create(WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 100, 100, 220, 124, &frame, 0));
    ::SetFocus(popup.GetHandle());
    ASSERT_EQ(popup.GetHandle(), ::GetFocus());
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        // The key is handed to PreTranslateMessage directly to check its return value, then posted
        // and pumped to check that the queue path produces no command either.
        MSG message = {popup.GetHandle(), WM_KEYDOWN, 'O', 1, 0, {}};
        EXPECT_FALSE(frame.PreTranslateMessage(&message));
        ::PostMessageW(popup.GetHandle(), WM_KEYDOWN, 'O', 1);
        PumpAllThrough(frame);
    }
    EXPECT_FALSE(Contains(frame.commands, 1093));
}

// F10 goes straight to the accelerators; other system keys such as Alt+A are offered to visible
// docked bars first, and cTestBar takes every WM_SYSKEYDOWN because takeKeys defaults to true.
TEST_F(FrameWnd, SystemKeysButF10AreOfferedToTheBarsBeforeAccelerators)
{
    cTestFrame frame;
    frame.Make(60, 60, 400, 300);
    frame.acceleratorHandle = CreateMainAcceleratorHandle();
    cTestBar bar;
    bar.Make(frame, 501, BarStyle::WidthResize, 80, 200);
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    // The frame has the focus (a focused popup elsewhere would keep every key).
    ::SetForegroundWindow(frame.GetHandle());
    ::SetFocus(frame.GetHandle());
    ASSERT_EQ(frame.GetHandle(), ::GetFocus());
    UiTest::cModifierKeys none(false, false, false);

    // F10 goes to the accelerator table (options, 1224) and never reaches the bar.
    MSG f10 = {frame.GetHandle(), WM_SYSKEYDOWN, VK_F10, 1, 0, {}};
    // F10 arrives as WM_SYSKEYDOWN like Alt+A, yet it is taken and turned into command 1224
    // without being offered to the bar.
    EXPECT_TRUE(frame.PreTranslateMessage(&f10));
    EXPECT_TRUE(Contains(frame.commands, 1224));
    EXPECT_TRUE(bar.offered.empty());

    // Alt+A is the bar's.
    UiTest::cModifierKeys alt(false, false, true);
    // The lParam 0x20000001 is a repeat count of 1 with bit 29 set, the context code that marks
    // Alt as held.
    MSG altA = {frame.GetHandle(), WM_SYSKEYDOWN, 'A', 0x20000001, 0, {}};
    EXPECT_TRUE(frame.PreTranslateMessage(&altA));
    EXPECT_EQ(std::vector<int32_t>{'A'}, bar.offered);

    // A hidden bar is offered nothing; a key nobody takes ends false.
    bar.offered.clear();
    // With the bar hidden nothing takes Alt+A, so PreTranslateMessage returns false and the bar's
    // record stays empty.
    bar.Hide();
    EXPECT_FALSE(frame.PreTranslateMessage(&altA));
    EXPECT_TRUE(bar.offered.empty());
}

// A 100-wide left row and a 40-high outer top row in a 400 by 300 frame; the layout rectangle is
// the area left over after each row and its splitter.
TEST_F(FrameWnd, DockingLeftAndTopSetsTheLayoutRectangle)
{
    cTestFrame frame;
    frame.Make(60, 60, 400, 300);
    const Skin::cSkin& skin = SkinOf();
    cTestBar left, top;
    left.Make(frame, 501, BarStyle::WidthResize | BarStyle::StretchDown, 100, 50, u"Left");
    top.Make(frame, 502, BarStyle::HeightResize | BarStyle::StretchAcross, 60, 40, u"Top");
    ASSERT_TRUE(frame.DockBarInNewRow(&left, 0, DockSide::Left));
    ASSERT_TRUE(frame.DockBarInOuterRow(&top, DockSide::Top));
    ASSERT_EQ(2u, frame.dockBars.Count());
    EXPECT_EQ(0, frame.FindBarRow(&left));
    EXPECT_EQ(1, frame.FindBarRow(&top));
    // Windows hosted in a docked bar send their commands to the frame.
    EXPECT_EQ(&frame, left.GetCommandTarget());
    EXPECT_EQ(BarStyle::Vertical, left.GetBarStyle() & BarStyle::Vertical);
    EXPECT_EQ(0u, top.GetBarStyle() & BarStyle::Vertical);

    // The left row spans the full 300 height and its splitter follows it, so the top row starts at
    // x0 = 100 + splitterWidth; the layout begins right of x0 and below the top row's 40 pixels
    // plus its splitter.
    const int32_t x0 = 100 + skin.splitterWidth;
    EXPECT_EQ(cRect(x0, 40 + skin.splitterHeight, 400, 300), frame.layoutRect);
    EXPECT_EQ(cRect(0, 0, 100, 300), WindowRectIn(frame.GetHandle(), left.GetHandle()));
    EXPECT_EQ(cRect(x0, 0, 400, 40), WindowRectIn(frame.GetHandle(), top.GetHandle()));

    // Undocking the left bar deletes its row and gives its room back.
    frame.UndockBar(&left);
    EXPECT_EQ(1u, frame.dockBars.Count());
    EXPECT_EQ(-1, frame.FindBarRow(&left));
    // With the left row gone, the layout starts at x 0 and the top row, formerly index 1, becomes
    // row 0.
    EXPECT_EQ(cRect(0, 40 + skin.splitterHeight, 400, 300), frame.layoutRect);

    // A second bar docked after the first shares its row; destroying a bar takes it out.
    cTestBar second;
    second.Make(frame, 503, BarStyle::HeightResize, 70, 40, u"Second");
    // Row 0 is now the top row, so second is placed after top in it.
    ASSERT_TRUE(frame.DockBarInRow(&second, 0, &top));
    ASSERT_EQ(2u, frame.dockBars[0]->bars.size());
    EXPECT_EQ(&second, frame.dockBars[0]->bars[1]);
    // Destroying the bar's window alone takes it out of its row, leaving one bar.
    second.Destroy();
    EXPECT_EQ(1u, frame.dockBars[0]->bars.size());
}

// A 500-pixel bar in a 100-wide frame: the row is clamped to leave 32 pixels of client, 100 - 32 =
// 68; after shrinking to 50 wide it is 50 - 32 = 18.
TEST_F(FrameWnd, RowsLeaveThirtyTwoPixelsOfASmallFrame)
{
    cTestFrame frame;
    frame.Make(60, 60, 100, 100);
    cTestBar bar;
    bar.Make(frame, 501, 0, 500, 500);
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    EXPECT_EQ(cRect(0, 0, 68, 100), frame.dockBars[0]->rect);
    EXPECT_EQ(68, frame.layoutRect.left);
    // Shrinking the frame lays out again; a minimised size is left alone.
    ::MoveWindow(frame.GetHandle(), 60, 60, 50, 100, TRUE);
    // The borderless popup's window and client widths are equal, so moving it to 50 wide sends
    // WM_SIZE and the row is laid out again for a 50-wide client.
    EXPECT_EQ(cRect(0, 0, 18, 100), frame.dockBars[0]->rect);
    ::SendMessageW(frame.GetHandle(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    // A SIZE_MINIMIZED with a zero size must not lay out again: the row keeps 18 rather than being
    // clamped against a zero-wide client.
    EXPECT_EQ(cRect(0, 0, 18, 100), frame.dockBars[0]->rect);
}

// In a 600 by 400 frame with a 100-wide left row and a 40-high top row, checks the cursor over
// each part of the splitters, a drag of the left splitter and its collapse button.
TEST_F(FrameWnd, SplitterCursorsDragsAndCollapse)
{
    cTestFrame frame;
    frame.Make(60, 60, 600, 400);
    const Skin::cSkin& skin = SkinOf();
    cTestBar left, top;
    left.Make(frame, 501, BarStyle::WidthResize, 100, 300, u"Left");
    top.Make(frame, 502, BarStyle::HeightResize, 60, 40, u"Top");
    ASSERT_TRUE(frame.DockBarInNewRow(&left, 0, DockSide::Left));
    ASSERT_TRUE(frame.DockBarInOuterRow(&top, DockSide::Top));
    // bandX is the middle of the left row's splitter; the top row spans from 100 + splitterWidth
    // to 600, and topMiddle is its centre; bandY is the middle of the top row's splitter.
    const int32_t bandX = 100 + skin.splitterWidth / 2;
    const int32_t topMiddle = (100 + skin.splitterWidth + 600) / 2;
    const int32_t bandY = 40 + skin.splitterHeight / 2;

    // The middle of each splitter shows the hand cursor while its ends show the resize cursor; y
    // 200 is the middle of the left splitter, which runs the full 400 height, and (300, 200) lies
    // away from every band and shows the arrow.
    struct Case
    {
        int32_t x, y;
        LPCWSTR cursor;
    } cases[] = {
        {bandX, 50, IDC_SIZEWE},  {bandX, 200, IDC_HAND},       {bandX, 380, IDC_SIZEWE},
        {300, bandY, IDC_SIZENS}, {topMiddle, bandY, IDC_HAND}, {300, 200, IDC_ARROW},
    };
    // The cursor is placed over the point and a client-area WM_SETCURSOR is sent, which must be
    // handled and leave the expected system cursor set.
    for (const Case& c : cases) {
        ASSERT_TRUE(UiTest::SetCursorAt(frame.GetHandle(), c.x, c.y));
        EXPECT_TRUE(::SendMessageW(frame.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(frame.GetHandle()),
                                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::LoadCursorW(nullptr, c.cursor), ::GetCursor()) << c.x << ',' << c.y;
    }

    // Dragging the left row's splitter 30 pixels right widens it; far right clamps to the client.
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bandX, 50));
    EXPECT_EQ(frame.GetHandle(), ::GetCapture());
    ::SendMessageW(frame.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bandX + 30, 50));
    // Thirty pixels right of the press, both the laid-out rect and the stored size become 100 + 30
    // = 130.
    EXPECT_EQ(130, frame.dockBars[0]->rect.GetWidth());
    EXPECT_EQ(130, frame.dockBars[0]->size.width);
    ::SendMessageW(frame.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bandX + 2000, 50));
    // The stored size follows the mouse up to the 600-pixel client, but the laid-out rect still
    // leaves 32 pixels: 600 - 32 = 568.
    EXPECT_EQ(600, frame.dockBars[0]->size.width);
    EXPECT_EQ(568, frame.dockBars[0]->rect.GetWidth());
    ::SendMessageW(frame.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bandX - 30, 50));
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(bandX - 30, 50));
    EXPECT_EQ(nullptr, ::GetCapture());
    // Released 30 pixels left of where the drag began, the row ends 100 - 30 = 70 wide, and the
    // capture taken on the press is released.
    EXPECT_EQ(70, frame.dockBars[0]->rect.GetWidth());

    // The collapse button folds the row away and back.
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70 + skin.splitterWidth / 2, 200));
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(70 + skin.splitterWidth / 2, 200));
    // A press and release on the splitter's middle, now at 70 plus half a splitter, collapses the
    // row to zero width, so the layout starts just past the splitter that remains.
    EXPECT_EQ(2, frame.dockBars[0]->collapsed);
    EXPECT_EQ(0, frame.dockBars[0]->rect.GetWidth());
    EXPECT_EQ(skin.splitterWidth, frame.layoutRect.left);
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(skin.splitterWidth / 2, 200));
    // A press alone on the splitter, now at half a splitter width, expands the row again to its
    // earlier 70.
    EXPECT_EQ(0, frame.dockBars[0]->collapsed);
    EXPECT_EQ(70, frame.dockBars[0]->rect.GetWidth());
}

// Two bars stacked in one left row: pressing the gap between them resizes the upper bar, the one
// before the gap, while the lower StretchDown bar fills the rest down to 400.
TEST_F(FrameWnd, BandBetweenBarsResizesThePressedBar)
{
    cTestFrame frame;
    frame.Make(60, 60, 400, 400);
    const Skin::cSkin& skin = SkinOf();
    cTestBar upper, lower;
    upper.Make(frame, 501, BarStyle::HeightResize, 100, 100, u"Upper");
    lower.Make(frame, 502, BarStyle::StretchDown, 100, 100, u"Lower");
    // A minimum height of 40 bounds how far the drag below can shrink the upper bar.
    upper.minimumSize = {0, 40};
    ASSERT_TRUE(frame.DockBarInNewRow(&upper, 0, DockSide::Left));
    ASSERT_TRUE(frame.DockBarInRow(&lower, 0, &upper));
    EXPECT_EQ(cRect(0, 0, 100, 100), WindowRectIn(frame.GetHandle(), upper.GetHandle()));
    EXPECT_EQ(cRect(0, 100 + skin.dockGapY, 100, 400), WindowRectIn(frame.GetHandle(), lower.GetHandle()));

    // gapY is the middle of the dockGapY band below the upper bar's bottom at 100.
    const int32_t gapY = 100 + skin.dockGapY / 2;
    EXPECT_EQ(SplitterKind::ResizeHeight, frame.HitTestSplitter(50, gapY).kind);
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, gapY));
    ::SendMessageW(frame.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, gapY + 50));
    // Dragging 50 down makes the upper bar 150 high and moves the lower bar down by the same 50,
    // the gap kept between them.
    EXPECT_EQ(cRect(0, 0, 100, 150), WindowRectIn(frame.GetHandle(), upper.GetHandle()));
    EXPECT_EQ(cRect(0, 150 + skin.dockGapY, 100, 400), WindowRectIn(frame.GetHandle(), lower.GetHandle()));
    // Never below the bar's minimum.
    ::SendMessageW(frame.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 0));
    // Moving to y 0 would leave the upper bar no height; its minimum of 40 is kept instead.
    EXPECT_EQ(40, WindowRectIn(frame.GetHandle(), upper.GetHandle()).GetHeight());
    ::SendMessageW(frame.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 0));
}

// GetMargins adds marginLeft 3 to the width and, for a Caption bar, the caption (item height + 2)
// plus marginBottom 2 to the height; GetLeastSize adds minimumSize, giving 3 + 10 = 13 and caption
// + 2 + 20.
TEST_F(FrameWnd, MarginsAndCollapsedBarsShapeTheRow)
{
    cTestFrame frame;
    frame.Make(60, 60, 400, 400);
    const Skin::cSkin& skin = SkinOf();
    const int32_t caption = skin.GetItemHeight() + 2;
    cTestBar alpha, beta;
    alpha.Make(frame, 501, BarStyle::Caption, 100, 100, u"Alpha");
    beta.Make(frame, 502, BarStyle::Caption, 90, 100, u"Beta");
    alpha.marginLeft = 3;
    alpha.marginBottom = 2;
    alpha.minimumSize = {10, 20};
    EXPECT_EQ(3, alpha.GetMargins().width);
    EXPECT_EQ(caption + 2, alpha.GetMargins().height);
    EXPECT_EQ(13, alpha.GetLeastSize().width);
    EXPECT_EQ(caption + 22, alpha.GetLeastSize().height);
    ASSERT_TRUE(frame.DockBarInNewRow(&alpha, 0, DockSide::Left));
    ASSERT_TRUE(frame.DockBarInRow(&beta, 0, &alpha));
    // The row took the first bar's natural size: its docked size and margins.
    EXPECT_EQ(103, frame.dockBars[0]->rect.GetWidth());
    EXPECT_EQ(100 + caption + 2, WindowRectIn(frame.GetHandle(), alpha.GetHandle()).GetHeight());

    // Collapsed beside an expanded bar: only its margins along the row.
    alpha.expanded = false;
    frame.RecalcLayout();
    // Collapsed beside an expanded Beta, Alpha keeps the row's 103 width but is only caption + 2
    // high, its margins, and Beta starts right below it.
    EXPECT_EQ(cRect(0, 0, 103, caption + 2), WindowRectIn(frame.GetHandle(), alpha.GetHandle()));
    EXPECT_EQ(caption + 2, WindowRectIn(frame.GetHandle(), beta.GetHandle()).top);

    // Every bar collapsed: the row is a caption thick and each bar its title and three item heights long.
    beta.expanded = false;
    frame.RecalcLayout();
    // With both bars collapsed, the left row shrinks to a caption's thickness and each bar lies
    // along the row.
    EXPECT_EQ(caption, frame.dockBars[0]->rect.GetWidth());
    // Alpha's title is measured in the skin's normal font; its bar must be that width plus three
    // item heights plus caption + 2 long.
    RECT text = {0, 0, 0, 0};
    HDC dc = ::GetDC(alpha.GetHandle());
    const HGDIOBJ previous = ::SelectObject(dc, skin.GetNormalFont());
    ::DrawTextW(dc, L"Alpha", -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(alpha.GetHandle(), dc);
    EXPECT_EQ(text.right + 3 * skin.GetItemHeight() + caption + 2,
              WindowRectIn(frame.GetHandle(), alpha.GetHandle()).GetHeight());
}

// Sending a bar's id (501) as WM_COMMAND toggles that bar instead of reaching the frame's commands
// list; OnUpdateCommandUI enables the id and checks it only while the bar shows.
TEST_F(FrameWnd, BarCommandTogglesTheBarAndItsUpdateChecksIt)
{
    cTestFrame frame;
    frame.Make(60, 60, 400, 300);
    cTestBar bar;
    bar.Make(frame, 501, BarStyle::WidthResize, 80, 200);
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    // visibilityBits is all ones while the bar shows and 0 once the command hides it.
    EXPECT_EQ(0xFFFFFFFFu, bar.visibilityBits);
    const int32_t shownLeft = frame.layoutRect.left;

    FrameTest::cRecordingModifier shown(501);
    EXPECT_TRUE(frame.OnUpdateCommandUI(shown));
    EXPECT_EQ(1, shown.checked);
    EXPECT_EQ(1, shown.enabled);

    ::SendMessageW(frame.GetHandle(), WM_COMMAND, 501, 0);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(0u, bar.visibilityBits);
    // Hiding gives the row's room back, so the layout starts at 0; showing again restores the
    // earlier left edge and gives the bar the focus.
    EXPECT_EQ(0, frame.layoutRect.left);
    EXPECT_TRUE(frame.commands.empty());
    FrameTest::cRecordingModifier hidden(501);
    EXPECT_TRUE(frame.OnUpdateCommandUI(hidden));
    EXPECT_EQ(0, hidden.checked);

    ::SendMessageW(frame.GetHandle(), WM_COMMAND, 501, 0);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(shownLeft, frame.layoutRect.left);
    EXPECT_EQ(bar.GetHandle(), ::GetFocus());

    // Other ids are not the bars'.
    FrameTest::cRecordingModifier other(777);
    // An id that belongs to no bar gets false from OnUpdateCommandUI, and its WM_COMMAND reaches
    // cTestFrame::OnCommand, which records 777 because the base frame did not handle it.
    EXPECT_FALSE(frame.OnUpdateCommandUI(other));
    ::SendMessageW(frame.GetHandle(), WM_COMMAND, 777, 0);
    EXPECT_EQ(std::vector<int32_t>{777}, frame.commands);
}

// The dock hint exists from the frame's creation: hidden, owned by the frame, layered with alpha
// 180, and WS_EX_TRANSPARENT so mouse input passes through it.
TEST_F(FrameWnd, DockHintIsHiddenLayeredAndPaintsItsRim)
{
    // The distinct palette gives each colour entry its own value, so EntryOf can map a rendered
    // pixel back to the entry's name.
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cTestFrame frame;
    frame.Make(60, 60, 200, 150);
    const HWND hint = frame.dockHint.GetHandle();
    ASSERT_NE(nullptr, hint);
    EXPECT_FALSE(::IsWindowVisible(hint));
    EXPECT_EQ(frame.GetHandle(), ::GetWindow(hint, GW_OWNER));
    EXPECT_NE(0, ::GetWindowLongPtrW(hint, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_NE(0, ::GetWindowLongPtrW(hint, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(hint, nullptr, &alpha, &flags));
    EXPECT_EQ(180, alpha);
    EXPECT_NE(0u, flags & LWA_ALPHA);

    ::MoveWindow(hint, 0, 0, 60, 40, FALSE);
    const Painter::cPicture picture = UiTest::RenderClient(hint);
    ASSERT_EQ(60, picture.GetWidth());
    // Corners and (4, 20) lie on the rim while (5, 5) is already the SelectedBack fill, so the rim
    // is five pixels thick; (59, 39) is the far corner of the 60 by 40 hint.
    EXPECT_EQ(0xFF555555u, SkinTest::Rgb(picture, 0, 0));
    EXPECT_EQ(0xFF555555u, SkinTest::Rgb(picture, 4, 20));
    EXPECT_EQ(0xFF555555u, SkinTest::Rgb(picture, 59, 39));
    EXPECT_EQ("SelectedBack", SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, 5, 5))));
    EXPECT_EQ("SelectedBack", SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, 54, 34))));

    // The frame's own client area is Face.
    const Painter::cPicture client = UiTest::RenderClient(frame.GetHandle());
    EXPECT_EQ("Face", SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(client, 100, 75))));
}

// Destroying a cAppFrameWnd must post WM_QUIT with exit code 0; no tooltip window exists after
// Create.
TEST_F(FrameWnd, ApplicationFramePostsQuitWhenDestroyed)
{
    cAppFrameWnd frame;
    ASSERT_TRUE(frame.Create(0, u"App", WS_POPUP, 0, 0, 100, 100, static_cast<HWND>(nullptr), nullptr, nullptr));
    EXPECT_EQ(nullptr, frame.toolTip.GetHandle());
    frame.Destroy();
    MSG message;
    // PM_REMOVE takes the quit message off this thread's queue, so it cannot end a later message
    // loop in the test run.
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(0u, message.wParam);
}

// ---- Owner-drawn menu items.

class FrameMenuItems : public FrameWnd
{
protected:
    // Each test gets a 300 by 200 frame whose menu bar holds a File popup of two owner-drawn
    // items: 1093 with a tab-separated shortcut and 1200 without one.
    void SetUp() override
    {
        FrameWnd::SetUp();
        frame.Make(60, 60, 300, 200);
        menu = ::CreateMenu();
        popup = ::CreatePopupMenu();
        AddItem(popup, 1093, L"&Open...\tCtrl+O");
        AddItem(popup, 1200, L"Plain");
        ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"&File");
        ::SetMenu(frame.GetHandle(), menu);
    }

    // Appends an owner-drawn item at the menu's end; the text is set with MIIM_STRING, so the menu
    // keeps it for the frame to read, and a failing ASSERT_TRUE returns only from this helper, not
    // from the test.
    static void AddItem(HMENU target, UINT id, const wchar_t* text)
    {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID;
        info.fType = MFT_OWNERDRAW;
        info.wID = id;
        info.dwTypeData = const_cast<wchar_t*>(text);
        ASSERT_TRUE(::InsertMenuItemW(target, ::GetMenuItemCount(target), TRUE, &info));
    }

    // The item drawn into a picture of the size, selected or not.
    Painter::cPicture Draw(UINT id, bool selected, int32_t width, int32_t height)
    {
        // The item is drawn into an offscreen picture DC, then its pixels are copied into a
        // separate 32-bit picture, so the result stays valid after the DC goes out of scope.
        GDI::cPictureDC dc;
        EXPECT_TRUE(dc.Create(width, height));
        GDI::cSelectObject font(dc.GetHandle(), SkinOf().GetNormalFont());
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        draw.itemID = id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = selected ? ODS_SELECTED : 0;
        draw.hwndItem = reinterpret_cast<HWND>(popup);
        draw.hDC = dc.GetHandle();
        draw.rcItem = {0, 0, width, height};
        ::SendMessageW(frame.GetHandle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        Painter::cPicture copy;
        copy.Create32(width, height);
        copy.CopyRect(0, 0, dc.GetBuffer(), dc.GetBuffer().GetRect());
        return copy;
    }

    cTestFrame frame;
    HMENU menu = nullptr;
    HMENU popup = nullptr;
};

// WM_MEASUREITEM must report the item's text width, measured on one line without prefix
// processing, plus a 24-pixel check column; 4444 is in no menu and is compared against an empty
// text.
TEST_F(FrameMenuItems, MeasureIsTheTextWidthAndTheCheckColumn)
{
    const struct
    {
        UINT id;
        const wchar_t* text;
    } cases[] = {{1093, L"&Open...\tCtrl+O"}, {1200, L"Plain"}, {4444, L""}};
    for (const auto& c : cases) {
        // The 1000 by 1000 start is only a bound: DT_CALCRECT sets right to the text's extent.
        RECT expected = {0, 0, 1000, 1000};
        HDC dc = ::GetDC(frame.GetHandle());
        ::DrawTextW(dc, c.text, -1, &expected, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        ::ReleaseDC(frame.GetHandle(), dc);
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_MENU;
        measure.itemID = c.id;
        EXPECT_TRUE(::SendMessageW(frame.GetHandle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
        EXPECT_EQ(UINT(expected.right - expected.left + 24), measure.itemWidth) << c.id;
    }
}

// For both states the background at (1, 1) must be the state's back colour, and text pixels must
// avoid the check column, appear on the left and end at the right edge for the shortcut.
TEST_F(FrameMenuItems, DrawUsesTheSelectionOrFaceColoursAndRightAlignsTheShortcut)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    const Skin::cColorSet& colours = palette.Colors();
    const int32_t width = 240, height = 20;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "normal");
        const Painter::cPicture picture = Draw(1093, selected, width, height);
        const std::string back = selected ? "SelectedBack" : "Face";
        const std::string text = selected ? "SelectedText" : "FaceText";
        EXPECT_EQ(back, SkinTest::EntryName(SkinTest::EntryOf(colours, SkinTest::Rgb(picture, 1, 1))));
        // Text pixels: none in the check column, some in the left part and some at the right end.
        int32_t inColumn = 0, inLeft = 0, atRight = 0, leftmostRight = width;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                if (SkinTest::EntryName(SkinTest::EntryOf(colours, SkinTest::Rgb(picture, x, y))) != text)
                    continue;
                // Pixels are classed by x: below 24 is the check column, 24 to 119 the left part,
                // and 120 onward the right part, where the leftmost text pixel is tracked.
                if (x < 24)
                    ++inColumn;
                else if (x < 120)
                    ++inLeft;
                else {
                    ++atRight;
                    leftmostRight = std::min(leftmostRight, x);
                }
            }
        }
        EXPECT_EQ(0, inColumn);
        EXPECT_GT(inLeft, 0);
        // leftmostRight must exceed 240 - 80 = 160, so the shortcut begins within the item's last
        // 80 pixels.
        EXPECT_GT(atRight, 0);
        // The shortcut ends at the right edge: "Ctrl+O" is far narrower than the space to its left.
        EXPECT_GT(leftmostRight, width - 80);
    }
    // A text without a tab stays on the left.
    const Painter::cPicture plain = Draw(1200, false, width, height);
    // For the item without a tab, every pixel from x 120 to 239 must stay Face.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 120; x < width; ++x)
            ASSERT_EQ("Face", SkinTest::EntryName(SkinTest::EntryOf(colours, SkinTest::Rgb(plain, x, y))));
}

}  // namespace
