// The status bar docked at the bottom of a frame: its height, its toolkit child laid over the
// client part one pixel below its top, a foreign child left alone, and its plain background.
#include "skin/frame/StatusBar_win.h"

#include "base/ToolkitGlobals.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "skin/frame/FrameWnd_win.h"
#include "uitest/UiTest.h"

#include "FrameTestBars_win.h"

namespace
{

using FrameTest::cTestFrame;
using namespace Window;

// Builds a frame and an undocked status bar for each test; the bar gets its final place only when
// a test docks it.
class StatusBarDocked : public UiTest::cUiTest
{
protected:
    void Make(cTestFrame& frame, cStatusBar& status)
    {
        frame.Make(60, 60, 400, 300);
        // The bar starts 10 by 10 at the frame's origin, so its height and width must come from
        // docking alone.
        ASSERT_TRUE(status.Create(0, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | BarStyle::StretchAcross, 0, 0, 10, 10, frame.GetHandle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(700)), nullptr));
    }
    // Maps both corners of the screen rectangle at once, as a pair of points, into the parent's
    // client coordinates.
    cRect RectIn(HWND parent, HWND window)
    {
        RECT r{};
        ::GetWindowRect(window, &r);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return cRect(r.left, r.top, r.right, r.bottom);
    }
};

TEST_F(StatusBarDocked, ItemHeightPlusFourHighWithItsChildFromOne)
{
    cTestFrame frame;
    cStatusBar status;
    Make(frame, status);
    cWindow child;
    // A toolkit child at 3,3 with size 20 by 8, which docking is expected to move over the bar's
    // client part.
    ASSERT_TRUE(child.Create(0, u"", WS_CHILD | WS_VISIBLE, 3, 3, 20, 8, status.GetHandle(), nullptr, nullptr));
    ASSERT_TRUE(frame.DockBarInNewRow(&status, 0, DockSide::Bottom));
    const int32_t itemHeight = GetToolkitGlobals().skin->GetItemHeight();
    const cRect bar = RectIn(frame.GetHandle(), status.GetHandle());
    // Item height plus four, as in the rules, where 16 gives 20.
    EXPECT_EQ(itemHeight + 4, bar.GetHeight());
    // Docked at the bottom, the bar is expected to end at 300 and span the full 400 width.
    EXPECT_EQ(300, bar.bottom);
    EXPECT_EQ(400, bar.GetWidth());
    // The child fills the client part, from one pixel below the bar's top to its bottom.
    EXPECT_TRUE(cRect(0, 1, 400, itemHeight + 4) == RectIn(status.GetHandle(), child.GetHandle()));
}

TEST_F(StatusBarDocked, ForeignChildKeepsItsPlace)
{
    cTestFrame frame;
    cStatusBar status;
    Make(frame, status);
    // A plain system control rather than a toolkit window; docking must neither move nor resize
    // it.
    const HWND foreign = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 3, 3, 20, 8, status.GetHandle(),
                                           nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, foreign);
    ASSERT_TRUE(frame.DockBarInNewRow(&status, 0, DockSide::Bottom));
    // The rectangle it was created with: 3,3 plus 20 by 8.
    EXPECT_TRUE(cRect(3, 3, 23, 11) == RectIn(status.GetHandle(), foreign));
}

TEST_F(StatusBarDocked, WithoutAChildOnlyMidlight)
{
    // Gives each skin entry its own colour, so each pixel maps back to a single entry name.
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cTestFrame frame;
    cStatusBar status;
    Make(frame, status);
    ASSERT_TRUE(frame.DockBarInNewRow(&status, 0, DockSide::Bottom));
    const Painter::cPicture picture = UiTest::RenderClient(status.GetHandle());
    ASSERT_EQ(400, picture.GetWidth());
    // Counts the pixels whose colour is not the Midlight entry.
    int32_t other = 0;
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            if (SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y))) != "Midlight")
                ++other;
    EXPECT_EQ(0, other);
}

}  // namespace
