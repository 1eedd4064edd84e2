/*
 * Checks the rounded-corner effect on small pictures. A zero or negative radius returns the layer
 * pixel for pixel. The default radius clears the corners, keeps edge midpoints and the interior at
 * full colour, and leaves a partly transparent rim.
 */
#include "document/Round.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

TEST(Round, RadiusZeroKeepsTheLayer)
{
    const Painter::cPicture source = MakePicture(3, 2, {0xFF102030, 0x80405060, 0x00000000, 0x01FFFFFF, 0xFFFFFFFF,
                                                        0xC0FF0000});
    // INT32_MIN tests the non-positive case at the bottom of the range.
    for (int32_t radius : {0, -10, INT32_MIN}) {
        Style::cStyle::cRound round;
        round.radius = radius;
        Painter::cPicture out;
        round.Render(out, source);
        EXPECT_TRUE(SamePixels(source, out)) << radius;
    }
}

TEST(Round, CutsTheCornersRound)
{
    const Painter::cPicture source = MakeFilled(40, 30, 0xFF336699);
    Style::cStyle::cRound round;
    Painter::cPicture out;
    round.Render(out, source);
    ASSERT_EQ(40, out.GetWidth());
    ASSERT_EQ(30, out.GetHeight());
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {1, 1}})
        EXPECT_EQ(0u, PixelAt(out, x, y) >> 24) << x << "," << y;
    for (auto [x, y] : {std::pair{20, 0}, {0, 15}, {39, 15}, {20, 29}, {20, 15}, {5, 5}})
        EXPECT_EQ(0xFF336699u, PixelAt(out, x, y)) << x << "," << y;
    // (3,1) lies on the curve itself, so its alpha must fall strictly between 0 and 255.
    const uint32_t edge = PixelAt(out, 3, 1) >> 24;
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);

    cRect extent;
    // The extent equals the rectangle passed in, so rounding never grows the layer's bounds.
    round.GetExtent(extent, 1, 2, 3, 4);
    EXPECT_EQ(cRect(1, 2, 3, 4), extent);

    // A radius beyond the layer still ends with a picture of the layer's size.
    round.radius = INT32_MAX;
    round.Render(out, source);
    EXPECT_EQ(40, out.GetWidth());
}

}  // namespace
