/*
 * Checks the drop shadow style item. GetOffset turns distance and angle into a rounded pixel
 * offset. GetExtent joins the source rectangle with the shadow moved by that offset and grown by
 * size. Render paints the blurred shadow behind the unchanged source. Scale rewrites distance,
 * angle and size from the rescaled offset, and Clone copies the settings; the helpers build
 * shadows and place a source in a larger transparent picture for comparison.
 */
#include "document/DropShadow.h"

#include "StyleTestLayers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>

using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using StyleTest::ExtentOf;
using StyleTest::RenderItem;

namespace
{

// Sets only the four fields a test varies; the other settings keep their defaults.
Style::cStyle::cDropShadow MakeShadow(int32_t size, int32_t distance, int32_t angle, uint32_t colour = 0xFF000000)
{
    Style::cStyle::cDropShadow shadow;
    shadow.size = size;
    shadow.distance = distance;
    shadow.angle = angle;
    shadow.fill.colour = colour;
    return shadow;
}

// The source placed at (x, y) of a transparent picture of the given size.
Painter::cPicture Placed(const Painter::cPicture& source, int32_t width, int32_t height, int32_t x, int32_t y)
{
    Painter::cPicture out;
    out.Create32(width, height);
    // The picture is filled with 0 first, so everything outside the copied source is fully
    // transparent.
    out.Fill(0);
    out.CopyRect(x, y, source, source.GetRect());
    return out;
}

}  // namespace

TEST(DropShadow, DefaultsAndOffset)
{
    const Style::cStyle::cDropShadow shadow;
    EXPECT_EQ(0xFF000000u, shadow.fill.colour);
    EXPECT_FALSE(shadow.fill.nonZero);
    EXPECT_EQ(2, shadow.size);
    EXPECT_EQ(5, shadow.distance);
    EXPECT_EQ(45, shadow.angle);
    EXPECT_EQ(Painter::BlendMode::Normal, shadow.blendMode);
    int64_t dx = 0, dy = 0;
    // A distance of 5 at 45 degrees is about 3.54 on each axis, which rounds to 4.
    shadow.GetOffset(dx, dy);
    EXPECT_EQ(4, dx);
    EXPECT_EQ(4, dy);
}

TEST(DropShadow, Extent)
{
    struct
    {
        int32_t size, distance, angle;
        cRect expected;
    } const cases[] = {
        {2, 5, 45, {0, 0, 16, 16}},          // offset (4, 4)
        {3, 0, 45, {-3, -3, 13, 13}},        // no offset: grown all round
        {2, 5, 180, {-7, -2, 10, 12}},       // offset (-5, 0)
        {-4, 5, 45, {0, 0, 14, 14}},         // a negative size counts as 0
        {2, -5, 45, {-2, -2, 12, 12}},       // a negative distance counts as 0
        {2, INT32_MAX, 45, {0, 0, 10, 10}},  // beyond the picture limit: no growth
        {INT32_MAX, 5, 0, {0, 0, 10, 10}},
    };
    // For size 2, distance 5 and angle 180, the shadow sits at (-5, 0, 5, 10). Grown by 2 it
    // becomes (-7, -2, 7, 12), and joined with the source (0, 0, 10, 10) it gives (-7, -2, 10,
    // 12).
    for (const auto& c : cases) {
        const Style::cStyle::cDropShadow shadow = MakeShadow(c.size, c.distance, c.angle);
        EXPECT_EQ(c.expected, ExtentOf(shadow, 0, 0, 10, 10)) << c.size << " " << c.distance << " " << c.angle;
    }
    // The rectangle is moved with its place, not only its size.
    EXPECT_EQ(cRect(5, 5, 21, 21), ExtentOf(MakeShadow(2, 5, 45), 5, 5, 15, 15));
}

TEST(DropShadow, RendersBehindTheUnchangedSource)
{
    const Painter::cPicture source = MakeFilled(10, 10, 0xFFFFFFFF);
    Style::cStyle::cDropShadow shadow;
    // With the default size 2 and offset (4, 4) the extent is (0, 0, 16, 16), so the source stays
    // at the top left.
    const Painter::cPicture out = RenderItem(shadow, source);
    ASSERT_EQ(16, out.GetWidth());
    ASSERT_EQ(16, out.GetHeight());
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            ASSERT_EQ(0xFFFFFFFFu, PixelAt(out, x, y)) << x << "," << y;
    // The corners that neither the source nor the grown shadow reaches stay transparent.
    EXPECT_EQ(0u, PixelAt(out, 0, 15) >> 24);
    EXPECT_EQ(0u, PixelAt(out, 15, 0) >> 24);
    // Under the moved source the shadow is nearly solid black, fading towards the grown edge.
    EXPECT_EQ(0u, PixelAt(out, 11, 11) & 0xFFFFFF);
    EXPECT_GT(PixelAt(out, 11, 11) >> 24, 240u);
    EXPECT_GT(PixelAt(out, 14, 14) >> 24, 0u);
    EXPECT_LT(PixelAt(out, 14, 14) >> 24, 255u);
    EXPECT_EQ(0u, PixelAt(out, 14, 14) & 0xFFFFFF);
}

