/*
 * Tests cPicture's drawing operations: copying and compositing, rectangle and line fills,
 * gradients, checkerboards, lines, ellipses and content bounds, plus the wide 64-bit multiply
 * helpers. Most cases build small pictures from text rows through kLegend, draw on a fresh target,
 * and compare the result back as text, raw pixels or per-pixel alpha. The helpers AlphaOf, Line,
 * RowWidths and ExpectCleanSmoothEllipse turn a drawn picture into plain numbers, so that many
 * shapes can be checked from one table. Clipping is set with SetClip before each operation and is
 * expected to bound every drawing call except Fill.
 */
#include "painter/Picture.h"
#include "painter/WideMul_p.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Painter::cPicture;
using PainterTest::MakeFilled;
using PainterTest::MakeFromText;
using PainterTest::PixelAt;
using PainterTest::TextOf;

namespace
{

// Maps each text character to a 32-bit pixel with alpha in the top byte; 'b' is the only entry
// with alpha 0, which the Composite cases rely on.
const std::map<char, uint32_t> kLegend = {
    {'.', 0xFF000000}, {'#', 0xFFFFFFFF}, {'a', 0xFF0000AA}, {'b', 0x00BB0000}, {'c', 0xFF00CC00}, {'d', 0xFFDD0000},
};

TEST(PictureDraw, ClippingOfPlacedAndFilledRectangles)
{
    using Op = std::function<void(cPicture& target, const cPicture& source)>;
    // One clipping scenario: a named clip rectangle, the operation run on a 4x2 black target, and
    // the expected rows as legend text.
    struct Case {
        const char* name;
        cRect clip;
        Op op;
        std::vector<std::string> expected;
    };
    // Rectangles are left, top, right, bottom with the right and bottom edges exclusive: full
    // covers the whole target, and middle keeps only columns 1 and 2.
    const cRect full(0, 0, 4, 2), middle(1, 0, 3, 2);
    // The whole one-row source, all four pixels "abcd".
    const cRect all(0, 0, 4, 1);
    // Example: "CopyRect left" places the source at x = -2, so a and b fall off the left edge and
    // c and d land in columns 0 and 1. In "Composite clip", a lands in column 1, b (alpha 0)
    // leaves column 2 black, and c falls outside the middle clip.
    const Case cases[] = {
        {"CopyRect left", full, [&](cPicture& t, const cPicture& s) { t.CopyRect(-2, 0, s, all); }, {"cd..", "...."}},
        {"CopyRect right bottom", full, [&](cPicture& t, const cPicture& s) { t.CopyRect(2, 1, s, all); }, {"....", "..ab"}},
        {"CopyRect beyond right", full, [&](cPicture& t, const cPicture& s) { t.CopyRect(4, 0, s, all); }, {"....", "...."}},
        {"CopyRect above", full, [&](cPicture& t, const cPicture& s) { t.CopyRect(0, -1, s, all); }, {"....", "...."}},
        {"CopyRect clip", middle, [&](cPicture& t, const cPicture& s) { t.CopyRect(0, 0, s, all); }, {".bc.", "...."}},
        {"CopyRect part", full, [&](cPicture& t, const cPicture& s) { t.CopyRect(3, 1, s, cRect(1, 0, 3, 1)); }, {"....", "...b"}},
        // b has alpha 0: compositing leaves the pixel under it.
        {"Composite left", full, [&](cPicture& t, const cPicture& s) { t.Composite(-1, 0, s, all); }, {".cd.", "...."}},
        {"Composite clip", middle, [&](cPicture& t, const cPicture& s) { t.Composite(1, 1, s, all); }, {"....", ".a.."}},
        {"CompositeOpacity 0", full, [&](cPicture& t, const cPicture& s) { t.CompositeOpacity(0, 0, s, all, 0); }, {"....", "...."}},
        {"FillRect left", full, [](cPicture& t, const cPicture&) { t.FillRect(cRect(-2, 0, 1, 1), 0xFFFFFFFF); }, {"#...", "...."}},
        {"FillRect no width", full, [](cPicture& t, const cPicture&) { t.FillRect(cRect(2, 0, 2, 2), 0xFFFFFFFF); }, {"....", "...."}},
        {"FillRect reversed", full, [](cPicture& t, const cPicture&) { t.FillRect(cRect(3, 0, 1, 2), 0xFFFFFFFF); }, {"....", "...."}},
        {"FillRect beyond", full, [](cPicture& t, const cPicture&) { t.FillRect(cRect(1, 1, 9, 9), 0xFFFFFFFF); }, {"....", ".###"}},
        {"FillRect clip", middle, [](cPicture& t, const cPicture&) { t.FillRect(cRect(0, 0, 4, 2), 0xFFFFFFFF); }, {".##.", ".##."}},
        {"HLine whole row", full, [](cPicture& t, const cPicture&) { t.HLine(0, 0, 4, 0xFFFFFFFF); }, {"####", "...."}},
        {"HLine from left", full, [](cPicture& t, const cPicture&) { t.HLine(-5, 1, 2, 0xFFFFFFFF); }, {"....", "##.."}},
        {"HLine below", full, [](cPicture& t, const cPicture&) { t.HLine(0, 2, 4, 0xFFFFFFFF); }, {"....", "...."}},
        {"HLine ends at clip", middle, [](cPicture& t, const cPicture&) { t.HLine(-1, 0, 1, 0xFFFFFFFF); }, {"....", "...."}},
        {"HLine clip", middle, [](cPicture& t, const cPicture&) { t.HLine(0, 0, 4, 0xFFFFFFFF); }, {".##.", "...."}},
        {"VLine clip", middle, [](cPicture& t, const cPicture&) { t.VLine(2, -3, 9, 0xFFFFFFFF); }, {"..#.", "..#."}},
    };
    // A single read-only source serves every case.
    const cPicture source = MakeFromText({"abcd"}, kLegend);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each case, so no case sees pixels drawn by an earlier one.
        cPicture target = MakeFromText({"....", "...."}, kLegend);
        target.SetClip(c.clip);
        c.op(target, source);
        EXPECT_EQ(TextOf(target, kLegend), c.expected);
    }
}

