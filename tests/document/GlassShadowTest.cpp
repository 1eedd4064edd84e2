/*
 * Checks the reflection style item. Below the layer it leaves a transparent gap and then a
 * vertically mirrored copy whose alpha fades row by row. Height and gap are percentages of the
 * layer height, values below 0 count as 0, and growth that would pass 32767 is dropped entirely.
 */
#include "document/GlassShadow.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

cRect ExtentOf(const Style::cStyle::cGlassShadow& glass, const cRect& r)
{
    cRect out;
    glass.GetExtent(out, r.left, r.top, r.right, r.bottom);
    return out;
}

TEST(GlassShadow, ExtentGrowsTheBottom)
{
    struct
    {
        int32_t height, gap;
        cRect in, expected;
    } const cases[] = {
        {100, 0, {0, 0, 50, 100}, {0, 0, 50, 200}},
        {50, 10, {5, 10, 50, 110}, {5, 10, 50, 170}},
        {0, 0, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {-100, -20, {0, 0, 10, 10}, {0, 0, 10, 10}},  // below 0 counts as 0
        {-100, 50, {0, 0, 10, 10}, {0, 0, 10, 15}},
        {32667, 0, {0, 0, 10, 100}, {0, 0, 10, 32767}},
        {INT32_MAX, INT32_MAX, {0, 0, 10, 100}, {0, 0, 10, 100}},  // past the largest side: no growth
    };
    for (const auto& c : cases) {
        Style::cStyle::cGlassShadow glass;
        glass.height = c.height;
        glass.gap = c.gap;
        // In the second case the layer is 100 tall, so a 10% gap and a 50% reflection add 60, and
        // the bottom moves from 110 to 170.
        EXPECT_EQ(c.expected, ExtentOf(glass, c.in)) << c.height << " " << c.gap;
    }
}

TEST(GlassShadow, ReflectionFadesFromTheSourceAlphaToNothing)
{
    Style::cStyle::cGlassShadow glass;
    const Painter::cPicture source = MakeFilled(10, 10, 0xFFFFFFFF);
    Painter::cPicture out;
    glass.Render(out, source);
    ASSERT_EQ(10, out.GetWidth());
    // The defaults give a reflection as tall as the layer, directly below it.
    ASSERT_EQ(20, out.GetHeight());
    // f = 255 - i * 256 / 10 for reflection row i.
    const uint32_t alphas[10] = {255, 230, 204, 179, 153, 127, 102, 76, 51, 25};
    for (int x : {0, 5, 9}) {
        EXPECT_EQ(0xFFFFFFFFu, PixelAt(out, x, 9));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ((alphas[i] << 24) | 0xFFFFFF, PixelAt(out, x, 10 + i)) << x << "," << i;
    }
}

TEST(GlassShadow, ReflectionIsAnExactMirrorBelowTheGap)
{
    Painter::cPicture source = MakeFilled(3, 10, 0);
    for (int y = 0; y < 10; ++y)
        source.FillRect(cRect(0, y, 3, y + 1), 0xFF000000 | uint32_t(y * 20) << 16 | 0x33);
    Style::cStyle::cGlassShadow glass;
    // A 50% gap on a 10-row layer leaves 5 transparent rows, so the picture is 10 + 5 + 10 = 25
    // tall.
    glass.gap = 50;
    glass.startOpacity = 1000;  // f stays within 0..255
    glass.tintColour = 0x80FFFF00;
    Painter::cPicture out;
    glass.Render(out, source);
    ASSERT_EQ(25, out.GetHeight());
    for (int y = 10; y < 15; ++y)
        EXPECT_EQ(0u, PixelAt(out, 1, y)) << y;
    for (int i = 0; i < 10; ++i) {
        // With a start opacity of 1000, 2550 minus at most 230 stays far above 255, so f is 255 in
        // every row.
        const uint32_t f = std::min(255, 2550 - i * 256 / 10);
        // Row 15 + i mirrors source row 9 - i. Its alpha is the source alpha scaled by the tint's
        // 0x80 and by f.
        const uint32_t expected = (255u * 0x80 / 255 * f / 255) << 24 | uint32_t((9 - i) * 20) << 16;
        EXPECT_EQ(expected, PixelAt(out, 1, 15 + i)) << i;  // the tint takes the blue out
    }
}

TEST(GlassShadow, NoHeightDrawsTheSourceUnchanged)
{
    Painter::cPicture source = MakeFilled(4, 3, 0x80336699);
    source.FillRect(cRect(1, 1, 2, 2), 0);
    for (int32_t height : {0, -50, INT32_MIN, INT32_MAX}) {
        Style::cStyle::cGlassShadow glass;
        glass.height = height;
        Painter::cPicture out;
        glass.Render(out, source);
        EXPECT_TRUE(SamePixels(source, out)) << height;
    }
    // A squeezed reflection fills exactly its rows.
    Style::cStyle::cGlassShadow glass;
    glass.height = 30;
    Painter::cPicture out;
    glass.Render(out, MakeFilled(4, 10, 0xFFFFFFFF));
    // 30% of 10 rows gives 3 reflection rows.
    ASSERT_EQ(13, out.GetHeight());
    EXPECT_EQ(255u, PixelAt(out, 2, 10) >> 24);
    EXPECT_NE(0u, PixelAt(out, 2, 12) >> 24);
}

}  // namespace
