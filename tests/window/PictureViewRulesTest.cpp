#include "window/PictureViewRules.h"

#include "painter/Picture.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace
{

using Window::cMagnifierMapping;
using Window::cPictureColors;
using Window::cScrollRange;
using Window::cZoomSettings;

cZoomSettings Zoom(int32_t mode, int32_t percent = 100, bool keepNatural = true)
{
    cZoomSettings zoom;
    zoom.mode = mode;
    zoom.percent = percent;
    zoom.keepNaturalSize = keepNatural;
    return zoom;
}

TEST(PictureZoom, EffectivePercent)
{
    struct Case
    {
        cZoomSettings zoom;
        int32_t clientWidth, clientHeight, pictureWidth, pictureHeight;
        int32_t expected;
    } cases[] = {
        {Zoom(2), 400, 400, 200, 100, 100},  // fits: natural size
        {Zoom(2), 100, 100, 200, 100, 50},   // client relatively taller: by width
        {Zoom(2, 100, false), 400, 400, 200, 100, 200},
        {Zoom(2), 400, 100, 200, 200, 50},  // client relatively wider: by height
        {Zoom(2), 150, 50, 300, 100, 50},   // equal aspects: by width
        {Zoom(0), 300, 10, 200, 900, 100},  // fit width ignores the height
        {Zoom(0, 100, false), 300, 10, 200, 900, 150},
        {Zoom(0), 100, 10, 300, 5, 33},  // truncated
        {Zoom(1), 10, 50, 900, 200, 25},
        {Zoom(3, 250), 10, 10, 20, 20, 250},
        {Zoom(2), 0, 400, 200, 100, 100},  // empty client
        {Zoom(3, 250), 400, 0, 200, 100, 100},
        {Zoom(2), 400, 400, 0, 0, 100},  // no picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected,
                  Window::GetEffectivePercent(c.zoom, c.clientWidth, c.clientHeight, c.pictureWidth, c.pictureHeight))
            << "mode " << c.zoom.mode << " client " << c.clientWidth << 'x' << c.clientHeight << " picture "
            << c.pictureWidth << 'x' << c.pictureHeight;
    }
}

TEST(PictureZoom, ZoomedRect)
{
    struct Case
    {
        cZoomSettings zoom;
        int32_t clientWidth, clientHeight, pictureWidth, pictureHeight;
        cRect source, expected;
    } cases[] = {
        {Zoom(2), 400, 400, 200, 100, {0, 0, 200, 100}, {0, 0, 200, 100}},  // natural size
        {Zoom(2), 100, 100, 200, 100, {0, 0, 200, 100}, {0, 0, 100, 50}},   // width factor smaller
        {Zoom(2), 400, 100, 200, 200, {0, 0, 200, 200}, {0, 0, 100, 100}},  // height factor smaller
        {Zoom(0), 100, 10, 300, 7, {1, 1, 299, 6}, {0, 0, 99, 2}},          // multiplied first
        {Zoom(1), 1000, 50, 7, 300, {3, 30, 7, 300}, {0, 5, 1, 50}},
        {Zoom(3, 3200), 10, 10, 32767, 2, {0, 0, 32767, 2}, {0, 0, 1048544, 64}},
        {Zoom(3, 1), 10, 10, 50, 50, {0, 0, 50, 50}, {0, 0, 1, 1}},         // zero sides widen to 1
        {Zoom(3, 50), 10, 10, 50, 50, {-3, -5, 40, 40}, {-1, -2, 20, 20}},  // truncation toward zero
        {Zoom(0), 0, 0, 50, 50, {0, 0, 50, 50}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Window::GetZoomedRect(c.zoom, c.clientWidth, c.clientHeight, c.pictureWidth,
                                                    c.pictureHeight, c.source))
            << "mode " << c.zoom.mode << " source " << c.source;
    }
}

