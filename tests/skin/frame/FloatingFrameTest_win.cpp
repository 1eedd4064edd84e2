// Control bars pulled out of their rows into floating frames and dragged back: the 20-pixel
// rule, the translucent drag with the dock hint, Ctrl, docking at a band, docking back, closing,
// the caption's buttons, the caption paint and the focus keys. Drags are driven by messages.
#include "skin/frame/FloatingFrame_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "skin/frame/ControlBar_win.h"
#include "skin/frame/FrameWnd_win.h"
#include "uitest/UiTest.h"

#include "FrameTestBars_win.h"

#include <string>

namespace
{

using FrameTest::cTestFrame;
using namespace Window;

LPARAM Point(int32_t x, int32_t y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(static_cast<int16_t>(y)));
}

class Docking : public UiTest::cUiTest
{
protected:
    void MakeFrame() { frame.Make(60, 60, 400, 300); }
    // A visible bar with a caption strip, docked in a new left row.
    void MakeBar(cControlBar& bar, int32_t id, uint32_t style, const char16_t* title)
    {
        bar.dockedSize = {100, 120};
        ASSERT_TRUE(bar.Create(0, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 100, 120,
                               frame.GetHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr));
    }
    // Presses the bar's caption and moves the mouse by (dx, dy) with the capture.
    void PressAndMove(cControlBar& bar, int32_t dx, int32_t dy)
    {
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(30, 5));
        ::SendMessageW(bar.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, Point(30 + dx, 5 + dy));
    }
    // Moves a dragged floating frame so that the cursor is at (x, y) of the frame's client area.
    void DragTo(cFloatingFrame& floating, int32_t x, int32_t y, WPARAM keys = MK_LBUTTON)
    {
        POINT p{x, y};
        ::ClientToScreen(frame.GetHandle(), &p);
        ::ScreenToClient(floating.GetHandle(), &p);
        ::SendMessageW(floating.GetHandle(), WM_MOUSEMOVE, keys, Point(p.x, p.y));
    }
    void Release(cFloatingFrame& floating, WPARAM keys = 0)
    {
        ::SendMessageW(floating.GetHandle(), WM_LBUTTONUP, keys, Point(0, 0));
    }
    // The row side of the bar, 0 when it is in none.
    int32_t SideOf(const cControlBar& bar)
    {
        const int32_t row = frame.FindBarRow(&bar);
        return row < 0 ? 0 : frame.dockBars[static_cast<size_t>(row)]->side;
    }
    BYTE AlphaOf(HWND window)
    {
        BYTE alpha = 255;
        DWORD flags = 0;
        if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) == 0)
            return 255;
        if (!::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || (flags & LWA_ALPHA) == 0)
            return 255;
        return alpha;
    }
    cRect ScreenRect(HWND window)
    {
        RECT r{};
        ::GetWindowRect(window, &r);
        return cRect(r.left, r.top, r.right, r.bottom);
    }
    // Pulls the docked bar out and returns its floating frame, dragging.
    cFloatingFrame* PullOut(cControlBar& bar)
    {
        PressAndMove(bar, 0, 25);
        return bar.IsFloating() ? bar.floatingFrame.get() : nullptr;
    }

    cTestFrame frame;
};
class ControlBarDocking : public Docking
{};
class FloatingFrameDrag : public Docking
{};

TEST_F(ControlBarDocking, FloatsOnlyPastTwentyPixels)
{
    MakeFrame();
    cControlBar bar;
    MakeBar(bar, 601, BarStyle::Caption, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    struct Case
    {
        int32_t dx, dy;
    } still[] = {{20, 0}, {0, 20}, {-20, -20}};
    for (const Case& c : still) {
        PressAndMove(bar, c.dx, c.dy);
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, Point(30 + c.dx, 5 + c.dy));
        EXPECT_FALSE(bar.IsFloating()) << c.dx << ',' << c.dy;
        EXPECT_EQ(DockSide::Left, SideOf(bar));
    }
    PressAndMove(bar, -21, 0);
    ASSERT_TRUE(bar.IsFloating());
    cFloatingFrame& floating = *bar.floatingFrame;
    EXPECT_TRUE(::IsWindowVisible(floating.GetHandle()));
    EXPECT_EQ(0, SideOf(bar));
    EXPECT_TRUE(floating.dragging);
    EXPECT_EQ(floating.GetHandle(), ::GetCapture());
    wchar_t title[32] = {};
    ::GetWindowTextW(floating.GetHandle(), title, 32);
    EXPECT_EQ(std::wstring(L"Layers"), title);
    // The bar fills the floating frame's client area at its docked size.
    RECT client{};
    ::GetClientRect(floating.GetHandle(), &client);
    EXPECT_EQ(100, client.right);
    EXPECT_EQ(120 + GetToolkitGlobals().skin->GetItemHeight() + 2, client.bottom);
    EXPECT_EQ(ScreenRect(bar.GetHandle()).GetWidth(), client.right);
}

