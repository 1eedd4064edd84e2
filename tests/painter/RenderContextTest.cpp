#include "painter/RenderContext.h"

#include "painter/Channel.h"
#include "painter/ContourSet.h"
#include "painter/Pen.h"
#include "painter/Picture.h"
#include "painter/PolygonList.h"
#include "painter/SolidFill.h"
#include "tests/painter/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using Painter::cChannel;
using Painter::cPicture;
using Painter::cRenderContext;
using Painter::cViewMapping;
using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using PainterTest::TextOf;

namespace
{

const std::map<char, uint32_t> kLegend = {{'.', 0x00000000}, {'#', 0xFF102030}};

}  // namespace

TEST(RenderContext, ConstructionMappingAndSwapView)
{
    cPicture picture = MakeFilled(100, 50, 0);
    picture.SetClip(cRect(5, 5, 90, 40));
    cRenderContext rc(&picture);
    EXPECT_EQ(rc.target, &picture);
    EXPECT_EQ(rc.view, (cViewMapping{0, 0, 100, 50, 0, 0, 100, 50}));
    EXPECT_EQ(rc.clip, cRect(5, 5, 90, 40));
    EXPECT_TRUE(rc.maskEnabled);
    EXPECT_FALSE(rc.antiAlias);
    EXPECT_EQ(MapRectToView(rc.view, 10, 20, 10, 20), cRect(10, 20, 10, 20));

    cViewMapping previous;
    const cViewMapping zoom{0, 0, 100, 50, 0, 0, 200, 100};
    EXPECT_EQ(&rc.SwapView(previous, zoom), &previous);
    EXPECT_EQ(previous, (cViewMapping{0, 0, 100, 50, 0, 0, 100, 50}));
    EXPECT_EQ(MapRectToView(rc.view, 10, 20, 10, 20), cRect(20, 40, 20, 40));

    // A rectangle {1, 1, 3, 3} lands on {2, 2, 6, 6}; the context's clip bounds the filled form.
    picture.SetClip(picture.GetRect());
    rc.clip = picture.GetRect();
    rc.DrawRect(0xFF102030, true, 1, 1, 3, 3);
    EXPECT_EQ(picture.GetContentBounds(0, picture.GetRect()), cRect(2, 2, 6, 6));

    const cRenderContext empty;
    EXPECT_EQ(empty.target, nullptr);
    EXPECT_EQ(empty.view, (cViewMapping{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_TRUE(empty.clip.IsNull());
}

TEST(RenderContext, DrawRectOutlineHeights)
{
    cPicture three = MakeFilled(5, 5, 0);
    cRenderContext(&three).DrawRect(0xFF102030, false, 1, 1, 4, 4);
    EXPECT_EQ(TextOf(three, kLegend), (std::vector<std::string>{".....", ".###.", ".....", ".###.", "....."}));

    cPicture four = MakeFilled(5, 6, 0);
    cRenderContext(&four).DrawRect(0xFF102030, false, 1, 1, 4, 5);
    EXPECT_EQ(TextOf(four, kLegend),
              (std::vector<std::string>{".....", ".###.", ".#.#.", ".#.#.", ".###.", "....."}));

    // Width 1: the single column once; the outline stores, the filled form blends.
    cPicture thin = MakeFilled(3, 6, 0);
    cRenderContext(&thin).DrawRect(0x80FFFFFF, false, 1, 0, 2, 6);
    EXPECT_EQ(PixelAt(thin, 1, 2), 0x80FFFFFFu);
    cPicture filled = MakeFilled(3, 3, 0xFF000000);
    cRenderContext(&filled).DrawRect(0x80FFFFFF, true, 0, 0, 3, 3);
    EXPECT_EQ(PixelAt(filled, 1, 1), 0xFF808080u);
}

TEST(RenderContext, FillRectMaskedAndUnmasked)
{
    cPicture plain = MakeFilled(4, 4, 0x40112233);
    cRenderContext rc(&plain);
    rc.clip = cRect(1, 1, 3, 4);
    rc.FillRect(cRect(0, 0, 4, 4), 0x80FF0000);
    EXPECT_EQ(PixelAt(plain, 1, 1), 0x80FF0000u);  // stored, alpha included
    EXPECT_EQ(PixelAt(plain, 0, 1), 0x40112233u);
    EXPECT_EQ(PixelAt(plain, 2, 3), 0x80FF0000u);

    cPicture masked = MakeFilled(4, 4, 0xFF000000);
    cChannel mask(2, 2);
    mask.GetRow(0)[0] = 128, mask.GetRow(0)[1] = 0, mask.GetRow(1)[0] = 255, mask.GetRow(1)[1] = 255;
    cRenderContext mc(&masked);
    mc.SetMask(&mask, 1, 1);
    mc.FillRect(cRect(0, 0, 4, 4), 0xFFFFFFFF);
    EXPECT_EQ(PixelAt(masked, 1, 1), 0xFF808080u);  // alpha 128 blended
    EXPECT_EQ(PixelAt(masked, 2, 1), 0xFF000000u);  // mask byte 0
    EXPECT_EQ(PixelAt(masked, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(masked, 0, 0), 0xFF000000u);  // outside the mask
    EXPECT_EQ(PixelAt(masked, 3, 3), 0xFF000000u);

    cPicture none = MakeFilled(4, 4, 0xFF000000);
    cChannel empty;
    cRenderContext nc(&none);
    nc.SetMask(&empty, 0, 0);
    nc.maskEnabled = true;
    nc.FillRect(cRect(0, 0, 4, 4), 0xFFFFFFFF);
    EXPECT_TRUE(SamePixels(MakeFilled(4, 4, 0xFF000000), none));
}

TEST(RenderContext, FillAndPen)
{
    cPicture picture = MakeFilled(30, 30, 0);
    cRenderContext rc(&picture);
    rc.FillRectWith(2, 2, 10, 10, nullptr, nullptr);
    EXPECT_TRUE(SamePixels(MakeFilled(30, 30, 0), picture));

    Painter::cSolidFill fill;
    fill.colour = 0xFF0000FF;
    const Painter::cPen pen(0xFFFF0000, 4.0f, 0.0f);
    rc.FillRectWith(2, 2, 10, 10, &fill, nullptr);
    EXPECT_EQ(picture.GetContentBounds(0, picture.GetRect()), cRect(2, 2, 10, 10));

    // The fill box {10, 10, 21, 21} misses the clip; the pen around it is drawn where it
    // meets the clip.
    cPicture clipped = MakeFilled(30, 30, 0);
    cRenderContext cc(&clipped);
    cc.clip = cRect(0, 0, 10, 30);
    cc.FillRectWith(10, 10, 20, 20, &fill, &pen);
    EXPECT_EQ(PixelAt(clipped, 9, 15) & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_NE(PixelAt(clipped, 9, 15) >> 24, 0u);
    const cRect drawn = clipped.GetContentBounds(0, clipped.GetRect());
    EXPECT_EQ(drawn.right, 10);
    EXPECT_GE(drawn.left, 7);
}

TEST(RenderContext, FillEllipseColorFollowsTheView)
{
    cPicture picture = MakeFilled(40, 40, 0);
    cRenderContext rc(&picture);
    cViewMapping previous;
    rc.SwapView(previous, cViewMapping{0, 0, 20, 20, 0, 0, 40, 40});
    rc.FillEllipseColor(0xFF102030, 5, 5, 15, 15);
    EXPECT_EQ(picture.GetContentBounds(0, picture.GetRect()), cRect(10, 10, 30, 30));
}

TEST(RenderContext, StretchPicture)
{
    const cPicture source = PainterTest::MakePicture(3, 2, {0x80FF0000, 0xFF00FF00, 0x400000FF, 0xFF123456,
                                                            0x00000000, 0xC0ABCDEF});
    const cPicture base = PainterTest::MakePicture(3, 2, {0xFF000000, 0x80FFFFFF, 0x00000000, 0x40102030,
                                                          0xFFFFFFFF, 0xFF808080});
    cPicture stretched = base, composited = base;
    cRenderContext(&stretched).StretchPicture(&source, cRect(0, 0, 3, 2), source.GetRect());
    composited.Composite(0, 0, source, source.GetRect());
    EXPECT_TRUE(SamePixels(composited, stretched));

    // Twice as wide: the half-way pixels mix their neighbours; the last column repeats itself.
    const cPicture row = PainterTest::MakePicture(2, 1, {0xFF000000, 0xFFC8C8C8});
    cPicture wide = MakeFilled(4, 1, 0);
    cRenderContext(&wide).StretchPicture(&row, cRect(0, 0, 4, 1), row.GetRect());
    EXPECT_EQ(PainterTest::PixelsOf(wide), (std::vector<uint32_t>{0xFF000000, 0xFF646464, 0xFFC8C8C8, 0xFFC8C8C8}));

    // Clipped on the left: the DDA starts at the clipped column.
    cPicture clipped = MakeFilled(4, 1, 0);
    cRenderContext cc(&clipped);
    cc.clip = cRect(1, 0, 4, 1);
    cc.StretchPicture(&row, cRect(0, 0, 4, 1), row.GetRect());
    EXPECT_EQ(PainterTest::PixelsOf(clipped), (std::vector<uint32_t>{0, 0xFF646464, 0xFFC8C8C8, 0xFFC8C8C8}));
}

TEST(RenderContext, MaskPixelFunctions)
{
    uint8_t pixel[4] = {1, 2, 3, 4};
    Painter::MaskToGray(pixel, 0x00801234, nullptr);
    EXPECT_EQ(pixel[0], 0x80);
    EXPECT_EQ(pixel[1], 0x80);
    EXPECT_EQ(pixel[2], 0x80);
    EXPECT_EQ(pixel[3], 255);

    // a = (255 - 64) * 128 / 255 = 95 over opaque black.
    uint32_t colour = 0x80FF0000;
    uint8_t black[4] = {0, 0, 0, 255};
    Painter::MaskOverlay(black, 0x00400000, &colour);
    EXPECT_EQ(black[2], 95);
    EXPECT_EQ(black[3], 255);
    uint8_t kept[4] = {9, 9, 9, 255};
    Painter::MaskOverlay(kept, 0x00FF0000, &colour);  // fully let through: untouched
    EXPECT_EQ(kept[2], 9);
}

// Document coordinates can be anything: huge and non-finite points draw what they can and
// never overflow.
TEST(RenderContext, HostileCoordinates)
{
    cPicture picture = MakeFilled(32, 32, 0);
    cRenderContext rc(&picture);
    const int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    cViewMapping previous;
    rc.SwapView(previous, cViewMapping{0, 0, 1, 1, 0, 0, 3, 3});
    rc.DrawLine(0xFFFFFFFF, big, small, 70000, -70000);
    rc.DrawLine(0xFFFFFFFF, 0, 0, 1 << 20, 5);
    rc.DrawRect(0xFFFFFFFF, false, small, small, big, big);
    rc.DrawRect(0xFFFFFFFF, true, small, small, big, big);
    rc.SwapView(previous, previous);

    Painter::cSolidFill fill;
    fill.colour = 0xFF00FF00;
    const Painter::cPen pen(0xFFFF0000, 2.0f, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Outline::cPolygonList list;
    list.AddNew().points = {cPointF(-1e10f, 5), cPointF(1e12f, 7), cPointF(70000.0f, 1e9f)};
    list.AddNew().points = {cPointF(nan, 1), cPointF(4, 4), cPointF(8, 2)};
    list.AddNew().points = {cPointF(inf, -inf), cPointF(4, 4)};
    list.AddNew().points = {cPointF(2, 2), cPointF(10, 2), cPointF(10, 10)};
    rc.FillPolygons(list, &fill, &pen);
    rc.FillEllipse(&fill, &pen, small, small, big, big);
    rc.FillRoundRect(small, 0, big, 20, 5.0f, &fill, &pen);
    SUCCEED();
}

// Outside check: shapes with fill and pen under a 2x view, a masked fill through a radial
// mask, and a stretched icon.
TEST(RenderContext, Demo)
{
    cPicture card = MakeFilled(320, 200, 0xFFF0F0F0);
    cRenderContext rc(&card);
    cViewMapping previous;
    rc.SwapView(previous, cViewMapping{0, 0, 160, 100, 0, 0, 320, 200});
    Painter::cSolidFill fill;
    fill.colour = 0xFF3070C0;
    const Painter::cPen pen(0xFF202020, 3.0f, 0.0f);
    rc.FillRectWith(5, 5, 35, 35, &fill, &pen);
    fill.colour = 0xC0E04030;
    rc.FillEllipse(&fill, &pen, 40, 5, 75, 35);
    fill.colour = 0xFF40A040;
    rc.FillRoundRect(80, 5, 115, 35, 8.0f, &fill, &pen);
    rc.DrawRect(0xFF000000, false, 120, 5, 150, 35);
    rc.DrawLine(0xFF800080, 5, 45, 150, 48);
    rc.SwapView(previous, previous);

    cChannel radial(80, 80);
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            const double d = std::sqrt(double((x - 40) * (x - 40) + (y - 40) * (y - 40)));
            radial.GetRow(y)[x] = uint8_t(d >= 40 ? 0 : 255 - int(d * 255 / 40));
        }
    rc.SetMask(&radial, 10, 110);
    rc.FillRect(cRect(0, 100, 120, 200), 0xFFE08000);
    rc.SetMask(nullptr, 0, 0);

    cPicture icon = MakeFilled(8, 8, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            icon.GetPixel(x, y)[(x + y) % 3] = 255, icon.GetPixel(x, y)[3] = uint8_t(((x ^ y) & 1) ? 255 : 160);
    rc.StretchPicture(&icon, cRect(140, 110, 220, 190), icon.GetRect());
    EXPECT_NE(PixelAt(card, 50, 150), 0xFFF0F0F0u);
    PainterTest::dump("render-demo", card);
}
