// Span fills: solid, grid, channel and gradient fills, and the HLS record from a colour.
#include "painter/Channel.h"
#include "painter/ChannelFill.h"
#include "painter/ColorOnGridFill.h"
#include "painter/GradationFill.h"
#include "painter/ColorModels.h"
#include "painter/Picture.h"
#include "painter/SolidFill.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <vector>

using Painter::cChannel;
using Painter::cGradationFill;
using Painter::cPicture;
using Painter::cSpan;
using Painter::GradationType;
using PainterTest::MakeFilled;
using PainterTest::PixelAt;

namespace
{

// Coordinates narrow to int16 and the length to uint16, so values outside those ranges wrap.
cSpan Span(int32_t x, int32_t y, int32_t length, uint8_t coverage)
{
    cSpan s;
    s.x = int16_t(x);
    s.y = int16_t(y);
    s.length = uint16_t(length);
    s.coverage = coverage;
    return s;
}

// One pass of a fill over the given spans.
void Pass(Painter::cFill& fill, Painter::cFillTarget target, const std::vector<cSpan>& spans)
{
    // The pass rectangle is far larger than any test picture, so any clipping seen in these tests
    // comes from the target's own size.
    fill.Begin(target, cRect(0, 0, 1000, 1000));
    fill.FillSpans(int32_t(spans.size()), spans.data());
    fill.End();
}

// Spans covering rectangle r row by row.
std::vector<cSpan> RectSpans(const cRect& r, uint8_t coverage = 255)
{
    std::vector<cSpan> spans;
    // One span per row, starting at r.left and r.right - r.left long; a rectangle with top at or
    // below bottom gives no spans.
    for (int32_t y = r.top; y < r.bottom; ++y)
        spans.push_back(Span(r.left, y, r.right - r.left, coverage));
    return spans;
}

}  // namespace

TEST(FillTest, GradientIndexes)
{
    struct Case
    {
        const char* name;
        GradationType type;
        int32_t sx, sy, ex, ey;
        int32_t px, py;
        size_t tableSize;
        uint32_t entry;
    } cases[] = {
        {"linear along the axis", GradationType::Linear, 0, 0, 100, 0, 37, 5, 100, 37},
        {"linear past the end", GradationType::Linear, 0, 0, 100, 0, 150, 5, 100, 99},
        {"linear before the start", GradationType::Linear, 20, 0, 120, 0, 5, 9, 100, 0},
        {"vertical linear, row 20", GradationType::Linear, 0, 10, 0, 30, 3, 20, 20, 10},
        {"vertical linear, row 20 further right", GradationType::Linear, 0, 10, 0, 30, 140, 20, 20, 10},
        {"other types are linear", GradationType(9), 0, 0, 100, 0, 37, 5, 100, 37},
        {"radial", GradationType::Radial, 50, 50, 60, 50, 53, 54, 10, 5},
        {"radial 10 away", GradationType::Radial, 50, 50, 60, 50, 50, 40, 10, 9},
        {"radial far away", GradationType::Radial, 50, 50, 60, 50, 90, 90, 10, 9},
        {"rectangle", GradationType::Rectangle, 50, 50, 50, 60, 53, 54, 10, 4},
        {"rectangle at the start", GradationType::Rectangle, 50, 50, 57, 63, 50, 50, 14, 0},
        {"angle on the axis", GradationType::Angle, 50, 50, 80, 70, 110, 90, 256, 0},
        {"angle opposite the axis", GradationType::Angle, 50, 50, 50, 80, 50, 20, 256, 128},
    };
    // Linear projects onto the axis and clamps to the table: 37 maps to entry 37, 150 to the last
    // entry 99, and a point before the start to 0. A vertical axis depends on the row only, and an
    // unknown type acts like Linear. Radial uses distance: (53, 54) is 5 from (50, 50), and 10 or
    // more clamps to 9. Angle gives 0 along the axis and 128, half the table, opposite it.
    for (const Case& c : cases) {
        cGradationFill fill;
        fill.type = c.type;
        fill.startX = c.sx;
        fill.startY = c.sy;
        fill.endX = c.ex;
        fill.endY = c.ey;
        cPicture picture = MakeFilled(160, 120, 0xFF00FF00);
        fill.Begin(&picture, picture.GetRect());
        // The table size is the truncated distance between the two points: 100 for (0, 0) to (100,
        // 0), and 14 for the 7 by 13 offset (14.8). Angle gets 256 in both of its cases
        // regardless.
        ASSERT_EQ(fill.table.size(), c.tableSize) << c.name;
        // Distinct entries, so that the pixel tells which one was taken.
        for (size_t i = 0; i < fill.table.size(); ++i)
            fill.table[i] = 0xFF000000u | uint32_t(i);
        const cSpan span = Span(c.px, c.py, 1, 255);
        fill.FillSpans(1, &span);
        EXPECT_EQ(PixelAt(picture, c.px, c.py), 0xFF000000u | c.entry) << c.name;
        fill.End();
        EXPECT_TRUE(fill.table.empty());
        // End empties the table and nulls the target.
        EXPECT_TRUE(fill.target.IsNull());
    }
}

