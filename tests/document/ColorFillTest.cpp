#include "document/ColorFill.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

TEST(ColorFill, BlendsTheColourOnceAndKeepsTheSourceAlpha)
{
    // Opaque white, half-transparent white, transparent green.
    const Painter::cPicture source = MakePicture(3, 1, {0xFFFFFFFF, 0x40FFFFFF, 0x0000FF00});
    Style::cStyle::cColorFill fill;
    fill.colour = 0x80FF0000;
    Painter::cPicture out;
    fill.Render(out, source);
    ASSERT_EQ(3, out.GetWidth());
    ASSERT_EQ(1, out.GetHeight());

    // Half red over white: green and blue near 127, not the quarter an alpha counted twice gives.
    for (int x = 0; x < 2; ++x) {
        const uint32_t p = PixelAt(out, x, 0);
        EXPECT_EQ(0xFFu, (p >> 16) & 0xFF);
        EXPECT_NEAR(127, int((p >> 8) & 0xFF), 1);
        EXPECT_NEAR(127, int(p & 0xFF), 1);
    }
    EXPECT_EQ(0xFFu, PixelAt(out, 0, 0) >> 24);
    EXPECT_EQ(0x40u, PixelAt(out, 1, 0) >> 24);
    EXPECT_EQ(0u, PixelAt(out, 2, 0) >> 24);  // nothing shows where the layer has no pixels
}

TEST(ColorFill, TransparentColourDrawsNothingAndTheExtentIsTheInput)
{
    const Painter::cPicture source = MakePicture(2, 2, {0xFF102030, 0x80405060, 0x00000000, 0x01FFFFFF});
    Style::cStyle::cColorFill fill;
    fill.colour = 0x00FF0000;
    fill.blendMode = 8;  // difference: would change every colour at any opacity
    Painter::cPicture out;
    fill.Render(out, source);
    EXPECT_TRUE(SamePixels(source, out));

    cRect extent;
    fill.GetExtent(extent, -3, 4, 7, 9);
    EXPECT_EQ(cRect(-3, 4, 7, 9), extent);

    Painter::cPicture empty;
    fill.Render(out, empty);
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
