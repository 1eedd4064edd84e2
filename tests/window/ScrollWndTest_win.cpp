// The scroll window: its own bars and corner box as the document asks, the scroll codes at once
// and smoothly, attached bars, panning and auto-scroll, through a small view derived from it.
#include "window/ScrollWnd_win.h"

#include "base/ToolkitGlobals.h"
#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/ScrollBar_win.h"

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace ScrollWndTest_win {

namespace
{

using Window::cScrollBar;
using Window::cScrollWnd;

LPARAM At(int32_t x, int32_t y)
{
    return MAKELPARAM(x, y);
}

// A view that paints its document as a checker of 50-pixel cells through the mapping.
class cTestView : public cScrollWnd
{
public:
    bool RenderClient(GDI::cPictureDC& target) override
    {
        Painter::cPicture& picture = target.GetBuffer();
        picture.Fill(0xFFFFFFFF);
        const Skin::cColorSet& colours = GetSkin()->GetColors();
        for (int32_t y = 0; y < picture.GetHeight(); ++y) {
            for (int32_t x = 0; x < picture.GetWidth(); ++x) {
                const int32_t lx = mapping.ToLogicalX(x), ly = mapping.ToLogicalY(y);
                if (!GetLogicalRect().ContainsXY(lx, ly))
                    continue;
                const bool dark = ((lx / 50) + (ly / 50)) % 2 != 0;
                const uint32_t c = colours[dark ? Skin::cColorSet::Shadow : Skin::cColorSet::WindowBack];
                uint8_t* p = picture.GetPixel(x, y);
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = (c >> 16) & 0xFF;
                p[3] = 0xFF;
            }
        }
        return true;
    }
};

class ScrollWndTest : public UiTest::cUiTest
{
protected:
    static constexpr int32_t kWidth = 300;
    static constexpr int32_t kHeight = 200;

    void SetUp() override
    {
        cUiTest::SetUp();
        ASSERT_TRUE(view.Create(0, u"", WS_CHILD | WS_VISIBLE, 10, 10, 10 + kWidth, 10 + kHeight, &host, nullptr,
                                nullptr));
    }

    void Document(int32_t width, int32_t height, int32_t line = 10)
    {
        view.SetScrollSizes(0, 0, width, height, 0, 0, width, height, line, line);
    }

    // A child's rectangle in the view's client coordinates as (x, y, width, height).
    static cRect PlaceOf(HWND child)
    {
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
        return cRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }

    cTestView view;
};

TEST_F(ScrollWndTest, OwnBarsAndCornerBoxFollowTheDocument)
{
    const int32_t h = ::GetSystemMetrics(SM_CYHSCROLL), w = ::GetSystemMetrics(SM_CXVSCROLL);
    auto bar = [&](int32_t which) { return view.GetOwnBar(which).GetHandle(); };

    struct Case
    {
        const char* name;
        int32_t width, height;
        bool horizontal, vertical;
    } cases[] = {
        {"fits", kWidth, kHeight, false, false},
        {"wider", 600, kHeight - h, true, false},
        {"wider, then lower for the bar", 600, kHeight - h + 1, true, true},
        {"lower", kWidth - w, 400, false, true},
        {"lower, then narrower for the bar", kWidth - w + 1, 400, true, true},
        {"fits again", 50, 50, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document(c.width, c.height);
        EXPECT_EQ(c.horizontal, bar(0) != nullptr);
        EXPECT_EQ(c.vertical, bar(1) != nullptr);
        EXPECT_EQ(c.horizontal && c.vertical, bar(2) != nullptr);
        cRect viewRect;
        view.GetViewRect(&viewRect);
        EXPECT_EQ(cRect(0, 0, kWidth - (c.vertical ? w : 0), kHeight - (c.horizontal ? h : 0)), viewRect);
        if (c.horizontal && c.vertical) {
            EXPECT_EQ(cRect(0, kHeight - h, kWidth - w, h), PlaceOf(bar(0)));
            EXPECT_EQ(cRect(kWidth - w, 0, w, kHeight - h), PlaceOf(bar(1)));
            EXPECT_EQ(cRect(kWidth - w, kHeight - h, w, h), PlaceOf(bar(2)));
            EXPECT_NE(0, ::GetWindowLongPtrW(bar(2), GWL_STYLE) & SBS_SIZEBOX);
        } else if (c.horizontal) {
            EXPECT_EQ(cRect(0, kHeight - h, kWidth, h), PlaceOf(bar(0)));
        } else if (c.vertical) {
            EXPECT_EQ(cRect(kWidth - w, 0, w, kHeight), PlaceOf(bar(1)));
        }
        if (c.vertical) {
            EXPECT_NE(0, ::GetWindowLongPtrW(bar(1), GWL_STYLE) & SBS_VERT);
            EXPECT_EQ(view.GetHandle(), view.GetOwnBar(1).GetScrollTarget());
        }
    }
    // The same document again changes nothing and repaints nothing.
    Document(600, kHeight);
    ::UpdateWindow(view.GetHandle());
    ::ValidateRect(view.GetHandle(), nullptr);
    Document(600, kHeight);
    EXPECT_FALSE(::GetUpdateRect(view.GetHandle(), nullptr, FALSE));
    Document(601, kHeight);
    EXPECT_TRUE(::GetUpdateRect(view.GetHandle(), nullptr, FALSE));
}

TEST_F(ScrollWndTest, BarsArePlacedWhileTheViewIsHidden)
{
    // A view on a page that is not shown yet still lays its bars out: they must fit once the page shows.
    const int32_t h = ::GetSystemMetrics(SM_CYHSCROLL), w = ::GetSystemMetrics(SM_CXVSCROLL);
    ::ShowWindow(view.GetHandle(), SW_HIDE);
    Document(600, 400);
    ::ShowWindow(view.GetHandle(), SW_SHOWNA);
    EXPECT_EQ(cRect(0, kHeight - h, kWidth - w, h), PlaceOf(view.GetOwnBar(0).GetHandle()));
    EXPECT_EQ(cRect(kWidth - w, 0, w, kHeight - h), PlaceOf(view.GetOwnBar(1).GetHandle()));
}

TEST_F(ScrollWndTest, ScrollCodesAtOnceAndSmoothly)
{
    Document(200, 1000);  // vertical range 0..1000, page 200
    const HWND v = view.GetHandle();
    auto code = [&](int32_t c, int32_t position = 0, HWND sender = nullptr) {
        ::SendMessageW(v, WM_VSCROLL, MAKEWPARAM(c, position), reinterpret_cast<LPARAM>(sender));
    };
    auto settle = [&] {
        for (int32_t i = 0; i < 100 && view.GetDisplayedY() != view.GetScrollPos(1); ++i)
            ::SendMessageW(v, WM_TIMER, cScrollWnd::kSmoothScrollTimer, 0);
    };

    code(SB_LINEDOWN);
    EXPECT_EQ(10, view.GetScrollPos(1));
    EXPECT_EQ(10, view.GetDisplayedY());  // at once

    // Page down moves the bar; the displayed position follows with each timer tick, halving.
    code(SB_PAGEDOWN);
    EXPECT_EQ(210, view.GetScrollPos(1));
    EXPECT_EQ(10, view.GetDisplayedY());
    const int32_t steps[] = {110, 160, 185, 197, 203, 206, 208, 210};
    for (int32_t expected : steps) {
        ::SendMessageW(v, WM_TIMER, cScrollWnd::kSmoothScrollTimer, 0);
        EXPECT_EQ(expected, view.GetDisplayedY());
    }
    EXPECT_EQ(view.mapping.originY, -210);

    code(SB_BOTTOM);  // asks for max; the bar keeps a page
    EXPECT_EQ(800, view.GetScrollPos(1));
    settle();
    EXPECT_EQ(800, view.GetDisplayedY());
    code(SB_PAGEDOWN);
    EXPECT_EQ(800, view.GetScrollPos(1));

    code(SB_THUMBTRACK, 333);  // a sender that is no toolkit bar: the message's position
    EXPECT_EQ(333, view.GetScrollPos(1));
    EXPECT_EQ(333, view.GetDisplayedY());

    // From the own bar the bar's own position counts, not the message's 16 bits.
    const HWND own = view.GetOwnBar(1).GetHandle();
    ::SendMessageW(own, SBM_SETPOS, 500, FALSE);
    code(SB_THUMBPOSITION, 7, own);
    EXPECT_EQ(500, view.GetScrollPos(1));
    settle();
    EXPECT_EQ(500, view.GetDisplayedY());

    code(SB_TOP);
    EXPECT_EQ(0, view.GetScrollPos(1));
    code(SB_LINEUP);
    code(SB_ENDSCROLL);
    EXPECT_EQ(0, view.GetScrollPos(1));

    // Positions past 16 bits pass whole.
    Document(200, 100000);
    EXPECT_EQ(cPoint(0, 70000), view.ScrollToTracked(-5, 70000, true));
    EXPECT_EQ(70000, view.GetScrollPos(1));
    EXPECT_EQ(cPoint(0, 99800), view.ScrollTo(0, 99999, true));
    EXPECT_EQ(99800, view.GetDisplayedY());

    // The wheel goes as a thumb position: the bar at once, the picture smoothly.
    ::SendMessageW(v, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(0, 0));
    EXPECT_EQ(99790, view.GetScrollPos(1));
    settle();
    EXPECT_EQ(99790, view.GetDisplayedY());
}

TEST_F(ScrollWndTest, AttachedBarsTakeOverFromTheStyles)
{
    cTestView styled;
    ASSERT_TRUE(styled.Create(0, u"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 320, 10, 520, 210, &host,
                              nullptr, nullptr));
    cScrollBar horizontal, vertical;
    ASSERT_TRUE(horizontal.Create(WS_CHILD | WS_VISIBLE, cRect(320, 220, 520, 237), &host, 1));
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, cRect(530, 10, 547, 210), &host, 2));
    styled.SetScrollBars(&horizontal, &vertical);
    EXPECT_EQ(0, ::GetWindowLongPtrW(styled.GetHandle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(styled.GetHandle(), horizontal.GetScrollTarget());
    EXPECT_EQ(styled.GetHandle(), vertical.GetScrollTarget());

    // The document reaches the attached bars; no own bars appear.
    styled.SetScrollSizes(0, 0, 1000, 900, 0, 0, 1000, 900, 10, 10);
    EXPECT_EQ(nullptr, styled.GetOwnBar(0).GetHandle());
    EXPECT_EQ(nullptr, styled.GetOwnBar(1).GetHandle());
    EXPECT_EQ(1000, horizontal.GetInfo().nMax);
    EXPECT_EQ(900, vertical.GetInfo().nMax);

    // A click on the vertical bar's down arrow scrolls the view by a line; the wheel on the bar too.
    RECT barClient{};
    ::GetClientRect(vertical.GetHandle(), &barClient);
    ::SendMessageW(vertical.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(8, barClient.bottom - 3));
    ::SendMessageW(vertical.GetHandle(), WM_LBUTTONUP, 0, At(8, barClient.bottom - 3));
    EXPECT_EQ(10, styled.GetScrollPos(1));
    EXPECT_EQ(10, styled.GetDisplayedY());
    ::SendMessageW(horizontal.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(0, 0));
    EXPECT_EQ(120, styled.GetScrollPos(0));
}

TEST_F(ScrollWndTest, PanBySpaceAndLeftButtonAndByMiddleButton)
{
    Document(1000, 1000);
    const HWND v = view.GetHandle();
    view.ScrollTo(100, 100, true);

    ::SendMessageW(v, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(view.IsPanMode());
    ::SendMessageW(v, WM_LBUTTONDOWN, MK_LBUTTON, At(100, 100));
    EXPECT_EQ(v, ::GetCapture());
    ::SendMessageW(v, WM_MOUSEMOVE, MK_LBUTTON, At(80, 70));
    EXPECT_EQ(120, view.GetScrollPos(0));
    EXPECT_EQ(130, view.GetScrollPos(1));
    EXPECT_EQ(130, view.GetDisplayedY());  // during the pan at once
    ::SendMessageW(v, WM_LBUTTONUP, 0, At(60, 50));
    EXPECT_FALSE(view.IsPanMode());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(140, view.GetScrollPos(0));
    EXPECT_EQ(150, view.GetScrollPos(1));
    EXPECT_EQ(130, view.GetDisplayedY());  // the release scrolls smoothly
    ::SendMessageW(v, WM_KEYUP, VK_SPACE, 0);

    // Middle button: pan mode for the press, against the document's edges.
    ::SendMessageW(v, WM_MBUTTONDOWN, MK_MBUTTON, At(50, 50));
    EXPECT_TRUE(view.IsPanMode());
    ::SendMessageW(v, WM_MOUSEMOVE, MK_MBUTTON, At(250, 40));
    EXPECT_EQ(0, view.GetScrollPos(0));
    EXPECT_EQ(160, view.GetScrollPos(1));
    ::SendMessageW(v, WM_MBUTTONUP, 0, At(250, 40));
    EXPECT_FALSE(view.IsPanMode());
    EXPECT_EQ(nullptr, ::GetCapture());

    // The wheel does nothing in pan mode.
    ::SendMessageW(v, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(v, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(0, 0));
    EXPECT_EQ(160, view.GetScrollPos(1));
    // Space released during a left-button pan whose button is already up releases the capture.
    ::SendMessageW(v, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    ASSERT_EQ(v, ::GetCapture());
    ::SendMessageW(v, WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(view.IsPanMode());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ScrollWndTest, AutoScrollWhileCaptured)
{
    Document(1000, 1000);
    const HWND v = view.GetHandle();
    view.ScrollTo(500, 500, true);
    ::SetCapture(v);
    view.StartAutoScroll();
    // The ticks below are sent one by one; the real timer would also fire while the cursor moves.
    ASSERT_TRUE(::KillTimer(v, cScrollWnd::kAutoScrollTimer));

    const int32_t bottom = kHeight - ::GetSystemMetrics(SM_CYHSCROLL);  // the view ends above the bar
    struct Case
    {
        int32_t x, y, expectedX, expectedY;
    } cases[] = {
        {-2, 100, 496, 500},   // 2 pixels left: 4
        {-40, 100, 486, 500},  // 40 pixels left: 10
        {100, bottom + 48, 486, 512},  // 48 pixels below: 12
        {100, 100, 486, 512},          // inside: nothing
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(UiTest::SetCursorAt(v, c.x, c.y));
        ::SendMessageW(v, WM_TIMER, cScrollWnd::kAutoScrollTimer, 0);
        EXPECT_EQ(c.expectedX, view.GetScrollPos(0)) << c.x << "," << c.y;
        EXPECT_EQ(c.expectedY, view.GetScrollPos(1)) << c.x << "," << c.y;
    }
    // With the capture elsewhere a tick stops without moving.
    ASSERT_TRUE(UiTest::SetCursorAt(v, -40, 100));
    ::ReleaseCapture();
    ::SendMessageW(v, WM_TIMER, cScrollWnd::kAutoScrollTimer, 0);
    EXPECT_EQ(486, view.GetScrollPos(0));
}

TEST_F(ScrollWndTest, CentredSmallDocument)
{
    view.centerSmallDocument = true;
    Document(100, 40);
    // (0 + 300) / 2 - 100 / 2 = 100; (0 + 200) / 2 - 40 / 2 = 80.
    EXPECT_EQ(100, view.mapping.originX);
    EXPECT_EQ(80, view.mapping.originY);
    cRect visible;
    view.GetVisibleLogicalRect(&visible);
    EXPECT_EQ(cRect(-100, -80, 200, 120), visible);
}

TEST_F(ScrollWndTest, PrepareDCMapsTheVisibleLogicalRect)
{
    GDI::cPictureDC picture;
    ASSERT_TRUE(picture.Create(kWidth, kHeight));
    const HDC dc = picture.GetHandle();

    // Logical units equal pixels: plain text mapping, the window origin at the scroll position.
    Document(kWidth - 100, 1000);
    view.ScrollTo(0, 40, true);
    view.PrepareDC(dc);
    EXPECT_EQ(MM_TEXT, ::GetMapMode(dc));
    POINT origin{};
    ::GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(0, origin.x);
    EXPECT_EQ(40, origin.y);
    view.RestoreDC(dc);
    ::GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(0, origin.y);

    // Logical units of two pixels: isotropic, with the window extent of the visible logical size.
    view.SetScrollSizes(0, 0, 100, 500, 0, 0, 200, 1000, 10, 10);
    cRect rect, visible;
    view.GetViewRect(&rect);
    view.GetVisibleLogicalRect(&visible);
    EXPECT_EQ(rect.GetHeight() / 2, visible.GetHeight());
    view.PrepareDC(dc);
    EXPECT_EQ(MM_ISOTROPIC, ::GetMapMode(dc));
    SIZE extent{};
    ::GetWindowExtEx(dc, &extent);
    EXPECT_EQ(visible.GetWidth(), extent.cx);
    EXPECT_EQ(visible.GetHeight(), extent.cy);
    view.RestoreDC(dc);
    EXPECT_EQ(MM_TEXT, ::GetMapMode(dc));
}

TEST_F(ScrollWndTest, Gallery)
{
    Document(700, 500);
    view.ScrollTo(120, 60, true);
    ASSERT_NE(nullptr, view.GetOwnBar(2).GetHandle());
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, kWidth + 20, kHeight + 20);
    sheet.Place(10, 10, UiTest::RenderTree(view.GetHandle()));
    sheet.Write("scrollwnd-bars");
}

}  // namespace

}  // namespace ScrollWndTest_win
