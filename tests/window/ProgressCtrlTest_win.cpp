// The progress bar: auto-hide at the ends, SetPos from a worker thread while the window's thread
// waits for that worker, pixel probes of the filled part, and the gallery picture.
#include "window/ProgressCtrl_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/UiTest.h"

#include "painter/TestPictures.h"

#include <string>
#include <thread>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ProgressCtrlTest_win {

namespace
{

using Skin::cColorSet;
using Window::cProgressCtrl;

using ProgressCtrl = UiTest::cUiTest;

TEST_F(ProgressCtrl, AutoHideAtTheEndsAndShownBetween)
{
    cProgressCtrl bar;
    bar.autoHide = true;
    ASSERT_TRUE(bar.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 212, 30, &host, nullptr, nullptr));
    HWND window = bar.GetHandle();
    struct Step
    {
        int32_t position;
        bool visible;
    } steps[] = {{0, false}, {1, true}, {50, true}, {100, false}, {99, true}, {0, false}};
    int32_t previous = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        EXPECT_EQ(previous, bar.SetPos(step.position));
        EXPECT_EQ(step.visible, ::IsWindowVisible(window) != FALSE);
        previous = step.position;
    }
    // Without auto-hide the bar stays as it is.
    bar.autoHide = false;
    bar.SetPos(40);
    EXPECT_FALSE(::IsWindowVisible(window));
}

TEST_F(ProgressCtrl, AutoHideOnAHiddenPageUsesTheBarsOwnVisibility)
{
    // A bar on a page that is not shown yet still hides at its ends, so that it does not appear with the page.
    UiTest::cRecordingWindow page;
    ASSERT_TRUE(page.Create(0, u"", WS_CHILD, 0, 0, 300, 100, &host, nullptr, nullptr));
    cProgressCtrl bar;
    bar.autoHide = true;
    ASSERT_TRUE(bar.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 212, 30, &page, nullptr, nullptr));
    bar.SetPos(100);
    EXPECT_EQ(0, ::GetWindowLongPtrW(bar.GetHandle(), GWL_STYLE) & WS_VISIBLE);
    bar.SetPos(60);
    EXPECT_NE(0, ::GetWindowLongPtrW(bar.GetHandle(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ProgressCtrl, SetPosFromAWorkerWhileTheWindowThreadWaitsForIt)
{
    cProgressCtrl bar;
    bar.autoHide = true;
    ASSERT_TRUE(bar.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 212, 30, &host, nullptr, nullptr));
    bar.SetPos(50);
    ASSERT_TRUE(::IsWindowVisible(bar.GetHandle()));
    // The window's thread blocks in join without pumping: a SetPos that waited for it would hang
    // here until the test's timeout.
    int32_t returned = -1;
    std::thread worker([&bar, &returned] { returned = bar.SetPos(100); });
    worker.join();
    EXPECT_EQ(50, returned);
    EXPECT_EQ(100, bar.GetPos());
    EXPECT_TRUE(UiTest::PumpUntil([&bar] { return ::IsWindowVisible(bar.GetHandle()) == FALSE; }));

    std::thread again([&bar] { bar.SetPos(30); });
    again.join();
    EXPECT_TRUE(UiTest::PumpUntil([&bar] { return ::IsWindowVisible(bar.GetHandle()) != FALSE; }));
}

// The palette entry of a pixel, by name, for readable failures.
std::string Entry(const UiTest::cDistinctPalette& palette, const Painter::cPicture& picture, int32_t x, int32_t y)
{
    return SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y)));
}

TEST_F(ProgressCtrl, PaintedFilledPartAndFrame)
{
    cProgressCtrl bar;
    ASSERT_TRUE(bar.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 212, 30, &host, nullptr, nullptr));
    bar.SetPos(40);
    {
        const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
        Painter::cPicture picture = UiTest::RenderClient(bar.GetHandle());
        ASSERT_EQ(202, picture.GetWidth());
        ASSERT_EQ(20, picture.GetHeight());
        const std::string selected = cColorSet::NameOf(cColorSet::SelectedBack);
        const std::string face = cColorSet::NameOf(cColorSet::Face);
        const std::string shadow = cColorSet::NameOf(cColorSet::Shadow);
        for (int32_t y : {1, 10, 18}) {
            EXPECT_EQ(selected, Entry(palette, picture, 1, y));
            EXPECT_EQ(selected, Entry(palette, picture, 80, y));
            EXPECT_EQ(face, Entry(palette, picture, 81, y));
            EXPECT_EQ(face, Entry(palette, picture, 200, y));
        }
        for (int32_t x : {0, 100, 201})
            EXPECT_EQ(shadow, Entry(palette, picture, x, 0)) << x;
        EXPECT_EQ(shadow, Entry(palette, picture, 0, 19));
        EXPECT_EQ(shadow, Entry(palette, picture, 201, 10));

        // A zero range shows only Face inside the frame.
        bar.minimum = 100;
        bar.maximum = 100;
        picture = UiTest::RenderClient(bar.GetHandle());
        for (int32_t x : {1, 80, 81, 200})
            EXPECT_EQ(face, Entry(palette, picture, x, 10)) << x;
        bar.minimum = 0;
    }
    // The gallery picture: exactly the 202 x 20 client at 40.
    PainterTest::DumpPng("progress-40", UiTest::RenderClient(bar.GetHandle()));
}

}  // namespace

}  // namespace ProgressCtrlTest_win