TEST(PictureDraw, BlendHLineBlendsAndSetOpaqueSetsAlpha)
{
    cPicture picture = MakeFilled(3, 1, 0x00000000);
    // The end x is exclusive, so only columns 1 and 2 change; over a fully transparent pixel, the
    // blend result is the colour itself.
    picture.BlendHLine(1, 0, 3, 0x80FF0000);
    EXPECT_EQ(PainterTest::PixelsOf(picture), (std::vector<uint32_t>{0, 0x80FF0000, 0x80FF0000}));
    // SetOpaque raises alpha to 0xFF in columns 0 and 1 and leaves their colour bytes as they
    // were; column 2 keeps alpha 0x80.
    picture.SetOpaque(cRect(0, 0, 2, 1));
    EXPECT_EQ(PainterTest::PixelsOf(picture), (std::vector<uint32_t>{0xFF000000, 0xFFFF0000, 0x80FF0000}));
}

// Fill writes only as many low bytes of the colour as the format's pixel holds, and it ignores the
// clip.
TEST(PictureDraw, FillFollowsTheDepth)
{
    cPicture grey;
    ASSERT_TRUE(grey.Create(Painter::PixelFormat::Indexed8, 3, 2));
    grey.Fill(0x12345678);
    // One byte per pixel: the last pixel of row 1 holds only the lowest byte of the colour.
    EXPECT_EQ(grey.GetRow(1)[2], 0x78);
    cPicture words;
    ASSERT_TRUE(words.Create(Painter::PixelFormat::Rgb16, 3, 1));
    words.Fill(0x12345678);
    // Two bytes per pixel: pixel 2 starts at byte 4 and stores the low 16 bits with the low byte
    // first.
    EXPECT_EQ(words.GetRow(0)[4], 0x78);
    EXPECT_EQ(words.GetRow(0)[5], 0x56);
    cPicture full = MakeFilled(2, 2, 0);
    full.SetClip(cRect(0, 0, 1, 1));
    full.Fill(0xFF010203);
    EXPECT_EQ(PixelAt(full, 1, 1), 0xFF010203u);  // the clip does not apply
}