TEST(DropShadow, TransparentColourOrUnreachableShadowDrawsOnlyTheSource)
{
    const Painter::cPicture source = MakeFilled(10, 10, 0x80FF8000);
    {
        Style::cStyle::cDropShadow shadow = MakeShadow(2, 5, 45, 0x00FF0000);
        // The extent still grows for a transparent colour, so the expected picture is the source
        // placed in a 16 x 16 picture.
        EXPECT_TRUE(SamePixels(Placed(source, 16, 16, 0, 0), RenderItem(shadow, source)));
    }
    {
        Style::cStyle::cDropShadow shadow = MakeShadow(2, INT32_MAX, INT32_MIN);
        // A distance past the size limit leaves the extent ungrown, so the output matches the
        // source pixel for pixel.
        EXPECT_TRUE(SamePixels(source, RenderItem(shadow, source)));
    }
}

TEST(DropShadow, ScaleRescalesTheOffsetPerAxis)
{
    struct
    {
        int32_t newW, newH, oldW, oldH;
        int32_t size, distance, angle;
    } const cases[] = {
        {200, 100, 100, 100, 2, 8, 27},  // offset (8, 4)
        {100, 200, 100, 100, 4, 8, 63},  // offset (4, 8)
        {50, 50, 100, 100, 1, 2, 45},    // offset (2, 2)
        {100, 100, 0, 100, 2, 5, 45},    // an old side of 0 changes nothing
    };
    for (const auto& c : cases) {
        Style::cStyle::cDropShadow shadow;
        // In the first case the default offset (4, 4) scaled per axis gives (8, 4). Its length of
        // 8.94 is kept as distance 8 and its direction is rounded to 27 degrees. In these cases
        // the size follows the height ratio, giving 2, 4 and 1.
        shadow.Scale(c.newW, c.newH, c.oldW, c.oldH);
        EXPECT_EQ(c.size, shadow.size) << c.newW << "x" << c.newH;
        EXPECT_EQ(c.distance, shadow.distance) << c.newW << "x" << c.newH;
        EXPECT_EQ(c.angle, shadow.angle) << c.newW << "x" << c.newH;
    }
}

TEST(DropShadow, CloneCopiesEverySetting)
{
    Style::cStyle::cDropShadow shadow = MakeShadow(7, 9, 300, 0x80123456);
    shadow.enabled = false;
    std::unique_ptr<Style::cStyle::cItem> clone(shadow.Clone());
    auto* copy = dynamic_cast<Style::cStyle::cDropShadow*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->enabled);
    EXPECT_EQ(7, copy->size);
    EXPECT_EQ(9, copy->distance);
    EXPECT_EQ(300, copy->angle);
    EXPECT_EQ(0x80123456u, copy->fill.colour);
    // GetSize on the copy reports the full object size.
    EXPECT_EQ(sizeof(Style::cStyle::cDropShadow), copy->GetSize());
}

TEST(DropShadow, UnblurredShadowLandsAtTheOffset)
{
    const Painter::cPicture source = MakeFilled(1, 1, 0xFFFFFFFF);
    struct
    {
        int32_t angle;
        int32_t sourceX, sourceY, shadowX, shadowY;
    } const cases[] = {
        {45, 0, 0, 4, 4},   // offset (4, 4)
        {225, 4, 4, 0, 0},  // offset (-4, -4): the extent reaches left and up
        {90, 0, 0, 0, 5},   // offset (0, 5)
    };
    for (const auto& c : cases) {
        // Size 0 means no blur, so the shadow is a single pixel of the fill colour, stored as it
        // is.
        Style::cStyle::cDropShadow shadow = MakeShadow(0, 5, c.angle, 0x80FF0000);
        const Painter::cPicture out = RenderItem(shadow, source);
        EXPECT_EQ(0xFFFFFFFFu, PixelAt(out, c.sourceX, c.sourceY)) << c.angle;
        EXPECT_EQ(0x80FF0000u, PixelAt(out, c.shadowX, c.shadowY)) << c.angle;
        int32_t coloured = 0;
        for (uint32_t pixel : PainterTest::PixelsOf(out))
            coloured += (pixel >> 24) != 0;
        // Only the source pixel and the single shadow pixel carry any alpha.
        EXPECT_EQ(2, coloured) << c.angle;
    }
}
