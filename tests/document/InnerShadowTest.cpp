/*
 * Tests the inner shadow style item with the StyleTest helpers. ExtentOf must return the input
 * rectangle whatever the size and distance. RenderItem shades the part of the layer left uncovered
 * when its alpha is shifted. The source alpha stays as it was for ordinary, zero, negative and
 * INT32_MAX lengths and for an unknown blend mode. A fully transparent shadow colour changes
 * nothing.
 */
#include "document/InnerShadow.h"

#include "StyleTestLayers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>

using PainterTest::MakeFilled;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using StyleTest::ExtentOf;
using StyleTest::RenderItem;

TEST(InnerShadow, ExtentIsTheInput)
{
    Style::cStyle::cInnerShadow shadow;
    shadow.size = 50;
    shadow.distance = 90;
    // The extent stays the input even with a negative left edge and a distance far beyond the
    // rectangle.
    EXPECT_EQ(cRect(-3, 4, 10, 20), ExtentOf(shadow, -3, 4, 10, 20));
}

TEST(InnerShadow, ShadesTheUncoveredEdgeInside)
{
    // An opaque white source makes the darkening easy to read.
    const Painter::cPicture source = MakeFilled(10, 10, 0xFFFFFFFF);
    Style::cStyle::cInnerShadow shadow;
    const Painter::cPicture out = RenderItem(shadow, source);
    ASSERT_EQ(10, out.GetWidth());
    // The alpha moved by (4, 4) leaves the top-left corner uncovered: full shadow colour there.
    EXPECT_EQ(0xFF000000u, PixelAt(out, 0, 0));
    // The bottom-right corner is still covered by the shifted alpha, so it stays white.
    EXPECT_EQ(0xFFFFFFFFu, PixelAt(out, 9, 9));
    // Row 1 lies in the strip that the 4-pixel downward shift leaves uncovered, so its blue
    // channel drops below half even away from the left edge.
    EXPECT_LT(PixelAt(out, 5, 1) & 0xFF, 0x80u);
}

TEST(InnerShadow, KeepsTheSourceAlphaAndTransparentColourChangesNothing)
{
    const Painter::cPicture source = StyleTest::MakeTextLayer(90, 60, 0xC0208040);
    struct
    {
        int32_t size, distance;
        uint32_t colour;
        Painter::BlendMode mode;
    } const cases[] = {
        {2, 5, 0xFF000000, Painter::BlendMode::Normal},
        {6, 3, 0x80FF0000, Painter::BlendMode::Multiply},
        {0, 0, 0xFF0000FF, Painter::BlendMode::Screen},
        {-5, -9, 0xFF000000, Painter::BlendMode::Normal},        // negative lengths count as 0
        {INT32_MAX, INT32_MAX, 0xFF000000, Painter::BlendMode::Normal},  // too large to build
        {3, 4, 0xFF000000, static_cast<Painter::BlendMode>(0xFFFFFFFFu)},  // a mode that draws nothing
    };
    // Each case compares only alpha bytes, covering ordinary, zero, negative and overflowing
    // lengths and an unknown blend mode.
    for (const auto& c : cases) {
        Style::cStyle::cInnerShadow shadow;
        shadow.size = c.size;
        shadow.distance = c.distance;
        shadow.fill.colour = c.colour;
        shadow.blendMode = c.mode;
        const Painter::cPicture out = RenderItem(shadow, source);
        ASSERT_EQ(source.GetWidth(), out.GetWidth());
        ASSERT_EQ(source.GetHeight(), out.GetHeight());
        for (int32_t y = 0; y < source.GetHeight(); ++y)
            for (int32_t x = 0; x < source.GetWidth(); ++x)
                ASSERT_EQ(PixelAt(source, x, y) >> 24, PixelAt(out, x, y) >> 24) << c.size << " at " << x << "," << y;
    }
    Style::cStyle::cInnerShadow clear;
    // Transparent white with the default settings must reproduce the source exactly.
    clear.fill.colour = 0x00FFFFFF;
    EXPECT_TRUE(SamePixels(source, RenderItem(clear, source)));
}