TEST(PictureZoom, WheelSteps)
{
    struct Case
    {
        int32_t percent;
        bool up, shift;
        int32_t expected;
    } cases[] = {
        {100, true, false, 110},  {110, true, false, 121}, {100, true, true, 130},    {5, true, false, 6},
        {9, true, false, 10},     {10, true, false, 11},   {3000, true, false, 3200}, {3200, true, true, 3200},
        {10, false, false, 9},    {11, false, false, 10},  {1, false, false, 1},      {130, false, true, 100},
        {121, false, false, 110}, {0, true, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Window::StepZoomPercent(c.percent, c.up, c.shift))
            << c.percent << (c.up ? " up" : " down") << (c.shift ? " with shift" : "");
}

TEST(PictureZoom, KeepPointPositions)
{
    struct Case
    {
        int32_t oldPosition;
        cScrollRange oldRange, newRange;
        int32_t keep, expected;
    } cases[] = {
        // Doubling the document: the point under offset 100 (document 300) moves to 600.
        {200, {0, 1000, 400}, {0, 2000, 400}, 100, 500},
        // The client centre of a 400-pixel view stays over the same picture point.
        {0, {0, 1000, 400}, {0, 1100, 400}, 200, 20},
        // Halving, clamped to max - page.
        {600, {0, 1000, 400}, {0, 500, 400}, 200, 100},
        // From an empty old range the position starts at the minimum.
        {0, {0, 0, 400}, {0, 2000, 400}, 200, 0},
        // A new range shorter than the page: the lower bound wins.
        {300, {0, 1000, 400}, {0, 300, 400}, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Window::GetKeepPointPosition(c.oldPosition, c.oldRange, c.newRange, c.keep))
            << "from " << c.oldPosition << " in 0.." << c.oldRange.max << " to 0.." << c.newRange.max;
}

TEST(Magnifier, Mapping)
{
    struct Case
    {
        cRect source;
        int32_t cursorX, cursorY, clientWidth, clientHeight;
        cMagnifierMapping expected;
    } cases[] = {
        // Doubled picture wider and taller than the client: shifted by the cursor's share.
        {{0, 0, 200, 100}, 100, 50, 200, 100, {0, 0, 200, 100, -100, -50, 400, 200}},
        {{0, 0, 200, 100}, 0, 100, 200, 100, {0, 0, 200, 100, 0, -100, 400, 200}},
        {{0, 0, 200, 100}, -50, 500, 200, 100, {0, 0, 200, 100, 0, -100, 400, 200}},  // cursor clamped
        {{0, 0, 200, 100}, 30, 0, 300, 100, {0, 0, 200, 100, -10, 0, 400, 200}},
        // Narrower and lower than the client: centred.
        {{0, 0, 50, 20}, 7, 7, 301, 100, {0, 0, 50, 20, 100, 30, 100, 40}},
        // An empty client: no shift.
        {{0, 0, 200, 100}, 5, 5, 0, 0, {0, 0, 200, 100, 0, 0, 400, 200}},
        // An empty source: every size at least 1.
        {{4, 6, 4, 6}, 0, 0, 11, 11, {4, 6, 1, 1, 4, 4, 2, 2}},
    };
    for (const Case& c : cases) {
        const cMagnifierMapping m =
            Window::GetMagnifierMapping(c.source, c.cursorX, c.cursorY, c.clientWidth, c.clientHeight);
        const cMagnifierMapping& e = c.expected;
        SCOPED_TRACE(testing::Message() << "source " << c.source << " cursor " << c.cursorX << ',' << c.cursorY
                                        << " client " << c.clientWidth << 'x' << c.clientHeight);
        EXPECT_EQ(cRect(e.sourceX, e.sourceY, e.sourceWidth, e.sourceHeight),
                  cRect(m.sourceX, m.sourceY, m.sourceWidth, m.sourceHeight));
        EXPECT_EQ(cRect(e.destX, e.destY, e.destWidth, e.destHeight),
                  cRect(m.destX, m.destY, m.destWidth, m.destHeight));
    }
}

// ---- Rendering the back buffer.

constexpr uint32_t kBack = 0xff102030;
constexpr uint32_t kChecker1 = 0xffe0e0e0;
constexpr uint32_t kChecker2 = 0xff404040;
constexpr uint32_t kStale = 0xff00ff00;

cPictureColors Colors()
{
    cPictureColors colors;
    colors.windowBack = kBack;
    colors.checker1 = kChecker1;
    colors.checker2 = kChecker2;
    colors.cellWidth = 4;
    colors.cellHeight = 4;
    return colors;
}

uint32_t PixelAt(const Painter::cPicture& picture, int32_t x, int32_t y)
{
    uint32_t value;
    std::memcpy(&value, picture.GetPixel(x, y), 4);
    return value;
}

Painter::cPicture Solid(int32_t width, int32_t height, uint32_t colour)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    picture.Fill(colour);
    return picture;
}

TEST(PictureRender, NoSourceIsCheckerboardInsideTheRectOnly)
{
    Painter::cPicture back = Solid(20, 20, kStale);
    Window::RenderPictureArea(back, nullptr, cRect(2, 2, 30, 10), cRect(), cRect(), Colors());
    EXPECT_EQ(kChecker1, PixelAt(back, 2, 2));
    EXPECT_EQ(kChecker2, PixelAt(back, 4, 2));
    EXPECT_EQ(kChecker2, PixelAt(back, 19, 5));
    EXPECT_EQ(kStale, PixelAt(back, 1, 2));
    EXPECT_EQ(kStale, PixelAt(back, 5, 10));
    EXPECT_EQ(back.GetRect(), back.GetClip());
}

TEST(PictureRender, MarginIsWindowBackAndTransparencyShowsChecker)
{
    // A 4x2 picture: left half opaque red, right half fully transparent, shown at 2x in the middle.
    Painter::cPicture source = Solid(4, 2, 0xffff0000);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 2; x < 4; ++x)
            std::memset(source.GetPixel(x, y), 0, 4);
    Painter::cPicture back = Solid(20, 12, kStale);
    Window::RenderPictureArea(back, &source, back.GetRect(), cRect(6, 4, 14, 8), source.GetRect(), Colors());
    EXPECT_EQ(kBack, PixelAt(back, 0, 0));  // margins: no stale pixels
    EXPECT_EQ(kBack, PixelAt(back, 19, 11));
    EXPECT_EQ(kBack, PixelAt(back, 5, 5));
    EXPECT_EQ(0xffff0000, PixelAt(back, 6, 4));
    // The transparent half covers x 10..13: cells (2, 1) and (3, 1) of the buffer's checkerboard.
    EXPECT_EQ(kChecker2, PixelAt(back, 10, 4));
    EXPECT_EQ(kChecker1, PixelAt(back, 13, 7));
    for (int32_t y = 4; y < 8; ++y)
        for (int32_t x = 10; x < 14; ++x) {
            const uint32_t p = PixelAt(back, x, y);
            EXPECT_TRUE(p == kChecker1 || p == kChecker2) << x << ',' << y << ' ' << std::hex << p;
        }
}