TEST(FillTest, CoverageZeroChangesNothing)
{
    const std::vector<cSpan> spans = {Span(1, 1, 5, 0), Span(0, 3, 8, 0)};
    Painter::cSolidFill solid;
    solid.colour = 0xFFFF0000;
    Painter::cColorOnGridFill grid;
    grid.colour = 0xFF00FF00;
    grid.cellWidth = grid.cellHeight = 2;
    grid.evenColour = 0xFFFFFFFF;
    grid.oddColour = 0xFF000000;
    cGradationFill gradient;
    Painter::cFill* fills[] = {&solid, &grid, &gradient};
    for (Painter::cFill* fill : fills) {
        cPicture picture = MakeFilled(8, 4, 0x80112233);
        Pass(*fill, &picture, spans);
        // Spans at coverage 0 leave every pixel exactly as it was, even on this translucent
        // background, for all three colour fills.
        EXPECT_TRUE(PainterTest::SamePixels(MakeFilled(8, 4, 0x80112233), picture));
    }
    cChannel channel(8, 4);
    channel.Clear();
    Painter::cChannelFill channelFill;
    // The channel fill stores coverage, so a coverage of 0 also leaves the cleared channel at 0.
    Pass(channelFill, &channel, spans);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(channel.GetRow(y)[x], 0);
}

TEST(FillTest, SolidFill)
{
    Painter::cSolidFill fill;
    EXPECT_FALSE(fill.nonZero);
    fill.colour = 0xFF102030;
    cPicture picture = MakeFilled(4, 2, 0x00000000);
    // Coverage 255 writes the colour as it is; coverage 128 scales its alpha to 0x80 over the
    // transparent background. Pixels outside the spans keep 0.
    Pass(fill, &picture, {Span(0, 0, 4, 255), Span(1, 1, 2, 128)});
    EXPECT_EQ(PainterTest::PixelsOf(picture),
              (std::vector<uint32_t>{0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030, 0, 0x80102030, 0x80102030, 0}));
}

TEST(FillTest, SpansOutsideTheTargetAreDropped)
{
    Painter::cSolidFill fill;
    fill.colour = 0xFFFFFFFF;
    cPicture picture = MakeFilled(4, 2, 0xFF000000);
    // Tracing: (-2, 0, 3) keeps only x 0, and (3, 1, 100) keeps only x 3 of row 1. Rows 5 and -1
    // lie outside and are dropped whole.
    Pass(fill, &picture, {Span(-2, 0, 3, 255), Span(3, 1, 100, 255), Span(0, 5, 4, 255), Span(0, -1, 4, 255)});
    EXPECT_EQ(PainterTest::PixelsOf(picture),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
                                     0xFF000000, 0xFFFFFFFF}));
    // A colour fill handed a channel draws nothing.
    cChannel channel(4, 2);
    channel.Clear();
    Pass(fill, &channel, {Span(0, 0, 4, 255)});
    EXPECT_EQ(channel.GetRow(0)[0], 0);
}

TEST(FillTest, ChannelFillStoresTheLaterCoverage)
{
    cChannel channel(6, 1);
    channel.Clear();
    Painter::cChannelFill fill;
    Pass(fill, &channel, {Span(0, 0, 4, 200)});
    Pass(fill, &channel, {Span(2, 0, 4, 50)});
    // The second pass overwrites rather than keeping the larger value or adding, so columns 2 and
    // 3 drop from 200 to 50.
    EXPECT_EQ(std::vector<int>(channel.GetRow(0), channel.GetRow(0) + 6), (std::vector<int>{200, 200, 50, 50, 50, 50}));
}

