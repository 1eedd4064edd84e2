#include "painter/RenderContext.h"

#include "painter/Channel.h"
#include "painter/ContourSet.h"
#include "painter/Pen.h"
#include "painter/Picture.h"
#include "painter/PolygonList.h"
#include "painter/SolidFill.h"
#include "tests/painter/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace RenderContextTest {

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

// Document coordinates can be anything: huge and non-finite points draw the part that falls on
// the picture and never overflow.
TEST(RenderContext, HostileCoordinates)
{
    const int32_t big = std::numeric_limits<int32_t>::max(), small = std::numeric_limits<int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::map<char, uint32_t> legend = {{'.', 0}, {'#', 0xFFFFFFFF}, {'g', 0xFF00FF00}, {'r', 0xFFFF0000}};
    Painter::cSolidFill fill;
    fill.colour = 0xFF00FF00;
    const Painter::cPen pen(0xFFFF0000, 2.0f, 0.0f);
    const cViewMapping zoom{0, 0, 1, 1, 0, 0, 3, 3};

    auto draw = [&](auto operation) {
        cPicture picture = MakeFilled(16, 16, 0);
        cRenderContext rc(&picture);
        operation(rc);
        return TextOf(picture, legend);
    };
    auto zoomed = [&](cRenderContext& rc) {
        cViewMapping previous;
        rc.SwapView(previous, zoom);
    };

    using Rows = std::vector<std::string>;
    const Rows empty(16, std::string(16, '.'));

    EXPECT_EQ(draw([&](cRenderContext& rc) {
                  zoomed(rc);
                  rc.DrawLine(0xFFFFFFFF, big, small, 70000, -70000);
              }),
              empty) << "a line wholly above the picture";
    EXPECT_EQ(draw([&](cRenderContext& rc) {
                  zoomed(rc);
                  rc.DrawRect(0xFFFFFFFF, false, small, small, big, big);
              }),
              empty) << "an outline whose sides all lie outside";
    EXPECT_EQ(draw([&](cRenderContext& rc) {
                  zoomed(rc);
                  rc.DrawRect(0xFFFFFFFF, true, small, small, big, big);
              }),
              Rows(16, std::string(16, '#'))) << "a filled rectangle over everything";
    EXPECT_EQ(draw([&](cRenderContext& rc) { rc.FillEllipse(&fill, nullptr, small, small, big, big); }),
              Rows(16, std::string(16, 'g'))) << "an ellipse around everything";

    // A line from the corner that leaves far to the right, sloping by 15 rows over 3 million
    // columns: one pixel in every column, in the top rows, from the corner on.
    const Rows across = draw([&](cRenderContext& rc) {
        zoomed(rc);
        rc.DrawLine(0xFFFFFFFF, 0, 0, 1 << 20, 5);
    });
    EXPECT_EQ(across[0][0], '#');
    for (int32_t x = 0; x < 16; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ((across[0][x] == '#') + (across[1][x] == '#'), 1);
        for (int32_t y = 2; y < 16; ++y)
            EXPECT_EQ(across[y][x], '.');
    }

    // A band spanning the whole int32 range across, rows 0 to 10: filled inside, the pen along
    // the top and bottom edges, the far-away sides nowhere.
    const Rows band = draw([&](cRenderContext& rc) { rc.FillRoundRect(small, 0, big, 10, 5.0f, &fill, &pen); });
    for (int32_t y = 0; y < 16; ++y) {
        SCOPED_TRACE(y);
        const char expected = y == 0 || y == 9 || y == 10 ? 'r' : y < 10 ? 'g' : '.';
        EXPECT_EQ(band[y], std::string(16, expected));
    }

    // Polygons holding a non-finite point are left out; the others are drawn, whatever their
    // size. The huge triangle covers the lower rows; the small one its corner near the top.
    const Rows polygons = draw([&](cRenderContext& rc) {
        Outline::cPolygonList list;
        list.AddNew().points = {cPointF(-1e10f, 5), cPointF(1e12f, 7), cPointF(70000.0f, 1e9f)};
        list.AddNew().points = {cPointF(nan, 1), cPointF(4, 4), cPointF(8, 2)};
        list.AddNew().points = {cPointF(inf, -inf), cPointF(4, 4)};
        list.AddNew().points = {cPointF(2, 2), cPointF(10, 2), cPointF(10, 10)};
        rc.FillPolygons(list, &fill, nullptr);
    });
    EXPECT_EQ(polygons[0], std::string(16, '.'));
    EXPECT_EQ(polygons[3], "...?gggggg......") << "the small triangle alone, its diagonal half covered";
    EXPECT_EQ(polygons[15], std::string(16, 'g')) << "the huge triangle alone";
}

// A card for reviewers (written when KW_DUMP_DIR is set): shapes with fill and pen under a 2x
// view, a masked fill through a radial mask, and a stretched icon. The checks name what each
// part must show where it lands.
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
    PainterTest::dump("render-demo", card);

    const uint32_t background = 0xFFF0F0F0;
    // Shapes at twice their coordinates: the square's inside and its pen on the left edge
    // (x = 10), the round rectangle's inside, the outline's top row with the background inside
    // it, and the line's first pixel.
    EXPECT_EQ(PixelAt(card, 40, 40), 0xFF3070C0u);
    EXPECT_EQ(PixelAt(card, 10, 40), 0xFF202020u);
    EXPECT_EQ(PixelAt(card, 195, 40), 0xFF40A040u);
    EXPECT_EQ(PixelAt(card, 270, 10), 0xFF000000u);
    EXPECT_EQ(PixelAt(card, 270, 40), background);
    EXPECT_EQ(PixelAt(card, 10, 90), 0xFF800080u);
    EXPECT_EQ(PixelAt(card, 70, 90), background) << "nothing drawn between the shapes and the line";
    // The translucent ellipse lies between the background and its own colour.
    const uint32_t ellipse = PixelAt(card, 115, 40);
    EXPECT_EQ(ellipse >> 24, 0xFFu);
    const uint32_t fillColour = 0xFFE04030;
    for (int32_t shift : {0, 8, 16}) {
        const uint32_t v = ellipse >> shift & 0xFF, f = fillColour >> shift & 0xFF, g = background >> shift & 0xFF;
        EXPECT_GT(v, std::min(f, g));
        EXPECT_LT(v, std::max(f, g));
    }
    // The masked fill is whole at the mask's centre and absent where the mask is 0 or absent.
    EXPECT_EQ(PixelAt(card, 50, 150), 0xFFE08000u);
    EXPECT_EQ(PixelAt(card, 11, 111), background);
    EXPECT_EQ(PixelAt(card, 5, 105), background);
    // The icon fills its ten-times rectangle and nothing beside it.
    EXPECT_NE(PixelAt(card, 180, 150), background);
    EXPECT_EQ(PixelAt(card, 225, 150), background);
}

}  // namespace RenderContextTest