// GetContentBounds returns the smallest rectangle holding every pixel that differs from the given
// background, or an empty cRect when none does.
TEST(PictureDraw, GetContentBounds)
{
    cPicture picture = MakeFilled(8, 8, 0xFF000000);
    EXPECT_EQ(picture.GetContentBounds(0xFF000000, picture.GetRect()), cRect());
    reinterpret_cast<uint32_t*>(picture.GetRow(4))[3] = 0xFF000001;
    // A single odd pixel at (3, 4) gives a one-pixel rectangle, since the right and bottom edges
    // are exclusive.
    EXPECT_EQ(picture.GetContentBounds(0xFF000000, picture.GetRect()), cRect(3, 4, 4, 5));
    reinterpret_cast<uint32_t*>(picture.GetRow(6))[1] = 0xFE000000;
    // A second pixel at (1, 6) that differs only in alpha widens the bounds to columns 1..3 and
    // rows 4..6.
    EXPECT_EQ(picture.GetContentBounds(0xFF000000, picture.GetRect()), cRect(1, 4, 4, 7));
    // Only pixels inside the given rectangle count.
    EXPECT_EQ(picture.GetContentBounds(0xFF000000, cRect(2, 0, 8, 8)), cRect(3, 4, 4, 5));
    // Rows 0..3 hold neither odd pixel.
    EXPECT_EQ(picture.GetContentBounds(0xFF000000, cRect(0, 0, 8, 4)), cRect());
}

TEST(PictureDraw, GradientRectStoresEveryChannel)
{
    // A vertical gradient over 4 rows steps each channel by 255 / 4 per row, truncated: 0, 63,
    // 127, 191. The end colour itself is never reached.
    cPicture column = MakeFilled(2, 4, 0x80FFFFFF);
    column.GradientRect(true, 0xFF000000, 0xFFFFFFFF, column.GetRect());
    EXPECT_EQ(PainterTest::PixelsOf(column), (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF3F3F3F, 0xFF3F3F3F,
                                                                     0xFF7F7F7F, 0xFF7F7F7F, 0xFFBFBFBF, 0xFFBFBFBF}));
    // Alpha is stored, not blended; lines left and right of the clip are skipped.
    cPicture row = MakeFilled(4, 1, 0xFFFFFFFF);
    row.SetClip(cRect(1, 0, 3, 1));
    // Horizontal over 4 columns: pixel 1 gets a quarter of each end channel (0x80 / 4 = 0x20, 0x40
    // / 4 = 0x10, 0x20 / 4 = 0x08). Its alpha 0x20 replaces the old 0xFF instead of mixing with
    // it.
    row.GradientRect(false, 0x00000000, 0x80402000, cRect(0, 0, 4, 1));
    EXPECT_EQ(PainterTest::PixelsOf(row), (std::vector<uint32_t>{0xFFFFFFFF, 0x20100800, 0x40201000, 0xFFFFFFFF}));
    // The rectangle's bottom lies above its top, and pixel (1, 0) keeps the value written before.
    row.GradientRect(true, 0, 0, cRect(0, 3, 4, 1));  // no height: nothing
    EXPECT_EQ(PixelAt(row, 1, 0), 0x20100800u);
}

TEST(PictureDraw, Checkerboards)
{
    cPicture picture = MakeFilled(5, 3, 0);
    // After ordering, the rectangle covers the whole picture; 2x2 cells alternate starting with
    // the first colour at the origin, so row 2 begins the next band of cells.
    picture.FillChecker(0xFF000000, 0xFFFFFFFF, cRect(5, 3, 0, 0), 2, 2);  // the rectangle is ordered first
    EXPECT_EQ(TextOf(picture, kLegend), (std::vector<std::string>{"..##.", "..##.", "##..#"}));
    // A cell side <= 0 counts as 1.
    picture.FillChecker(0xFF000000, 0xFFFFFFFF, picture.GetRect(), 0, -3);
    EXPECT_EQ(TextOf(picture, kLegend), (std::vector<std::string>{".#.#.", "#.#.#", ".#.#."}));

    // Behind: opaque pixels stay, transparent ones take the cell, others mix.
    cPicture behind = PainterTest::MakePicture(3, 1, {0xFF0000AA, 0x00000000, 0x80FFFFFF});
    // With 1x1 cells the cells run black, white, black: pixel 1 (transparent) takes white, and
    // pixel 2 (half-white over a black cell) mixes to opaque mid-grey.
    behind.FillCheckerBehind(0xFF000000, 0xFFFFFFFF, behind.GetRect(), 1, 1);
    EXPECT_EQ(PainterTest::PixelsOf(behind), (std::vector<uint32_t>{0xFF0000AA, 0xFFFFFFFF, 0xFF808080}));
}

