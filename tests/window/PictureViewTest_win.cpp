// The picture view: placement at natural size and when fitted, the checkerboard behind transparent
// pixels, zoom by Ctrl and the wheel keeping the cursor's point, scrolling and panning, the
// magnifier, all probed on the rendered client under the distinct palette; and the gallery.
#include "window/PictureView_win.h"

#include "painter/Picture.h"
#include "painter/TestPictures.h"
#include "skin/ColorSet.h"
#include "skin/SkinProbes_win.h"
#include "uitest/UiTest.h"
#include "window/ScrollBar_win.h"

#include <cstring>
#include <vector>
#include <set>
#include <string>

namespace
{

using Skin::cColorSet;
using SkinTest::EntryName;
using SkinTest::EntryOf;
using SkinTest::Rgb;
using Window::cPictureView;

// A picture whose opaque pixel (x, y) names its place: red x % 256, green y % 256, blue the high
// bits of both.
uint32_t Coded(int32_t x, int32_t y)
{
    return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t((x >> 8) << 4 | (y >> 8));
}

Painter::cPicture CodedPicture(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    EXPECT_TRUE(picture.Create32(width, height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = Coded(x, y);
            std::memcpy(picture.GetPixel(x, y), &value, 4);
        }
    return picture;
}

// A test card: colour bars over the top half, the same bars fading from opaque to transparent
// across the bottom half, and a transparent hole in the middle.
Painter::cPicture TestCard(int32_t width, int32_t height)
{
    static const uint32_t bars[] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFF00FF00,
                                    0xFFFF00FF, 0xFFFF0000, 0xFF0000FF, 0xFF000000};
    Painter::cPicture card;
    EXPECT_TRUE(card.Create32(width, height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint32_t value = bars[x * 8 / width];
            if (y >= height / 2)
                value = (value & 0xFFFFFFu) | uint32_t(255 - x * 255 / (width - 1)) << 24;
            const int32_t dx = x - width / 2, dy = y - height / 2;
            if (dx * dx + dy * dy < (height / 5) * (height / 5))
                value = 0;
            std::memcpy(card.GetPixel(x, y), &value, 4);
        }
    return card;
}

class PictureViewTest : public UiTest::cUiTest
{
protected:
    void MakeView(cPictureView& view, int32_t width, int32_t height)
    {
        ASSERT_TRUE(view.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, &host, nullptr, nullptr));
    }

    // The rendered client's pixel, opaque.
    static uint32_t At(const Painter::cPicture& client, int32_t x, int32_t y) { return Rgb(client, x, y); }

    static void SendWheel(cPictureView& view, uint32_t keys, int32_t delta)
    {
        POINT screen{10, 10};
        ::ClientToScreen(view.GetHandle(), &screen);
        ::SendMessageW(view.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                       MAKELPARAM(screen.x, screen.y));
    }
    static void SendMouse(cPictureView& view, UINT message, int32_t x, int32_t y)
    {
        ::SendMessageW(view.GetHandle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
    // Fires the smooth-scroll timer until the displayed positions reach the bars.
    static bool CatchUp(cPictureView& view)
    {
        for (int32_t i = 0; i < 64; ++i) {
            if (view.GetDisplayedX() == view.GetScrollPos(0) && view.GetDisplayedY() == view.GetScrollPos(1))
                return true;
            ::SendMessageW(view.GetHandle(), WM_TIMER, cPictureView::kSmoothScrollTimer, 0);
        }
        return false;
    }
};

TEST_F(PictureViewTest, CheckerboardAloneWithoutOpaquePixels)
{
    auto palette = UiTest::UseDistinctPalette();
    const uint32_t checker1 = palette.Colors()[cColorSet::Checker1] | 0xFF000000u;
    const uint32_t checker2 = palette.Colors()[cColorSet::Checker2] | 0xFF000000u;
    cPictureView view;
    MakeView(view, 200, 100);
    Painter::cPicture transparent;
    ASSERT_TRUE(transparent.Create32(200, 100));
    transparent.Fill(0x00FF0000u);
    // Without a picture, and with a fully transparent one that fills the client at 100 percent.
    for (const Painter::cPicture* picture :
         {static_cast<const Painter::cPicture*>(nullptr), static_cast<const Painter::cPicture*>(&transparent)}) {
        SCOPED_TRACE(picture != nullptr ? "transparent picture" : "no picture");
        view.SetPicture(picture);
        const Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
        ASSERT_EQ(200, client.GetWidth());
        std::set<uint32_t> colours;
        for (int32_t y = 0; y < client.GetHeight(); ++y)
            for (int32_t x = 0; x < client.GetWidth(); ++x)
                colours.insert(At(client, x, y));
        EXPECT_EQ((std::set<uint32_t>{checker1, checker2}), colours);
        EXPECT_EQ(checker1, At(client, 0, 0));
        EXPECT_EQ(checker2, At(client, 4, 0));
        EXPECT_EQ(checker2, At(client, 199, 99));  // cell (49, 24)
        if (picture != nullptr)
            PainterTest::DumpPng("pictureview-transparent", client);
    }
}

TEST_F(PictureViewTest, SmallPictureCentredAtNaturalSizeAndLargeOneFitted)
{
    auto palette = UiTest::UseDistinctPalette();
    const Painter::cPicture picture = CodedPicture(200, 100);
    struct Case
    {
        int32_t side;
        int32_t percent;
        cRect shown;
        cPoint last;  // the picture pixel sampled at the bottom-right pixel shown
    } cases[] = {
        {400, 100, {100, 150, 300, 250}, {199, 99}},
        {100, 50, {0, 25, 100, 75}, {198, 98}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " x " << c.side << " client");
        cPictureView view;
        MakeView(view, c.side, c.side);
        view.SetPicture(&picture);
        EXPECT_EQ(c.percent, view.GetEffectivePercent());
        int32_t minimum = 0, maximum = 0;
        view.GetScrollRange(0, &minimum, &maximum);
        EXPECT_EQ(minimum, maximum);
        const Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
        ASSERT_EQ(c.side, client.GetWidth());
        const cRect& s = c.shown;
        // The picture's corners at their places, the window background around it.
        EXPECT_EQ(Coded(0, 0), At(client, s.left, s.top));
        EXPECT_EQ(Coded(c.last.x, c.last.y), At(client, s.right - 1, s.bottom - 1));
        const cPoint outside[] = {
            {s.left - 1, s.top}, {s.left, s.top - 1}, {s.right, s.bottom - 1}, {s.right - 1, s.bottom}};
        for (const cPoint& p : outside) {
            if (p.x < 0 || p.y < 0 || p.x >= c.side || p.y >= c.side)
                continue;
            EXPECT_EQ("WindowBack", EntryName(EntryOf(palette.Colors(), At(client, p.x, p.y), 0))) << p.x << ',' << p.y;
        }
        view.Destroy();
    }
}

TEST_F(PictureViewTest, CtrlWheelZoomsAroundTheCursorPoint)
{
    const Painter::cPicture picture = CodedPicture(800, 800);
    cPictureView view;
    MakeView(view, 400, 400);
    view.zoom.mode = 3;
    view.SetPicture(&picture);
    view.ScrollTo(100, 100, false);
    ASSERT_EQ(100, view.GetScrollPos(0));
    ::SendMessageW(view.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));

    SendWheel(view, MK_CONTROL, WHEEL_DELTA);
    EXPECT_EQ(3, view.zoom.mode);
    EXPECT_EQ(110, view.zoom.percent);
    EXPECT_EQ(cRect(0, 0, 880, 880), view.GetDocumentRect());
    // The picture point (150, 160) stays under the cursor: 165 - 50 and 176 - 60.
    EXPECT_EQ(115, view.GetScrollPos(0));
    EXPECT_EQ(116, view.GetScrollPos(1));
    Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
    EXPECT_EQ(Coded(150, 160), At(client, 50, 60));

    SendWheel(view, MK_CONTROL, WHEEL_DELTA);
    EXPECT_EQ(121, view.zoom.percent);
    SendWheel(view, MK_CONTROL | MK_SHIFT, -WHEEL_DELTA);
    EXPECT_EQ(93, view.zoom.percent);
    // Without Ctrl the wheel scrolls and leaves the zoom.
    const int32_t before = view.GetScrollPos(1);
    SendWheel(view, 0, -WHEEL_DELTA);
    EXPECT_EQ(93, view.zoom.percent);
    EXPECT_EQ(before + cPictureView::kLineStep, view.GetScrollPos(1));
}

TEST_F(PictureViewTest, FarZoomRendersTheVisiblePartOnly)
{
    // At 3200 percent a 4000-pixel picture is 128000 pixels wide, beyond 16 bits of position.
    const Painter::cPicture picture = CodedPicture(4000, 20);
    cPictureView view;
    MakeView(view, 300, 200);
    view.zoom.mode = 3;
    view.zoom.percent = 3000;
    view.SetPicture(&picture);
    ::SendMessageW(view.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    SendWheel(view, MK_CONTROL, WHEEL_DELTA);
    ASSERT_EQ(3200, view.zoom.percent);
    EXPECT_EQ(cRect(0, 0, 128000, 640), view.GetDocumentRect());
    view.ScrollTo(3000 * 32, 0, false);
    EXPECT_EQ(96000, view.GetScrollPos(0));
    const Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
    EXPECT_EQ(Coded(3000, 0), At(client, 0, 0));
    EXPECT_EQ(Coded(3001, 0), At(client, 32, 0));
    EXPECT_EQ(Coded(3009, 1), At(client, 9 * 32, 32));
}

TEST_F(PictureViewTest, ScrollNotificationsRepaintTheWholeClient)
{
    const Painter::cPicture picture = CodedPicture(800, 800);
    cPictureView view;
    MakeView(view, 400, 400);
    view.zoom.mode = 3;
    view.SetPicture(&picture);
    ::UpdateWindow(view.GetHandle());
    EXPECT_TRUE(view.GetDirtyRect().IsEmpty());

    ::SendMessageW(view.GetHandle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(80, view.GetScrollPos(1));
    EXPECT_EQ(cRect(0, 0, 400, 400), view.GetDirtyRect());
    ::UpdateWindow(view.GetHandle());
    EXPECT_TRUE(view.GetDirtyRect().IsEmpty());
    EXPECT_FALSE(view.GetLastPainted().IsEmpty());
    EXPECT_EQ(Coded(0, 80), At(UiTest::RenderClient(view.GetHandle()), 0, 0));

    // A smooth code: the picture follows the displayed position as the timer moves it.
    ::SendMessageW(view.GetHandle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_NE(view.GetDisplayedY(), view.GetScrollPos(1));
    ::SendMessageW(view.GetHandle(), WM_TIMER, cPictureView::kSmoothScrollTimer, 0);
    EXPECT_EQ(Coded(0, view.GetDisplayedY()), At(UiTest::RenderClient(view.GetHandle()), 0, 0));
    ASSERT_TRUE(CatchUp(view));
    EXPECT_EQ(Coded(0, view.GetScrollPos(1)), At(UiTest::RenderClient(view.GetHandle()), 0, 0));
}

TEST_F(PictureViewTest, PressOnAScrollablePicturePans)
{
    const Painter::cPicture picture = CodedPicture(800, 800);
    cPictureView view;
    MakeView(view, 400, 400);
    view.zoom.mode = 3;
    view.SetPicture(&picture);
    view.ScrollTo(100, 100, false);

    SendMouse(view, WM_LBUTTONDOWN, 200, 200);
    EXPECT_TRUE(view.IsPanning());
    EXPECT_FALSE(view.GetMagnifier().IsActive());
    EXPECT_EQ(view.GetHandle(), ::GetCapture());
    SendMouse(view, WM_MOUSEMOVE, 150, 120);
    EXPECT_EQ(150, view.GetScrollPos(0));
    EXPECT_EQ(180, view.GetScrollPos(1));
    EXPECT_EQ(Coded(150, 180), At(UiTest::RenderClient(view.GetHandle()), 0, 0));
    SendMouse(view, WM_MOUSEMOVE, 230, 260);
    SendMouse(view, WM_LBUTTONUP, 230, 260);
    EXPECT_FALSE(view.IsPanning());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(70, view.GetScrollPos(0));
    EXPECT_EQ(40, view.GetScrollPos(1));
    ASSERT_TRUE(CatchUp(view));
    EXPECT_EQ(Coded(70, 40), At(UiTest::RenderClient(view.GetHandle()), 0, 0));
}

TEST_F(PictureViewTest, PressOnAFullyVisiblePictureMagnifies)
{
    const Painter::cPicture picture = CodedPicture(200, 100);
    cPictureView view;
    MakeView(view, 300, 300);
    view.SetPicture(&picture);
    // At 100 percent the picture sits at (50, 100).
    EXPECT_EQ(Coded(0, 0), At(UiTest::RenderClient(view.GetHandle()), 50, 100));

    // Twice its size: 400 wide in a 300 client, shifted by 100 * 150 / 300; 200 high, centred.
    SendMouse(view, WM_LBUTTONDOWN, 150, 150);
    ASSERT_TRUE(view.GetMagnifier().IsActive());
    EXPECT_FALSE(view.IsPanning());
    EXPECT_EQ(view.GetHandle(), ::GetCapture());
    Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
    EXPECT_EQ(Coded(25, 0), At(client, 0, 50));
    EXPECT_EQ(Coded(37, 21), At(client, 24, 92));

    // The cursor at the right edge brings the picture's right side into view.
    SendMouse(view, WM_MOUSEMOVE, 300, 150);
    client = UiTest::RenderClient(view.GetHandle());
    EXPECT_EQ(Coded(50, 0), At(client, 0, 50));
    EXPECT_EQ(Coded(199, 99), At(client, 299, 249));

    SendMouse(view, WM_LBUTTONUP, 300, 150);
    EXPECT_FALSE(view.GetMagnifier().IsActive());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(Coded(0, 0), At(UiTest::RenderClient(view.GetHandle()), 50, 100));
}

TEST_F(PictureViewTest, NewPictureAndNewSizeRenderAfresh)
{
    const Painter::cPicture first = CodedPicture(200, 100);
    cPictureView view;
    MakeView(view, 400, 400);
    view.SetPicture(&first);
    ::UpdateWindow(view.GetHandle());
    EXPECT_EQ(Coded(0, 0), At(UiTest::RenderClient(view.GetHandle()), 100, 150));

    // Another picture of the same size lands at the same place.
    Painter::cPicture second = first;
    second.FillRect(second.GetRect(), 0xFF123456u);
    view.SetPicture(&second);
    EXPECT_EQ(0xFF123456u, At(UiTest::RenderClient(view.GetHandle()), 100, 150));

    // A smaller client: the buffer follows it and the picture is centred in it.
    view.MoveWindowXYWH(0, 0, 300, 300, true);
    const Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
    ASSERT_EQ(300, client.GetWidth());
    EXPECT_EQ(0xFF123456u, At(client, 50, 100));
    EXPECT_NE(0xFF123456u, At(client, 49, 100));
}

TEST_F(PictureViewTest, MappingOfTheViewAndOfTheMagnifier)
{
    const Painter::cPicture picture = CodedPicture(200, 100);
    cPictureView view;
    MakeView(view, 300, 300);
    EXPECT_EQ(0, view.GetPictureMapping().destWidth);  // no picture: an empty rectangle
    view.SetPicture(&picture);
    // At 100 percent, centred: picture (x, y) lands at (50 + x, 100 + y).
    const cViewMappingData plain = view.GetPictureMapping();
    EXPECT_EQ(cRect(50, 100, 250, 200), MapRectToView(plain, 0, 0, 200, 100));

    // While the magnifier is active its mapping is the picture's: twice the size, shifted by 100 * 150 / 300.
    SendMouse(view, WM_LBUTTONDOWN, 150, 150);
    ASSERT_TRUE(view.GetMagnifier().IsActive());
    const cViewMappingData magnified = view.GetPictureMapping();
    EXPECT_EQ(cRect(-50, 50, 350, 250), MapRectToView(magnified, 0, 0, 200, 100));
    // The mapping and the drawn pixels agree.
    EXPECT_EQ(Coded(25, 0), At(UiTest::RenderClient(view.GetHandle()), 0, 50));
    SendMouse(view, WM_LBUTTONUP, 150, 150);
    EXPECT_EQ(plain, view.GetPictureMapping());
}

TEST_F(PictureViewTest, BorrowedMappingDrawsAsTheLendersMagnifierWithoutCapture)
{
    const Painter::cPicture picture = CodedPicture(200, 100);
    cPictureView lender, borrower;
    MakeView(lender, 300, 300);
    MakeView(borrower, 300, 300);
    lender.SetPicture(&picture);
    borrower.SetPicture(&picture);
    SendMouse(lender, WM_LBUTTONDOWN, 300, 150);
    ASSERT_TRUE(lender.GetMagnifier().IsActive());

    borrower.SetBorrowedMapping(&lender.GetMagnifier().GetMapping());
    EXPECT_TRUE(borrower.HasBorrowedMapping());
    EXPECT_FALSE(borrower.GetMagnifier().IsActive());
    EXPECT_EQ(lender.GetHandle(), ::GetCapture());
    EXPECT_EQ(lender.GetPictureMapping(), borrower.GetPictureMapping());
    const Painter::cPicture lent = UiTest::RenderClient(lender.GetHandle());
    const Painter::cPicture borrowed = UiTest::RenderClient(borrower.GetHandle());
    EXPECT_EQ(Coded(50, 0), At(borrowed, 0, 50));
    EXPECT_EQ(Coded(199, 99), At(borrowed, 299, 249));
    EXPECT_EQ(PainterTest::PixelsOf(lent), PainterTest::PixelsOf(borrowed));

    // Null ends it: the borrower draws through its own view mapping again.
    borrower.SetBorrowedMapping(nullptr);
    EXPECT_FALSE(borrower.HasBorrowedMapping());
    EXPECT_EQ(Coded(0, 0), At(UiTest::RenderClient(borrower.GetHandle()), 50, 100));
    SendMouse(lender, WM_LBUTTONUP, 300, 150);
}

// Records what DrawOverlay was given and marks the area's top-left pixel.
class cOverlayView : public cPictureView
{
public:
    std::vector<cRect> areas;

protected:
    void DrawOverlay(Painter::cPicture& back, const cRect& area) override
    {
        areas.push_back(area);
        back.FillRect(cRect(area.left, area.top, area.left + 1, area.top + 1), 0xFF123456u);
    }
};

TEST_F(PictureViewTest, OverlaySeesTheDrawnArea)
{
    const Painter::cPicture picture = CodedPicture(200, 100);
    cOverlayView view;
    ASSERT_TRUE(view.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, &host, nullptr, nullptr));
    view.SetPicture(&picture);
    view.areas.clear();
    const Painter::cPicture client = UiTest::RenderClient(view.GetHandle());
    ASSERT_FALSE(view.areas.empty());
    EXPECT_EQ(cRect(0, 0, 300, 300), view.areas.back());
    EXPECT_EQ(0xFF123456u, At(client, 0, 0));
    // A part drawn again hands over that part only, clipped to the client.
    view.areas.clear();
    view.DrawPicture(cRect(100, 120, 400, 180));
    ASSERT_EQ(1u, view.areas.size());
    EXPECT_EQ(cRect(100, 120, 300, 180), view.areas[0]);
    EXPECT_EQ(0xFF123456u, PainterTest::PixelAt(view.GetBackBuffer(), 100, 120));
}

// An overlay view whose zoom update draws the whole buffer at once, as the preview's views do.
class cDrawingZoomView : public cOverlayView
{
public:
    void UpdateZoom(bool keepPoint) override
    {
        cPictureView::UpdateZoom(keepPoint);
        DrawPicture(cRect(0, 0, 300, 300));
    }
};

TEST_F(PictureViewTest, ATakenPictureIsDrawnOnceBeforeItIsShown)
{
    cOverlayView plain;
    cDrawingZoomView drawing;
    for (cOverlayView* view : {&plain, static_cast<cOverlayView*>(&drawing)}) {
        ASSERT_TRUE(view->Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, &host, nullptr, nullptr));
        ::UpdateWindow(view->GetHandle());
        for (const uint32_t colour : {0xFF123456u, 0xFF654321u}) {
            Painter::cPicture picture = CodedPicture(200, 100);
            picture.FillRect(cRect(0, 0, 1, 1), colour);
            view->areas.clear();
            view->TakePicture(picture);
            ::UpdateWindow(view->GetHandle());
            EXPECT_EQ(1u, view->areas.size());
            EXPECT_TRUE(view->GetDirtyRect().IsEmpty());
            EXPECT_EQ(colour, At(view->GetBackBuffer(), 50, 100));
        }
    }
}

// A picture taken with its view picture made elsewhere: the view draws from the view picture while the client, the
// placement and the colours are those it was made for, and the settled view equals the one that drew the picture
// itself; a new size, or a view picture made for another client, draws from the picture again.
TEST_F(PictureViewTest, AViewPictureMadeElsewhereIsDrawnFromWhileItFits)
{
    auto palette = UiTest::UseDistinctPalette();
    const Painter::cPicture card = TestCard(640, 400);
    cPictureView own, given;
    MakeView(own, 300, 240);
    MakeView(given, 300, 240);
    own.SetPicture(&card);
    auto take = [&](const Window::cPictureViewLook& look, uint32_t mark) {
        Painter::cPicture picture;
        EXPECT_TRUE(picture.CopyFrom(card));
        Window::cViewPicture view;
        EXPECT_TRUE(Window::RenderViewPicture(look, picture, view));
        // A pixel of the view picture that drawing the picture never gives.
        if (mark != 0)
            view.pixels.FillRect(cRect(150, 120, 151, 121), mark);
        given.TakePicture(picture, view);
    };
    take(given.GetLook(), 0);
    EXPECT_EQ(PainterTest::PixelsOf(UiTest::RenderClient(own.GetHandle())),
              PainterTest::PixelsOf(UiTest::RenderClient(given.GetHandle())));
    take(given.GetLook(), 0xFF123456u);
    EXPECT_EQ(0xFF123456u, At(UiTest::RenderClient(given.GetHandle()), 150, 120));

    // Another size: the view draws the picture itself.
    own.MoveWindowXYWH(0, 0, 280, 200, true);
    given.MoveWindowXYWH(0, 0, 280, 200, true);
    EXPECT_EQ(PainterTest::PixelsOf(UiTest::RenderClient(own.GetHandle())),
              PainterTest::PixelsOf(UiTest::RenderClient(given.GetHandle())));
    // A view picture of another client's size is not drawn from.
    Window::cPictureViewLook other = given.GetLook();
    other.clientWidth = 300;
    other.clientHeight = 240;
    take(other, 0xFF123456u);
    own.SetPicture(&card);
    EXPECT_EQ(PainterTest::PixelsOf(UiTest::RenderClient(own.GetHandle())),
              PainterTest::PixelsOf(UiTest::RenderClient(given.GetHandle())));
}

TEST_F(PictureViewTest, Gallery)
{
    const Painter::cPicture card = TestCard(320, 200);
    {
        cPictureView view;
        MakeView(view, 240, 240);
        view.SetPicture(&card);
        EXPECT_EQ(75, view.GetEffectivePercent());
        PainterTest::DumpPng("pictureview-fit", UiTest::RenderTree(view.GetHandle()));
        view.Destroy();
    }
    {
        cPictureView view;
        MakeView(view, 360, 240);
        view.zoom.mode = 3;
        view.zoom.percent = 200;
        view.SetPicture(&card);
        view.ScrollTo(140, 100, false);
        PainterTest::DumpPng("pictureview-200", UiTest::RenderTree(view.GetHandle()));
        view.Destroy();
    }
    {
        // The card fits at 100 percent; a press at the right of its centre magnifies it.
        cPictureView view;
        MakeView(view, 360, 240);
        view.SetPicture(&card);
        SendMouse(view, WM_LBUTTONDOWN, 240, 120);
        EXPECT_TRUE(view.GetMagnifier().IsActive());
        PainterTest::DumpPng("pictureview-magnifier", UiTest::RenderClient(view.GetHandle()));
        SendMouse(view, WM_LBUTTONUP, 240, 120);
        view.Destroy();
    }
}

}  // namespace
