/*
 * Tests the inner glow style item through the StyleTest helpers: ExtentOf checks that it never
 * grows the layer bounds, and RenderItem draws it over a source picture. The render checks cover
 * four things. The tint sits along the edges and fades inwards evenly on opposite sides. The
 * source alpha survives for any spread, size and blend mode, out-of-range values included. A fully
 * transparent fill leaves the pixels unchanged.
 */
#include "document/InnerGlow.h"

#include "StyleTestLayers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>

using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using StyleTest::ExtentOf;
using StyleTest::RenderItem;

TEST(InnerGlow, ExtentIsTheInput)
{
    Style::cStyle::cInnerGlow glow;
    glow.spread = 40;
    // Even a spread of 40 leaves the extent equal to the input rectangle, so the glow stays inside
    // the layer.
    EXPECT_EQ(cRect(1, 2, 3, 4), ExtentOf(glow, 1, 2, 3, 4));
}

TEST(InnerGlow, TintsAlongTheEdgesOnly)
{
    // An opaque black source means any red in the output comes from the glow alone.
    const Painter::cPicture source = MakeFilled(60, 60, 0xFF000000);
    Style::cStyle::cInnerGlow glow;
    const Painter::cPicture out = RenderItem(glow, source);
    ASSERT_EQ(60, out.GetWidth());
    // The glow is strongest on the border and fades inwards.
    const auto red = [&](int32_t x) { return (PixelAt(out, x, 30) >> 16) & 0xFF; };
    EXPECT_GT(red(0), 0x40u);
    // Red falls from the border to six pixels in but is still above zero there, so the default
    // glow reaches at least that far.
    EXPECT_GT(red(0), red(6));
    EXPECT_GT(red(6), 0u);
    EXPECT_EQ(0xFF000000u, PixelAt(out, 30, 30));
    // Matching pixels on opposite sides show that the glow is symmetric.
    EXPECT_EQ(PixelAt(out, 0, 30), PixelAt(out, 59, 30));
    EXPECT_EQ(PixelAt(out, 30, 0), PixelAt(out, 30, 59));
}

TEST(InnerGlow, KeepsTheSourceAlphaAndTransparentColourChangesNothing)
{
    const Painter::cPicture source = StyleTest::MakeTextLayer(90, 60, 0xE0406080);
    struct
    {
        int32_t spread, size;
        Painter::BlendMode mode;
    } const cases[] = {
        {1, 8, Painter::BlendMode::Normal},
        {3, 2, Painter::BlendMode::Screen},
        {0, 0, Painter::BlendMode::Normal},
        {-4, -4, Painter::BlendMode::Normal},
        {INT32_MAX, INT32_MAX, Painter::BlendMode::Normal},
    };
    // Only the alpha byte is compared; colours may change.
    for (const auto& c : cases) {
        Style::cStyle::cInnerGlow glow;
        glow.spread = c.spread;
        glow.size = c.size;
        glow.blendMode = c.mode;
        const Painter::cPicture out = RenderItem(glow, source);
        ASSERT_EQ(source.GetWidth(), out.GetWidth());
        ASSERT_EQ(source.GetHeight(), out.GetHeight());
        for (int32_t y = 0; y < source.GetHeight(); ++y)
            for (int32_t x = 0; x < source.GetWidth(); ++x)
                ASSERT_EQ(PixelAt(source, x, y) >> 24, PixelAt(out, x, y) >> 24) << c.spread << " at " << x << "," << y;
    }
    // A fill with alpha 0 must give the source back pixel for pixel, whatever its colour bytes.
    Style::cStyle::cInnerGlow clear;
    clear.fill.colour = 0x00FF0000;
    EXPECT_TRUE(SamePixels(source, RenderItem(clear, source)));
}