// The alpha of every pixel after drawing an opaque colour on a transparent picture.
std::vector<std::vector<int>> AlphaOf(const cPicture& picture)
{
    // One row per picture row, each entry the top byte of a pixel.
    std::vector<std::vector<int>> rows(picture.GetHeight());
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            rows[y].push_back(int(PixelAt(picture, x, y) >> 24));
    return rows;
}

// Draws an opaque line on a transparent w x h picture; because the colour's alpha is 0xFF, the
// alpha grid shows each pixel's coverage.
std::vector<std::vector<int>> Line(int w, int h, bool antiAlias, int x1, int y1, int x2, int y2)
{
    cPicture picture = MakeFilled(w, h, 0);
    picture.DrawLine(0xFF3060FF, antiAlias, x1, y1, x2, y2);
    return AlphaOf(picture);
}

TEST(PictureDraw, Lines)
{
    using Grid = std::vector<std::vector<int>>;
    struct Case {
        const char* name;
        bool antiAlias;
        int x1, y1, x2, y2;
        Grid expected;
    };
    // In "Bresenham x-major" from (0, 0) to (3, 1), the line steps down halfway, giving two pixels
    // on each row.
    const Case cases[] = {
        {"Bresenham x-major", false, 0, 0, 3, 1, {{255, 255, 0, 0, 0}, {0, 0, 255, 255, 0}}},
        // Clipped at the top edge to (1, 1)-(0, 0).
        {"Bresenham y-major backwards", false, 1, 1, 0, -2, {{255, 0, 0, 0, 0}, {0, 255, 0, 0, 0}}},
        {"Wu horizontal", true, 3, 1, 0, 1, {{0, 0, 0, 0, 0}, {255, 255, 255, 255, 0}}},
        {"Wu vertical", true, 4, 1, 4, 0, {{0, 0, 0, 0, 255}, {0, 0, 0, 0, 255}}},
        {"Wu diagonal", true, 3, 0, 2, 1, {{0, 0, 0, 255, 0}, {0, 0, 255, 0, 0}}},
        // adj = 65536 / 4: weights 64, 128, 192, then the carry lands on the end point.
        {"Wu x-major", true, 0, 0, 4, 1, {{255, 191, 127, 63, 0}, {0, 64, 128, 192, 255}}},
        // adj = 65536 / 3 = 21845 never carries: the last pair ends with its second pixel.
        {"Wu x-major thirds", true, 0, 0, 3, 1, {{255, 170, 85, 0, 0}, {0, 85, 170, 255, 0}}},
        // End points in either order give the same line; here x runs backwards.
        {"Wu x-major leftward", true, 0, 1, 4, 0, {{0, 63, 127, 191, 255}, {255, 192, 128, 64, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case draws on a 5x2 picture.
        EXPECT_EQ(Line(5, 2, c.antiAlias, c.x1, c.y1, c.x2, c.y2), c.expected);
    }
    // The transposed form of "Wu x-major": on a 2x5 picture, the weights run down the rows instead
    // of across the columns.
    const Grid yMajor = {{255, 0}, {191, 64}, {127, 128}, {63, 192}, {0, 255}};
    EXPECT_EQ(Line(2, 5, true, 0, 0, 1, 4), yMajor);
    // Swapping the end points must give the same grid.
    EXPECT_EQ(Line(2, 5, true, 1, 4, 0, 0), yMajor);
    // A line through the clip is clipped first.
    EXPECT_EQ(Line(3, 1, false, -5, 0, 10, 0), (Grid{{255, 255, 255}}));
    // A line entirely below the one-row picture leaves every pixel untouched.
    EXPECT_EQ(Line(3, 1, true, -5, 3, 10, 3), (Grid{{0, 0, 0}}));
}

// Pixels with any alpha per row, and whether each row's run is centred in the rectangle.
std::vector<int> RowWidths(const cPicture& picture)
{
    // The run checks below also fail for a row with no pixel at all (first and last stay -1), so
    // every row must be reached.
    std::vector<int> widths;
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        int count = 0, first = -1, last = -1;
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            if (PixelAt(picture, x, y) >> 24) {
                ++count;
                last = x;
                if (first < 0)
                    first = x;
            }
        // If the row has no gap, its pixel count equals the distance from the first pixel to the
        // last.
        EXPECT_EQ(last - first + 1, count) << "row " << y << " has a gap";
        // A centred run has as many empty pixels after its last pixel as before its first.
        EXPECT_EQ(first, picture.GetWidth() - 1 - last) << "row " << y << " is not centred";
        widths.push_back(count);
    }
    return widths;
}

TEST(PictureDraw, PlainEllipseRowWidths)
{
    struct Case {
        int w, h;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {8, 8, {4, 6, 6, 8, 8, 6, 6, 4}}, {5, 5, {3, 5, 5, 5, 3}}, {7, 3, {7, 7, 7}}, {1, 1, {1}}, {4, 1, {4}}, {1, 3, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        cPicture picture = MakeFilled(c.w, c.h, 0);
        // The reversed rectangle is ordered by FillEllipse and then covers the whole picture, so
        // each expected row width is measured against the full width.
        picture.FillEllipse(0xFFFFFFFF, false, cRect(c.w, c.h, 0, 0));
        EXPECT_EQ(RowWidths(picture), c.widths) << c.w << "x" << c.h;
    }
}

// Draws an anti-aliased ellipse in a rectangle with a margin of 3 around it and checks that
// nothing lies outside the rectangle, that the shape is mirror-symmetric both ways and reaches
// every row and column. (One-row and one-column shapes peak at i = n / 2: their first pixel
// gets coverage 0 and they are not symmetric.)
void ExpectCleanSmoothEllipse(int w, int h)
{
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    // The margin of 3 on each side leaves room to detect pixels drawn outside the rectangle.
    cPicture picture = MakeFilled(w + 6, h + 6, 0);
    picture.FillEllipse(0xFF2040FF, true, cRect(3, 3, 3 + w, 3 + h));
    int outside = 0, asymmetric = 0, empty = 0;
    for (int y = 0; y < h + 6; ++y)
        for (int x = 0; x < w + 6; ++x) {
            const uint32_t p = PixelAt(picture, x, y);
            const bool inside = x >= 3 && x < 3 + w && y >= 3 && y < 3 + h;
            if (!inside && p != 0)
                ++outside;
            // For a picture of width w + 6, the horizontal mirror of x is w + 5 - x; rows are
            // mirrored the same way.
            if (p != PixelAt(picture, w + 5 - x, y) || p != PixelAt(picture, x, h + 5 - y))
                ++asymmetric;
        }
    // Every row and column of the rectangle is reached.
    for (int y = 3; y < 3 + h; ++y)
        empty += PixelAt(picture, 3 + w / 2, y) == 0;
    for (int x = 3; x < 3 + w; ++x)
        empty += PixelAt(picture, x, 3 + h / 2) == 0;
    EXPECT_EQ(outside, 0);
    if (w > 1 && h > 1) {
        EXPECT_EQ(asymmetric, 0);
        EXPECT_EQ(empty, 0);
    }
}

TEST(PictureDraw, SmoothEllipseIsSymmetricAndStaysInItsRectangle)
{
    // Every size from 1x1 to 24x24, covering both odd and even axes.
    for (int w = 1; w <= 24; ++w)
        for (int h = 1; h <= 24; ++h)
            ExpectCleanSmoothEllipse(w, h);
    // Extreme aspect ratios and a size above 256 on each axis.
    const std::pair<int, int> larger[] = {{101, 61}, {2, 90}, {90, 3}, {257, 256}};
    for (auto [w, h] : larger)
        ExpectCleanSmoothEllipse(w, h);
}

TEST(PictureDraw, SmoothEllipseSmallShapes)
{
    cPicture dot = MakeFilled(3, 3, 0);
    dot.FillEllipse(0xFFFFFFFF, true, cRect(1, 1, 2, 2));
    EXPECT_EQ(PixelAt(dot, 1, 1), 0xC8FFFFFFu);  // coverage 200
    EXPECT_EQ(PixelAt(dot, 0, 0), 0u);

    // One row: coverage cos((i - n / 2) * pi / n) * 255, truncated.
    cPicture row = MakeFilled(4, 1, 0);
    row.FillEllipse(0xFFFFFFFF, true, row.GetRect());
    // For n = 4: at i = 0, cos(-pi / 2) gives 0; at i = 1, cos(-pi / 4) * 255 = 180.3, truncated
    // to 180; at i = 2 the peak is 255.
    EXPECT_EQ(AlphaOf(row), (std::vector<std::vector<int>>{{0, 180, 255, 180}}));
    cPicture column = MakeFilled(1, 4, 0);
    column.FillEllipse(0xFFFFFFFF, true, column.GetRect());
    EXPECT_EQ(AlphaOf(column), (std::vector<std::vector<int>>{{0}, {180}, {255}, {180}}));
}

TEST(PictureDraw, LongThinEllipses)
{
    // 16 x the semi-axis squared exceeds 32 bits here; the sanitizer build checks the arithmetic.
    for (bool antiAlias : {false, true}) {
        cPicture picture = MakeFilled(6000, 10, 0);
        picture.FillEllipse(0xFFFFFFFF, antiAlias, picture.GetRect());
        // The centre of the long axis is fully covered.
        EXPECT_EQ(PixelAt(picture, 3000, 5), 0xFFFFFFFFu);
        EXPECT_EQ(PixelAt(picture, 0, 0), 0u);
        int asymmetric = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 6000; ++x)
                asymmetric += PixelAt(picture, x, y) != PixelAt(picture, 5999 - x, 9 - y);
        EXPECT_EQ(asymmetric, 0);
    }
}

TEST(PictureDraw, HugeEllipseSeenThroughAPicture)
{
    // A 40000 x 40000 circle around a small picture: its squared sub-sample distances need more
    // than 64 bits. The picture lies well inside, so every pixel is covered once.
    for (bool antiAlias : {false, true}) {
        cPicture picture = MakeFilled(50, 50, 0);
        // The circle is centred on (25, 25), the picture's own centre, with radius 20000, so the
        // 50x50 picture lies far inside it.
        picture.FillEllipse(0x80FFFFFF, antiAlias, cRect(-19975, -19975, 20025, 20025));
        EXPECT_EQ(PainterTest::DiffPictures(MakeFilled(50, 50, 0x80FFFFFF), picture), "");
    }
    // Next to the top of the circle: covered below the boundary, untouched above it.
    cPicture edge = MakeFilled(5, 5, 0);
    // The circle's top edge is at y = 2 and its centre at x = 2.5, so column 2 runs through the
    // topmost part of the circle.
    edge.FillEllipse(0xFFFFFFFF, false, cRect(-19998, 2, 20003, 40002));
    EXPECT_EQ(PixelAt(edge, 2, 1), 0u);
    EXPECT_EQ(PixelAt(edge, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(edge, 2, 4), 0xFFFFFFFFu);
}

TEST(PictureDraw, WideProductsMatchNativeOnes)
{
#ifdef __SIZEOF_INT128__
    // Zero, one, the 32-bit boundary, a mixed pattern, all ones and the top bit alone: every pair
    // is tried.
    const uint64_t values[] = {0, 1, 0xFFFFFFFFu, 0x100000000u, 0x123456789ABCDEFu, ~uint64_t(0), uint64_t(1) << 63};
    for (uint64_t a : values)
        for (uint64_t b : values) {
            const unsigned __int128 native = static_cast<unsigned __int128>(a) * b;
            const Painter::cWide wide = Painter::MulWide(a, b);
            EXPECT_EQ(wide.lo, static_cast<uint64_t>(native));
            EXPECT_EQ(wide.hi, static_cast<uint64_t>(native >> 64));
            // Adding b * 2^60 pushes the low half past 64 bits for large b, which tests the carry
            // from lo into hi in AddWide.
            const unsigned __int128 sum = native + (static_cast<unsigned __int128>(b) << 60);
            const Painter::cWide wideSum = Painter::AddWide(wide, Painter::MulWide(b, uint64_t(1) << 60));
            EXPECT_EQ(wideSum.lo, static_cast<uint64_t>(sum));
            EXPECT_EQ(wideSum.hi, static_cast<uint64_t>(sum >> 64));
        }
#else
    // Without a native 128-bit type there is nothing to compare against.
    GTEST_SKIP() << "no native 128-bit integers on this target";
#endif
}

}  // namespace