TEST_F(FloatingFrameDrag, DragShowsTheHintAndCtrlSwitchesAtOnce)
{
    MakeFrame();
    cControlBar bar, top;
    MakeBar(bar, 601, BarStyle::Caption, u"Layers");
    MakeBar(top, 602, BarStyle::Caption, u"Tools");
    ASSERT_TRUE(frame.DockBarInNewRow(&top, 0, DockSide::Top));
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 1, DockSide::Left));
    cFloatingFrame* floating = PullOut(bar);
    ASSERT_NE(nullptr, floating);
    const HWND hint = frame.dockHint.GetHandle();
    ASSERT_NE(nullptr, hint);

    // Over the left band: translucent at 200 and the hint over a new left row.
    DragTo(*floating, 4, 150);
    EXPECT_EQ(cFloatingFrame::kDragAlpha, AlphaOf(floating->GetHandle()));
    EXPECT_EQ(DockTargetKind::NewRow, floating->target.kind);
    EXPECT_EQ(DockSide::Left, floating->target.side);
    EXPECT_TRUE(::IsWindowVisible(hint));
    EXPECT_TRUE(floating->target.rect == ScreenRect(hint));
    POINT origin{0, 0};
    ::ClientToScreen(frame.GetHandle(), &origin);
    EXPECT_EQ(origin.x, ScreenRect(hint).left);

    // Ctrl: no target, opaque, no hint; releasing Ctrl brings them back at once.
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        ::SendMessageW(floating->GetHandle(), WM_KEYDOWN, VK_CONTROL, 1);
        EXPECT_EQ(DockTargetKind::None, floating->target.kind);
        EXPECT_EQ(255, AlphaOf(floating->GetHandle()));
        EXPECT_FALSE(::IsWindowVisible(hint));
        DragTo(*floating, 5, 150, MK_LBUTTON | MK_CONTROL);
        EXPECT_EQ(DockTargetKind::None, floating->target.kind);
        EXPECT_FALSE(::IsWindowVisible(hint));
    }
    ::SendMessageW(floating->GetHandle(), WM_KEYUP, VK_CONTROL, 1);
    EXPECT_EQ(DockTargetKind::NewRow, floating->target.kind);
    EXPECT_EQ(cFloatingFrame::kDragAlpha, AlphaOf(floating->GetHandle()));
    EXPECT_TRUE(::IsWindowVisible(hint));

    // The centre is no target.
    DragTo(*floating, 250, 180);
    EXPECT_EQ(DockTargetKind::None, floating->target.kind);
    EXPECT_FALSE(::IsWindowVisible(hint));

    // A release over the left band docks the bar there; the floating frame goes, the bar lives.
    DragTo(*floating, 3, 200);
    Release(*floating);
    EXPECT_FALSE(floating->dragging);
    EXPECT_EQ(nullptr, floating->GetHandle());
    EXPECT_FALSE(bar.IsFloating());
    ASSERT_TRUE(::IsWindow(bar.GetHandle()));
    EXPECT_EQ(frame.GetHandle(), ::GetParent(bar.GetHandle()));
    EXPECT_EQ(DockSide::Left, SideOf(bar));
    EXPECT_EQ(0, frame.FindBarRow(&bar));  // a new first row
    EXPECT_FALSE(::IsWindowVisible(hint));
    EXPECT_TRUE(::IsWindowVisible(bar.GetHandle()));
    EXPECT_FALSE(bar.floatingRect.IsEmpty());
}