TEST(FillTest, GridPhaseFollowsTargetCoordinates)
{
    Painter::cColorOnGridFill fill;
    fill.colour = 0x00000000;  // transparent: the grid shows as it is
    fill.cellWidth = 8;
    fill.cellHeight = 8;
    fill.evenColour = 0xFFFFFFFF;
    fill.oddColour = 0xFF000000;
    cPicture picture = MakeFilled(24, 17, 0xFF808080);
    // The spans start at various x, yet the pattern is indexed by each pixel's own position. With
    // cells of 8, the cell covering x 0..7 and y 0..7 is even and white, and the next cell across
    // or down is odd and black.
    Pass(fill, &picture, {Span(5, 0, 19, 255), Span(0, 7, 24, 255), Span(0, 8, 24, 255), Span(3, 16, 9, 255)});
    const struct
    {
        int32_t x, y;
        uint32_t colour;
    } expected[] = {{5, 0, 0xFFFFFFFF}, {7, 0, 0xFFFFFFFF}, {8, 0, 0xFF000000}, {16, 0, 0xFFFFFFFF},
                    {0, 7, 0xFFFFFFFF}, {8, 7, 0xFF000000}, {0, 8, 0xFF000000}, {8, 8, 0xFFFFFFFF},
                    {7, 16, 0xFFFFFFFF}, {8, 16, 0xFF000000}, {4, 0, 0xFF808080}};
    // (4, 0) lies left of the first span and keeps the grey background; (7, 16) is in cell row 2,
    // column 0, so it is even again.
    for (const auto& e : expected)
        EXPECT_EQ(PixelAt(picture, e.x, e.y), e.colour) << e.x << "," << e.y;

    // A translucent colour over the grid, with partial coverage; a cell side of 0 counts as 1.
    fill.colour = 0x80FF0000;
    fill.cellWidth = 0;
    cPicture over = MakeFilled(2, 1, 0xFF000000);
    // With a cell width of 0 taken as 1, x 0 and x 1 fall in different columns, white then black.
    Pass(fill, &over, {Span(0, 0, 2, 255)});
    EXPECT_EQ(PixelAt(over, 0, 0), 0xFFFF7F7Fu);  // red at 128 over white
    EXPECT_EQ(PixelAt(over, 1, 0), 0xFF800000u);  // red at 128 over black
}

TEST(FillTest, GradientAboveTheCapDrawsNothing)
{
    cGradationFill fill;
    cPicture picture = MakeFilled(8, 2, 0xFF123456);
    fill.Begin(&picture, picture.GetRect());  // builds the 100 entries of the default points
    // Begin with the default points builds a 100-entry table.
    EXPECT_EQ(fill.table.size(), 100u);
    fill.endX = 2000000;
    const std::vector<cSpan> spans = RectSpans(picture.GetRect());
    fill.Begin(&picture, picture.GetRect());
    // With the end point 2000000 away, Begin leaves the table empty, and FillSpans then draws
    // nothing.
    EXPECT_TRUE(fill.table.empty());
    fill.FillSpans(int32_t(spans.size()), spans.data());
    fill.End();
    EXPECT_TRUE(PainterTest::SamePixels(MakeFilled(8, 2, 0xFF123456), picture));
}

TEST(FillTest, CoincidentPointsKeepTheTable)
{
    cGradationFill fill;
    cPicture picture = MakeFilled(8, 2, 0xFF123456);
    const cSpan span = Span(0, 0, 8, 255);
    // Right after construction the table is empty: nothing is drawn.
    fill.endX = 0;
    // A fresh fill has an empty table, and Begin with coincident points does not build one, so
    // nothing is drawn.
    Pass(fill, &picture, {span});
    EXPECT_TRUE(PainterTest::SamePixels(MakeFilled(8, 2, 0xFF123456), picture));
    // A table left by an earlier pass (no End in between) is used as it was: entry 0 everywhere.
    fill.endX = 50;
    fill.Begin(&picture, picture.GetRect());
    fill.endX = 0;
    fill.Begin(&picture, picture.GetRect());
    // The second Begin, with coincident points, kept the 50 entries built by the first.
    ASSERT_EQ(fill.table.size(), 50u);
    fill.FillSpans(1, &span);
    // Every pixel of the span then takes entry 0.
    EXPECT_EQ(PixelAt(picture, 7, 0), fill.table[0]);
}

