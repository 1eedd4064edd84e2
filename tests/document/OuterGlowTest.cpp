/*
 * Tests the outer glow style item. It checks the defaults and how spread and size grow the extent,
 * including negative values and the picture size limit. It checks that the source is drawn
 * unchanged in the middle of an even, outward-fading glow. It covers a transparent colour and an
 * unreachable size, and that Scale and Clone carry the lengths over.
 */
#include "document/OuterGlow.h"

#include "StyleTestLayers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>

using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using StyleTest::ExtentOf;
using StyleTest::RenderItem;

TEST(OuterGlow, DefaultsAndExtent)
{
    const Style::cStyle::cOuterGlow defaults;
    EXPECT_EQ(0xFFFFFF77u, defaults.fill.colour);
    EXPECT_EQ(1, defaults.spread);
    EXPECT_EQ(8, defaults.size);

    struct
    {
        int32_t spread, size;
        cRect expected;
    } const cases[] = {
        {1, 8, {-9, -9, 19, 19}},
        {3, 0, {-3, -3, 13, 13}},
        {-2, 4, {-4, -4, 14, 14}},  // negative lengths count as 0
        {-2, -4, {0, 0, 10, 10}},
        {INT32_MAX, INT32_MAX, {0, 0, 10, 10}},  // beyond the picture limit: no growth
        {0, 16378, {-16378, -16378, 16388, 16388}},  // 32766 wide
        {0, 16379, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        Style::cStyle::cOuterGlow glow;
        glow.spread = c.spread;
        glow.size = c.size;
        EXPECT_EQ(c.expected, ExtentOf(glow, 0, 0, 10, 10)) << c.spread << " " << c.size;
    }
}

TEST(OuterGlow, GlowsEvenlyAroundTheUnchangedSource)
{
    // With the defaults the 10-pixel source grows by 9 per side to 28, and the source stays at
    // 9..18.
    const Painter::cPicture source = MakeFilled(10, 10, 0xFF0000FF);
    Style::cStyle::cOuterGlow glow;
    const Painter::cPicture out = RenderItem(glow, source);
    ASSERT_EQ(28, out.GetWidth());
    ASSERT_EQ(28, out.GetHeight());
    for (int32_t y = 9; y < 19; ++y)
        for (int32_t x = 9; x < 19; ++x)
            ASSERT_EQ(0xFF0000FFu, PixelAt(out, x, y));
    // Beside the source the glow colour, the same on all four sides, fading outwards.
    const uint32_t near = PixelAt(out, 8, 14);
    // The pixel just left of the source carries the glow's RGB, FFFF77.
    EXPECT_EQ(0xFFFF77u, near & 0xFFFFFF);
    // Alpha at x = 2 is lower than at x = 8, so the glow fades outwards.
    EXPECT_GT(near >> 24, PixelAt(out, 2, 14) >> 24);
    EXPECT_EQ(near, PixelAt(out, 19, 14));
    EXPECT_EQ(near, PixelAt(out, 14, 8));
    EXPECT_EQ(PixelAt(out, 14, 19), PixelAt(out, 13, 19));
}

TEST(OuterGlow, TransparentColourOrUnreachableGlowDrawsOnlyTheSource)
{
    const Painter::cPicture source = MakeFilled(6, 4, 0x80FF8000);
    Style::cStyle::cOuterGlow clear;
    clear.fill.colour = 0x00FFFFFF;
    Painter::cPicture expected;
    // A transparent glow still grows the picture by the default 9 per side (6 + 18 by 4 + 18). The
    // source is copied at (9, 9) and the rest is 0.
    expected.Create32(24, 22);
    expected.Fill(0);
    expected.CopyRect(9, 9, source, source.GetRect());
    EXPECT_TRUE(SamePixels(expected, RenderItem(clear, source)));

    // Size INT32_MAX cannot grow the extent, so the output is just the source at its own size.
    Style::cStyle::cOuterGlow huge;
    huge.size = INT32_MAX;
    EXPECT_TRUE(SamePixels(source, RenderItem(huge, source)));
}

TEST(OuterGlow, ScaleFollowsTheHeight)
{
    Style::cStyle::cOuterGlow glow;
    // The factor is the second argument over the fourth, 200 / 100 = 2, so spread 1 becomes 2 and
    // size 8 becomes 16.
    glow.Scale(300, 200, 100, 100);
    EXPECT_EQ(2, glow.spread);
    EXPECT_EQ(16, glow.size);
    glow.Scale(10, 10, 10, 0);  // an old height of 0 changes nothing
    EXPECT_EQ(16, glow.size);
    // The clone is a cOuterGlow with the scaled lengths, and GetSize reports the size of the
    // class.
    std::unique_ptr<Style::cStyle::cItem> clone(glow.Clone());
    auto* copy = dynamic_cast<Style::cStyle::cOuterGlow*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(2, copy->spread);
    EXPECT_EQ(16, copy->size);
    EXPECT_EQ(sizeof(Style::cStyle::cOuterGlow), copy->GetSize());
}