TEST_F(FloatingFrameDrag, ReleaseWithCtrlStaysAndTitleDoubleClickDocksBack)
{
    MakeFrame();
    cControlBar bar;
    MakeBar(bar, 601, BarStyle::Caption, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    cFloatingFrame* floating = PullOut(bar);
    ASSERT_NE(nullptr, floating);
    DragTo(*floating, 4, 150);
    ASSERT_EQ(DockTargetKind::NewRow, floating->target.kind);
    const cRect before = ScreenRect(floating->GetHandle());
    {
        UiTest::cModifierKeys ctrl(true, false, false);
        Release(*floating, MK_CONTROL);
    }
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_TRUE(::IsWindowVisible(floating->GetHandle()));
    EXPECT_TRUE(before == ScreenRect(floating->GetHandle()));
    EXPECT_EQ(255, AlphaOf(floating->GetHandle()));
    EXPECT_NE(floating->GetHandle(), ::GetCapture());

    // A drag that loses the capture ends there: opaque, no hint, nothing docked.
    ::SendMessageW(floating->GetHandle(), WM_NCLBUTTONDOWN, HTCAPTION, Point(before.left + 10, before.top + 5));
    ASSERT_TRUE(floating->dragging);
    DragTo(*floating, 4, 150);
    ASSERT_TRUE(::IsWindowVisible(frame.dockHint.GetHandle()));
    ::SetCapture(frame.GetHandle());
    ::ReleaseCapture();
    EXPECT_FALSE(floating->dragging);
    EXPECT_EQ(255, AlphaOf(floating->GetHandle()));
    EXPECT_FALSE(::IsWindowVisible(frame.dockHint.GetHandle()));
    EXPECT_TRUE(bar.IsFloating());

    // A double click on the title docks it back into a left row.
    ::SendMessageW(floating->GetHandle(), WM_NCLBUTTONDBLCLK, HTCAPTION, Point(before.left + 10, before.top + 5));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(nullptr, floating->GetHandle());
    EXPECT_EQ(DockSide::Left, SideOf(bar));
    EXPECT_TRUE(::IsWindowVisible(bar.GetHandle()));
}

TEST_F(FloatingFrameDrag, CloseHidesAndClearsTheVisibilityBits)
{
    MakeFrame();
    cControlBar bar;
    MakeBar(bar, 601, BarStyle::Caption | BarStyle::FullCaption, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    frame.visibilityMask = 0x3;
    ASSERT_EQ(0xFFFFFFFFu, bar.visibilityBits);
    frame.UndockBar(&bar);
    const cRect place(100, 100, 260, 300);
    bar.Float(&place);
    ASSERT_TRUE(bar.IsFloating());
    cFloatingFrame& floating = *bar.floatingFrame;
    EXPECT_TRUE(place == ScreenRect(floating.GetHandle()));
    EXPECT_NE(0, ::GetWindowLongPtrW(floating.GetHandle(), GWL_STYLE) & WS_THICKFRAME);
    ::SendMessageW(floating.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(floating.GetHandle()));
    EXPECT_FALSE(::IsWindowVisible(floating.GetHandle()));
    EXPECT_EQ(0xFFFFFFFCu, bar.visibilityBits);

    // Sizing by the left edge keeps the right edge and the bar's size (style 0x1000 offers the
    // proposed size, which the base size calculation does not take).
    RECT window{}, client{};
    ::GetWindowRect(floating.GetHandle(), &window);
    ::GetClientRect(floating.GetHandle(), &client);
    const int32_t frameWidth = (window.right - window.left) - client.right;
    const int32_t frameHeight = (window.bottom - window.top) - client.bottom;
    RECT sizing{50, 90, 260, 330};
    ::SendMessageW(floating.GetHandle(), WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&sizing));
    EXPECT_EQ(260, sizing.right);
    EXPECT_EQ(330, sizing.bottom);
    EXPECT_EQ(100, sizing.right - sizing.left - frameWidth);
    EXPECT_EQ(120 + GetToolkitGlobals().skin->GetItemHeight() + 2, sizing.bottom - sizing.top - frameHeight);

    // However the floating frame's window goes, the bar's window goes back to the frame first.
    ::DestroyWindow(floating.GetHandle());
    ASSERT_TRUE(::IsWindow(bar.GetHandle()));
    EXPECT_EQ(frame.GetHandle(), ::GetParent(bar.GetHandle()));
    EXPECT_FALSE(bar.IsFloating());
}

TEST_F(ControlBarDocking, CaptionButtonsCollapseAndClose)
{
    MakeFrame();
    cControlBar bar;
    MakeBar(bar, 601, BarStyle::Caption | BarStyle::CloseButton, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Top));
    ASSERT_FALSE(bar.GetParts().captionButton.IsEmpty());
    ASSERT_FALSE(bar.GetParts().closeButton.IsEmpty());
    // The parts are read again before each click: a collapsed bar is laid out narrower.
    auto click = [&](cRect cBarParts::*part) {
        const cRect r = bar.GetParts().*part;
        const LPARAM at = Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, at);
    };
    const int32_t expandedWidth = bar.GetParts().caption.GetWidth();
    click(&cBarParts::captionButton);
    EXPECT_FALSE(bar.expanded);
    EXPECT_LT(bar.GetParts().caption.GetWidth(), expandedWidth);
    click(&cBarParts::captionButton);
    EXPECT_TRUE(bar.expanded);
    EXPECT_EQ(expandedWidth, bar.GetParts().caption.GetWidth());
    // A release away from the pressed button does nothing.
    const cRect button = bar.GetParts().captionButton;
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Point(button.left + 1, button.top + 1));
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONUP, 0, Point(5, 60));
    EXPECT_TRUE(bar.expanded);
    // A double click on the caption collapses and expands too.
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(3, 5));
    EXPECT_FALSE(bar.expanded);
    ::SendMessageW(bar.GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, Point(3, 5));
    EXPECT_TRUE(bar.expanded);
    // The close button hides the bar through the frame's command.
    click(&cBarParts::closeButton);
    EXPECT_FALSE(::IsWindowVisible(bar.GetHandle()));
    EXPECT_EQ(0u, bar.visibilityBits);
}