TEST(PictureRender, HugeDestinationResamplesOnlyTheVisiblePart)
{
    // A picture at 3200 percent: a destination a million pixels wide, scrolled far to the right.
    Painter::cPicture source(Solid(32767, 2, 0xff0000ff));
    for (int32_t x = 20002; x < 32767; ++x)
        std::memcpy(source.GetPixel(x, 0), "\x00\xff\x00\xff", 4);  // green from column 20002 on
    Painter::cPicture back = Solid(128, 32, kStale);
    const int32_t left = -20000 * 32;  // source column 20000 starts at client x 0, 20002 at x 64
    Window::RenderPictureArea(back, &source, cRect(0, 0, 128, 16), cRect(left, 0, left + 32767 * 32, 64),
                              source.GetRect(), Colors());
    EXPECT_EQ(0xff0000ffu, PixelAt(back, 0, 0)) << std::hex << PixelAt(back, 0, 0);
    EXPECT_EQ(0xff0000ffu, PixelAt(back, 31, 0)) << std::hex << PixelAt(back, 31, 0);
    EXPECT_EQ(0xff00ff00u, PixelAt(back, 64, 0)) << std::hex << PixelAt(back, 64, 0);
    EXPECT_EQ(0xff00ff00u, PixelAt(back, 127, 15)) << std::hex << PixelAt(back, 127, 15);
    EXPECT_EQ(kStale, PixelAt(back, 0, 16));  // outside the rectangle nothing changed
}