TEST(FillTest, FillPictureRoundsAndKeepsItsTable)
{
    const struct
    {
        GradationType type;
        int32_t ex, ey;
        int32_t px, py;
        size_t spanEntry, pictureEntry;
    } cases[] = {
        // A = B = 0.707 on the 45-degree axis: truncated 0, rounded 1.
        {GradationType::Rectangle, 10, 10, 1, 0, 0, 1},
        // Just left of the axis straight down: the angle term is -2.71, truncated to -2 (254
        // after adding n) and rounded down to -3 (253).
        {GradationType::Angle, 0, 20, -1 + 10, 15, 254, 253},
        {GradationType::Linear, 10, 10, 3, 4, 5, 5},
    };
    for (const auto& c : cases) {
        cGradationFill fill;
        fill.type = c.type;
        // Angle starts at (10, 0), so the test point just left of its downward axis stays inside
        // the picture.
        fill.startX = c.type == GradationType::Angle ? 10 : 0;
        fill.endX = fill.startX + c.ex;
        fill.endY = c.ey;
        cPicture bySpans = MakeFilled(32, 32, 0xFF000000);
        fill.Begin(&bySpans, bySpans.GetRect());
        const cSpan span = Span(c.px, c.py, 1, 255);
        fill.FillSpans(1, &span);
        // FillSpans truncates the computed index.
        EXPECT_EQ(PixelAt(bySpans, c.px, c.py), fill.table[c.spanEntry]) << int(c.type);
        fill.End();

        cPicture whole = MakeFilled(32, 32, 0xFF000000);
        // FillPicture rounds instead, so for Rectangle and Angle it picks a different entry at the
        // same pixel; for Linear both give entry 5.
        fill.FillPicture(whole);
        ASSERT_FALSE(fill.table.empty());  // no End: the table stays
        // FillPicture leaves the target set to the picture it filled, since no End follows.
        EXPECT_EQ(fill.target.picture, &whole);
        EXPECT_EQ(PixelAt(whole, c.px, c.py), fill.table[c.pictureEntry]) << int(c.type);
    }
}

TEST(FillTest, GradientCopyTakesEveryField)
{
    cGradationFill fill;
    fill.nonZero = true;
    fill.type = GradationType::Radial;
    fill.name.Assign(u"glow");
    fill.stops.colorStops.push_back({128, 0x00FF00, 3});
    fill.startX = 5;
    fill.endY = 40;
    cPicture picture = MakeFilled(4, 4, 0);
    fill.Begin(&picture, cRect(1, 2, 3, 4));
    // The copy is taken mid-pass, after Begin, so the table, passRect and target it must match are
    // the live values of that pass.
    const cGradationFill copy(fill);
    EXPECT_TRUE(copy.nonZero);
    EXPECT_EQ(copy.type, GradationType::Radial);
    EXPECT_TRUE(copy.name.IsEqual(u"glow"));
    EXPECT_EQ(copy.stops.colorStops.size(), 3u);
    EXPECT_EQ(copy.startX, 5);
    EXPECT_EQ(copy.endY, 40);
    EXPECT_EQ(copy.table, fill.table);
    EXPECT_EQ(copy.passRect, cRect(1, 2, 3, 4));
    // The copy points at the same picture as the original.
    EXPECT_EQ(copy.target.picture, &picture);
}

TEST(FillTest, HLSFromColorIgnoresAlpha)
{
    for (uint32_t colour : {0xFFFF0000u, 0x00FF0000u}) {
        // The colour constructor gives pure red hue 0, saturation 255 and lightness 127 whether
        // alpha is 0xFF or 0.
        const Painter::cHLS hls = Painter::cHLS(colour);
        EXPECT_EQ(hls.hue, 0);
        EXPECT_EQ(hls.saturation, 255);
        EXPECT_EQ(hls.lightness, 127);
    }
    const Painter::cHLS blue = Painter::cHLS(0x800000FF);
    EXPECT_EQ(blue.hue, 240);
}

TEST(FillTest, DumpsTheFourGradients)
{
    cPicture card = MakeFilled(512, 512, 0xFFFFFFFF);
    const struct
    {
        GradationType type;
        int32_t ox, oy;
        int32_t sx, sy, ex, ey;
    } tiles[] = {
        {GradationType::Linear, 0, 0, 20, 20, 236, 236},
        {GradationType::Radial, 256, 0, 128, 128, 128, 8},
        {GradationType::Rectangle, 0, 256, 128, 128, 228, 168},
        {GradationType::Angle, 256, 256, 128, 128, 200, 60},
    };
    for (const auto& t : tiles) {
        cGradationFill fill;
        fill.type = t.type;
        // Every tile uses the same four colour stops spread across the range and fully opaque
        // alpha stops at both ends.
        fill.stops.colorStops = {{0, 0xE02020, 0}, {96, 0xF0D020, 0}, {170, 0x2060E0, 0}, {255, 0x102040, 0}};
        fill.stops.alphaStops = {{0, 255}, {255, 255}};
        fill.startX = t.ox + t.sx;
        fill.startY = t.oy + t.sy;
        fill.endX = t.ox + t.ex;
        fill.endY = t.oy + t.ey;
        // Each tile's points are offset by its quadrant origin, and its spans cover only that 256
        // by 256 quadrant.
        Pass(fill, &card, RectSpans(cRect(t.ox, t.oy, t.ox + 256, t.oy + 256)));
    }
    PainterTest::dump("gradients", card);
    // The dumped card is for viewing; the only check is that two far corners of the linear tile
    // differ.
    EXPECT_NE(PixelAt(card, 10, 10), PixelAt(card, 250, 250));
}