TEST_F(ControlBarDocking, EnterAndEscReturnTheFocusToTheMainWindow)
{
    MakeFrame();
    cControlBar bar;
    MakeBar(bar, 601, BarStyle::Caption, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    Application::cWinApp* application = GetToolkitGlobals().application;
    ASSERT_NE(nullptr, application);
    const HWND saved = application->GetMainWindowHandle();
    ::SetForegroundWindow(frame.GetHandle());

    // Without a main window nothing happens.
    application->SetMainWindowHandle(nullptr);
    ::SetFocus(bar.GetHandle());
    ASSERT_EQ(bar.GetHandle(), ::GetFocus());
    EXPECT_TRUE(bar.captionActive);
    ::SendMessageW(bar.GetHandle(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(bar.GetHandle(), ::GetFocus());

    application->SetMainWindowHandle(frame.GetHandle());
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        ::SetFocus(bar.GetHandle());
        ::SendMessageW(bar.GetHandle(), WM_KEYDOWN, key, 1);
        EXPECT_EQ(frame.GetHandle(), ::GetFocus()) << key;
        EXPECT_FALSE(bar.captionActive);
    }
    application->SetMainWindowHandle(saved);
}

TEST_F(ControlBarDocking, PaintsFaceAndItsCaption)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    MakeFrame();
    cControlBar bar;
    MakeBar(bar, 601, BarStyle::Caption | BarStyle::CloseButton, u"Layers");
    ASSERT_TRUE(frame.DockBarInNewRow(&bar, 0, DockSide::Left));
    const Painter::cPicture picture = UiTest::RenderClient(bar.GetHandle());
    ASSERT_GT(picture.GetHeight(), 60);
    const cBarParts parts = bar.GetParts();
    EXPECT_EQ("Face", SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, 50, 60))));
    EXPECT_EQ("DialogBack", SkinTest::EntryName(SkinTest::EntryOf(
                                palette.Colors(), SkinTest::Rgb(picture, parts.caption.right - 1, parts.caption.top))));
    // The close glyph and the button's arrow draw on the caption's background.
    for (const cRect& button : {parts.closeButton, parts.captionButton}) {
        int32_t drawn = 0;
        for (int32_t y = button.top; y < button.bottom; ++y)
            for (int32_t x = button.left; x < button.right; ++x)
                if (SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, x, y))) !=
                    "DialogBack")
                    ++drawn;
        EXPECT_GT(drawn, 4) << button.left;
    }
}

}  // namespace
