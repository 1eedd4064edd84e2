/*
 * Exercises the border style item. GetExtent grows a rectangle by each side width, and Render
 * draws the layer inside a band of the fill colour. Widths below 0 count as 0, and a total size
 * past 32767 cancels the growth on every side.
 */
#include "document/Border.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;

namespace
{

// Opaque yellow in ARGB, the colour the default border renders.
constexpr uint32_t kYellow = 0xFFFFFF00;

TEST(Border, ExtentAddsEachWidth)
{
    struct
    {
        int32_t left, top, right, bottom;
        cRect expected;
    } const cases[] = {
        {10, 10, 10, 30, {-10, -10, 110, 130}},
        {0, 5, -3, INT32_MIN, {0, -5, 100, 100}},  // below 0 counts as 0
        {32567, 1, 100, 32566, {-32567, -1, 200, 32666}},  // sides of 32767
        {32567, 1, 101, 0, {0, 0, 100, 100}},              // 32768 would pass the limit: no growth
        {INT32_MAX, 1, INT32_MAX, INT32_MAX, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        Style::cStyle::cBorder border;
        border.left = c.left;
        border.top = c.top;
        border.right = c.right;
        border.bottom = c.bottom;
        cRect extent;
        // In the first case, 0 - 10 and 100 + 10, 100 + 30 give (-10, -10, 110, 130). In the
        // fourth case the width would be 32567 + 100 + 101 = 32768, so even the left and top stay
        // put.
        border.GetExtent(extent, 0, 0, 100, 100);
        EXPECT_EQ(c.expected, extent) << c.left << " " << c.bottom;
    }
}

TEST(Border, DefaultsSurroundTheLayerInYellow)
{
    Style::cStyle::cBorder border;
    Painter::cPicture out;
    border.Render(out, MakeFilled(100, 100, 0xFFFF0000));
    // The output is 100 + 10 + 10 across and 100 + 10 + 30 down, with the layer at (10, 10).
    ASSERT_EQ(120, out.GetWidth());
    ASSERT_EQ(140, out.GetHeight());
    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {9, 50}, {110, 50}, {60, 110}, {60, 139}, {0, 139}})
        EXPECT_EQ(kYellow, PixelAt(out, x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{10, 10}, {109, 10}, {10, 109}, {109, 109}})
        EXPECT_EQ(0xFFFF0000u, PixelAt(out, x, y)) << x << "," << y;
}

TEST(Border, ColourShowsThroughTransparentLayerPixelsOnly)
{
    Style::cStyle::cBorder border;
    border.left = border.top = border.right = border.bottom = 1;
    border.fill.colour = 0x80FFFF00;  // stored as it is, not blended
    Painter::cPicture out;
    // The layer holds transparent, opaque blue and half-transparent blue pixels, and the output is
    // one pixel bigger on each side.
    border.Render(out, MakePicture(3, 1, {0x00000000, 0xFF0000FF, 0x800000FF}));
    ASSERT_EQ(5, out.GetWidth());
    EXPECT_EQ(0x80FFFF00u, PixelAt(out, 0, 0));
    EXPECT_EQ(0x80FFFF00u, PixelAt(out, 1, 1));
    EXPECT_EQ(0xFF0000FFu, PixelAt(out, 2, 1));
    // The half-transparent blue pixel is mixed with the border colour behind it, which raises both
    // its blue and its alpha above its own 0x80.
    const uint32_t mixed = PixelAt(out, 3, 1);
    EXPECT_GT(mixed & 0xFF, 0x80u);
    EXPECT_GT(mixed >> 24, 0x80u);
}

}  // namespace