// A picture with transparent pixels whose opaque pixels all differ.
Painter::cPicture Patterned(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t alpha = (x / 7 + y / 5) % 3 == 0 ? 0u : 255u;
            const uint32_t value = alpha << 24 | uint32_t(x * 37 + y) % 256 << 16 | uint32_t(y * 11) % 256 << 8 | 0x40;
            std::memcpy(picture.GetPixel(x, y), &value, 4);
        }
    return picture;
}

// What a view draws of a whole picture, made away from the view: where it fits the client, exactly the view's own
// rendering over the whole client, any part of which equals the part rendered alone (the view copies parts of it);
// otherwise nothing.
TEST(PictureRender, AViewPictureIsTheViewsRenderingOfTheWholePictureWhereItFits)
{
    struct Case
    {
        const char* name;
        cZoomSettings zoom;
        int32_t clientWidth, clientHeight, pictureWidth, pictureHeight;
        bool fits;
        cRect destination;
    } cases[] = {
        {"shrunk to fit", Zoom(2), 120, 90, 600, 300, true, cRect(0, 15, 120, 75)},
        {"natural size, centred", Zoom(2), 120, 90, 50, 40, true, cRect(35, 25, 85, 65)},
        {"fixed percent that fits", Zoom(3, 50), 120, 90, 200, 100, true, cRect(10, 20, 110, 70)},
        {"fit width of a tall picture", Zoom(0), 120, 90, 100, 300, false, cRect()},
        {"fixed percent larger than the client", Zoom(3, 200), 120, 90, 100, 40, false, cRect()},
        {"empty client", Zoom(2), 0, 90, 100, 40, false, cRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window::cPictureViewLook look;
        look.clientWidth = c.clientWidth;
        look.clientHeight = c.clientHeight;
        look.zoom = c.zoom;
        look.colors = Colors();
        const Painter::cPicture picture = Patterned(c.pictureWidth, c.pictureHeight);
        Window::cViewPicture view;
        ASSERT_EQ(c.fits, Window::RenderViewPicture(look, picture, view));
        if (!c.fits) {
            EXPECT_TRUE(view.IsEmpty());
            continue;
        }
        EXPECT_EQ(c.destination, view.destination);
        EXPECT_EQ(picture.GetRect(), view.source);
        Painter::cPicture whole = Solid(c.clientWidth, c.clientHeight, kStale);
        Window::RenderPictureArea(whole, &picture, whole.GetRect(), c.destination, picture.GetRect(), Colors());
        ASSERT_EQ(c.clientWidth, view.pixels.GetWidth());
        ASSERT_EQ(c.clientHeight, view.pixels.GetHeight());
        for (int32_t y = 0; y < c.clientHeight; ++y)
            ASSERT_EQ(0, std::memcmp(whole.GetPixel(0, y), view.pixels.GetPixel(0, y), size_t(c.clientWidth) * 4))
                << "row " << y;
        // A part rendered alone holds the same pixels as that part of the whole.
        const cRect part(7, 11, 93, 64);
        Painter::cPicture alone = Solid(c.clientWidth, c.clientHeight, kStale);
        Window::RenderPictureArea(alone, &picture, part, c.destination, picture.GetRect(), Colors());
        for (int32_t y = part.top; y < part.bottom; ++y)
            ASSERT_EQ(0, std::memcmp(alone.GetPixel(part.left, y), view.pixels.GetPixel(part.left, y),
                                     size_t(part.GetWidth()) * 4))
                << "row " << y;
    }
}

}  // namespace
