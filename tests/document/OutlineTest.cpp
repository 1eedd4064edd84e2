#include "document/Outline.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakeFilled;
using PainterTest::MakeFromText;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using PainterTest::TextOf;

namespace
{

const std::map<char, uint32_t> kLegend = {
    {'.', 0x00000000}, {'r', 0xFFFF0000}, {'w', 0xFFFFFFFF}, {'g', 0xFF00FF00}, {'W', 0x00FFFFFF},
    {'_', 0x0000FF00},
};

TEST(Outline, ExtentGrowsByTheWidth)
{
    struct
    {
        int32_t width;
        cRect in, expected;
    } const cases[] = {
        {2, {0, 0, 10, 10}, {-2, -2, 12, 12}},
        {0, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {-7, {3, 4, 10, 10}, {3, 4, 10, 10}},                      // below 0 counts as 0
        {16378, {0, 0, 10, 1}, {-16378, -16378, 16388, 16379}},  // a side of 32766
        {16379, {0, 0, 10, 1}, {0, 0, 10, 1}},                   // 32768 would pass the limit: no growth
        {INT32_MAX, {0, 0, 10, 1}, {0, 0, 10, 1}},
    };
    for (const auto& c : cases) {
        Style::cStyle::cOutline outline;
        outline.width = c.width;
        cRect extent;
        outline.GetExtent(extent, c.in.left, c.in.top, c.in.right, c.in.bottom);
        EXPECT_EQ(c.expected, extent) << c.width;
    }
}

TEST(Outline, BandIsTheDilatedShapeInTheFillColourUnderTheLayer)
{
    const Painter::cPicture source = MakeFromText({"r.", ".r"}, kLegend);
    Style::cStyle::cOutline outline;
    outline.width = 3;
    outline.colourFill.colour = 0xFF00FF00;
    Painter::cPicture out;
    outline.Render(out, source);
    // Every pixel within distance 3 (rounded down) of a layer pixel; the layer at (3, 3). The
    // fill colours the whole picture; outside the band its alpha is 0.
    const std::vector<std::string> expected = {
        "_ggggg__",
        "ggggggg_",
        "gggggggg",
        "gggrgggg",
        "ggggrggg",
        "gggggggg",
        "_ggggggg",
        "__ggggg_",
    };
    EXPECT_EQ(expected, TextOf(out, kLegend));
}

TEST(Outline, WidthZeroGivesTheSource)
{
    // Transparent pixels come back in the fill's colour (white here), still transparent.
    const Painter::cPicture source = MakeFromText({"rWg", "Wrw"}, kLegend);
    for (int32_t width : {0, -5, INT32_MAX}) {  // a band too wide for any picture counts as 0 too
        Style::cStyle::cOutline outline;
        outline.width = width;
        Painter::cPicture out;
        outline.Render(out, source);
        EXPECT_TRUE(SamePixels(source, out)) << width;
    }
}

TEST(Outline, FillKindOneUsesTheGradientAndEnabledFlagsAreIgnored)
{
    Style::cStyle::cOutline outline;
    outline.width = 4;
    outline.fillKind = 1;
    outline.gradient.enabled = false;
    outline.colourFill.colour = 0xFF00FF00;
    outline.gradient.angle = 180;  // white on the left, black on the right
    Painter::cPicture out;
    outline.Render(out, MakeFilled(40, 4, 0xFFFF0000));
    ASSERT_EQ(48, out.GetWidth());
    ASSERT_EQ(12, out.GetHeight());
    const uint32_t left = PixelAt(out, 1, 6);
    const uint32_t right = PixelAt(out, 46, 6);
    EXPECT_EQ(0xFFu, left >> 24);
    EXPECT_EQ(left & 0xFF, (left >> 8) & 0xFF) << "a grey, not the colour fill's green";
    EXPECT_GT(left & 0xFF, right & 0xFF);
    EXPECT_EQ(0xFFFF0000u, PixelAt(out, 20, 6));
}

TEST(Outline, ScaleFollowsTheHeight)
{
    Style::cStyle::cOutline outline;
    outline.width = 2;
    outline.Scale(1000, 300, 10, 100);
    EXPECT_EQ(6, outline.width);
    outline.Scale(5, 5, 5, 0);  // no old height: unchanged
    EXPECT_EQ(6, outline.width);

    Style::cStyle::cItem* copy = outline.Clone();
    EXPECT_EQ(6, static_cast<Style::cStyle::cOutline*>(copy)->width);
    delete copy;
}

}  // namespace
