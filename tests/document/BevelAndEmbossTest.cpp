/*
 * Tests for the bevel-and-emboss style item. Each test builds a source layer, either a grey square
 * on transparency or a text layer. It configures a bevel through Bevel, renders with RenderItem,
 * and compares the result with the source shifted into the item's extent by SourceInExtent. The
 * tests pin the defaults and extent growth, the exact band width, a few shaded values, confinement
 * of outer bevels, and the no-op at depth zero. They also check the highlight/shadow swap,
 * one-thread versus many-thread equality, and bounds under extreme settings. The last test checks
 * BuildNormalMap entry by entry against StampedMap, a plain reference stamping loop.
 */
#include "document/BevelAndEmboss.h"

#include "StyleTestLayers.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using KwTest::cPoolThreads;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using StyleTest::ExtentOf;
using StyleTest::RenderItem;

namespace
{

constexpr uint32_t kGrey = 0xFF808080;

// A grey square of side `side` in the middle of a transparent picture of side `side + 2 * margin`.
Painter::cPicture SquareLayer(int32_t side, int32_t margin)
{
    // Fill(0) makes the margin fully transparent and the square fully opaque. For example, side 30
    // and margin 10 give a 50x50 picture with the square on columns and rows 10 to 39.
    Painter::cPicture layer;
    layer.Create32(side + 2 * margin, side + 2 * margin);
    layer.Fill(0);
    layer.FillRect(cRect(margin, margin, margin + side, margin + side), kGrey);
    return layer;
}

// Depth, altitude and both colours keep their defaults. The default angle of 225 matches the
// default item, and 180 puts the light on the left.
Style::cStyle::cBevelAndEmboss Bevel(int32_t kind, int32_t size, int32_t soften, int32_t angle = 225)
{
    Style::cStyle::cBevelAndEmboss bevel;
    bevel.kind = kind;
    bevel.size = size;
    bevel.soften = soften;
    bevel.angle = angle;
    return bevel;
}

// The source placed where the item's render puts it.
Painter::cPicture SourceInExtent(const Style::cStyle::cItem& item, const Painter::cPicture& source)
{
    // Outer kinds give an extent with negative left and top. For kind 1, size 10 on an 8x6 source,
    // the extent is {-10, -10, 18, 16}, so the output is 28x26 with the source copied to (10, 10).
    const cRect extent = ExtentOf(item, 0, 0, source.GetWidth(), source.GetHeight());
    Painter::cPicture out;
    out.Create32(extent.GetWidth(), extent.GetHeight());
    out.Fill(0);
    out.CopyRect(-extent.left, -extent.top, source, source.GetRect());
    return out;
}

}  // namespace

TEST(BevelAndEmboss, DefaultsExtentAndLight)
{
    const Style::cStyle::cBevelAndEmboss bevel;
    EXPECT_EQ(0, bevel.kind);
    EXPECT_EQ(10, bevel.size);
    EXPECT_EQ(2, bevel.soften);
    EXPECT_EQ(50, bevel.depth);
    EXPECT_FALSE(bevel.directionDown);
    EXPECT_EQ(45, bevel.altitude);
    EXPECT_EQ(0xFFFFFFFFu, bevel.highlightColour);
    EXPECT_EQ(0xFF000000u, bevel.shadowColour);
    // Pins the light vector the default angle 225 and altitude 45 produce.
    int32_t x = 0, y = 0, z = 0;
    bevel.GetLight(x, y, z);
    EXPECT_EQ(-73, x);
    EXPECT_EQ(-73, y);
    EXPECT_EQ(73, z);

    // Kind 0 keeps the source rectangle, and kinds 1 to 3 grow by size on every side. A negative
    // size grows nothing, size 500 grows by only 127, and the unknown kind 7 grows nothing.
    struct
    {
        int32_t kind, size;
        cRect expected;
    } const cases[] = {
        {0, 10, {0, 0, 8, 6}},     {1, 10, {-10, -10, 18, 16}}, {2, 3, {-3, -3, 11, 9}},
        {3, 3, {-3, -3, 11, 9}},   {1, -5, {0, 0, 8, 6}},       {1, 500, {-127, -127, 135, 133}},
        {7, 10, {0, 0, 8, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ExtentOf(Bevel(c.kind, c.size, 0), 0, 0, 8, 6)) << c.kind << " " << c.size;
}

TEST(BevelAndEmboss, InnerBandIsExactlySizeWideOnEverySide)
{
    // Inner bevel with the light from the left. Kind 0 draws only inside the shape, so the output
    // keeps the source rectangle.
    const int32_t side = 30, margin = 10;
    const Painter::cPicture source = SquareLayer(side, margin);
    for (int32_t size : {1, 5, 12}) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(0, size, 0, 180);
        const Painter::cPicture out = RenderItem(bevel, source);
        ASSERT_TRUE(out.GetRect() == source.GetRect());
        for (int32_t y = 0; y < source.GetHeight(); ++y) {
            for (int32_t x = 0; x < source.GetWidth(); ++x) {
                const int32_t i = x - margin, j = y - margin;
                const bool inside = i >= 0 && i < side && j >= 0 && j < side;
                // The band is the square's pixels whose nearest edge lies fewer than size pixels
                // away. With size 5, i = 4 is in the band and i = 5 is not.
                const bool inBand = inside && std::min(std::min(i, j), std::min(side - 1 - i, side - 1 - j)) < size;
                const bool changed = PixelAt(out, x, y) != PixelAt(source, x, y);
                // Outside the band nothing may change, neither the transparent margin nor the
                // square's flat centre.
                if (!inBand) {
                    ASSERT_FALSE(changed) << "size " << size << " at " << x << "," << y;
                }
                // Across the middle row and column every band pixel is shaded.
                if (inBand && (x == margin + side / 2 || y == margin + side / 2)) {
                    ASSERT_TRUE(changed) << "size " << size << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(BevelAndEmboss, ShadesByTheLitNormal)
{
    // Light from the left at altitude 45: (-104, 0, 72). The band pixels next to the left and
    // right edges of the square's middle row take the diagonal entry of the edge pixel above
    // them, first in row order among the equally near ones: (x, y, z) = (-+79, -79, 79), lit
    // to g = 109 on the left and -19 on the right at depth 50.
    struct
    {
        int32_t kind;
        uint32_t squareColour;
        int32_t x, y;
        uint32_t expected;
    } const cases[] = {
        {0, kGrey, 10, 30, 0xFFB6B6B6},       // opaque highlight: 128 + 109 * 127 / 255
        {0, kGrey, 49, 30, 0xFF777777},       // opaque shadow: 128 - 19 * 128 / 255
        {0, 0x80808080, 10, 30, 0x9BABABAB},  // alpha 128: v 54, alpha 155, weight 88
        {1, kGrey, 14, 35, 0x6DFFFFFF},       // outside, left: highlight of alpha 109
        {1, kGrey, 55, 35, 0x13000000},       // outside, right: shadow of alpha 19
    };
    // A fresh layer per case, so the half-alpha square of one case does not carry into the next.
    for (const auto& c : cases) {
        Painter::cPicture source = SquareLayer(40, 10);
        // The 40-pixel square spans 10 to 49, so x 10 and 49 are the edge columns of the middle
        // row 30. For kind 1 the extent grows by 5, so output (14, 35) and (55, 35) are source (9,
        // 30) and (50, 30), one pixel beside each edge.
        source.FillRect(cRect(10, 10, 50, 50), c.squareColour);
        Style::cStyle::cBevelAndEmboss bevel = Bevel(c.kind, 5, 0, 180);
        const Painter::cPicture out = RenderItem(bevel, source);
        EXPECT_EQ(c.expected, PixelAt(out, c.x, c.y)) << std::hex << c.kind << " at " << std::dec << c.x << "," << c.y;
    }
}

TEST(BevelAndEmboss, OuterBevelDrawsOnlyInTheBandOutside)
{
    // Kinds 1 and 2 both draw outside the shape. Soften widens how far that drawing may reach.
    const int32_t side = 20, margin = 8, size = 4, soften = 2;
    const Painter::cPicture source = SquareLayer(side, margin);
    for (int32_t kind : {1, 2}) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(kind, size, soften);
        const Painter::cPicture placed = SourceInExtent(bevel, source);
        const Painter::cPicture out = RenderItem(bevel, source);
        ASSERT_TRUE(out.GetRect() == placed.GetRect());
        // The extent grows by size on the left and top, so the square sits at 12 to 31 in the
        // output.
        const int32_t first = margin + size, last = margin + size + side;  // the square in out
        int32_t outside = 0;
        for (int32_t y = 0; y < out.GetHeight(); ++y) {
            for (int32_t x = 0; x < out.GetWidth(); ++x) {
                const bool inSquare = x >= first && x < last && y >= first && y < last;
                // Softening spreads the band's entries by its radius over the outside.
                const int32_t reach = size + soften;
                const bool nearSquare = x >= first - reach && x < last + reach && y >= first - reach && y < last + reach;
                const bool changed = PixelAt(out, x, y) != PixelAt(placed, x, y);
                // Only kind 1 must leave the square itself untouched; kind 2 may also shade inside
                // it.
                if (kind == 1 && inSquare) {
                    ASSERT_FALSE(changed) << x << "," << y;
                }
                if (!nearSquare) {
                    ASSERT_FALSE(changed) << kind << " at " << x << "," << y;
                }
                outside += changed && !inSquare;
            }
        }
        // More than 80 changed pixels outside the square shows the band around it is actually
        // drawn.
        EXPECT_GT(outside, 4 * side) << kind;
    }
}

TEST(BevelAndEmboss, DepthZeroChangesNothing)
{
    const Painter::cPicture source = StyleTest::MakeTextLayer(90, 60, 0xFF3060C0);
    for (int32_t kind = 0; kind <= 3; ++kind) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(kind, 6, 2);
        // With depth 0 every kind must reproduce the placed source exactly.
        bevel.depth = 0;
        EXPECT_TRUE(SamePixels(SourceInExtent(bevel, source), RenderItem(bevel, source))) << kind;
    }
}

TEST(BevelAndEmboss, DirectionDownSwapsHighlightAndShadow)
{
    const Painter::cPicture source = SquareLayer(30, 10);
    // Row 25 is the square's middle row, and x 11 and 38 lie in the band just inside its left and
    // right edges. Blue is compared with the untouched grey level 0x80.
    const auto blue = [](const Painter::cPicture& p, int32_t x) { return int32_t(PixelAt(p, x, 25) & 0xFF); };
    for (bool down : {false, true}) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(0, 5, 0, 180);  // light from the left
        bevel.directionDown = down;
        const Painter::cPicture out = RenderItem(bevel, source);
        const int32_t left = blue(out, 11), right = blue(out, 38);
        if (!down) {
            EXPECT_GT(left, 0x80);
            EXPECT_LT(right, 0x80);
        } else {
            EXPECT_LT(left, 0x80);
            EXPECT_GT(right, 0x80);
        }
    }
}

TEST(BevelAndEmboss, TransparentHighlightLeavesOnlyShadows)
{
    const Painter::cPicture source = SquareLayer(30, 10);
    for (int32_t kind = 0; kind <= 3; ++kind) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(kind, 5, 2, 180);
        // A highlight of alpha 0 should contribute nothing, leaving only shadow shading.
        bevel.highlightColour = 0x00FFFFFF;
        const Painter::cPicture placed = SourceInExtent(bevel, source);
        const Painter::cPicture out = RenderItem(bevel, source);
        int32_t darker = 0;
        for (int32_t y = 0; y < out.GetHeight(); ++y) {
            for (int32_t x = 0; x < out.GetWidth(); ++x) {
                const uint32_t before = PixelAt(placed, x, y), after = PixelAt(out, x, y);
                // A transparent placed pixel may only gain the black shadow colour, so its blue
                // must stay 0.
                if (before == after)
                    continue;
                // Inside, grey only darkens; outside, only shadow colour appears.
                ASSERT_LE(after & 0xFF, (before >> 24) != 0 ? before & 0xFF : 0u) << kind << " at " << x << "," << y;
                ++darker;
            }
        }
        EXPECT_GT(darker, 0) << kind;
    }
}

TEST(BevelAndEmboss, OneThreadAndManyThreadsGiveTheSameBytes)
{
    const Painter::cPicture source = StyleTest::MakeTextLayer(170, 110, 0xF0C08040);
    for (int32_t kind = 0; kind <= 3; ++kind) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(kind, 7, 3, 120);
        Painter::cPicture one, many;
        {
            // The scoped cPoolThreads sets the pool's thread count for its block only. The two
            // renders must match byte for byte.
            cPoolThreads threads(1);
            one = RenderItem(bevel, source);
        }
        {
            cPoolThreads threads(8);
            many = RenderItem(bevel, source);
        }
        EXPECT_TRUE(SamePixels(one, many)) << kind;
    }
}

TEST(BevelAndEmboss, HostileSettingsStayInBounds)
{
    // Only the output size is checked. The cases must render without leaving the extent that
    // ExtentOf reports, even at integer extremes and unknown kinds.
    const Painter::cPicture source = StyleTest::MakeTextLayer(50, 60, 0x80FFFFFF);
    struct
    {
        int32_t kind, size, soften, depth, angle, altitude;
    } const cases[] = {
        {0, -7, -3, 50, 225, 45},
        {1, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX},
        {2, 127, 1000, INT32_MIN, 0, 90},
        {3, 128, 0, 100, 91, -45},
        {-1, 10, 2, 50, 225, 45},
        {99, 10, 2, 50, 225, 45},
    };
    for (const auto& c : cases) {
        Style::cStyle::cBevelAndEmboss bevel = Bevel(c.kind, c.size, c.soften, c.angle);
        bevel.depth = c.depth;
        bevel.altitude = c.altitude;
        const Painter::cPicture out = RenderItem(bevel, source);
        const cRect extent = ExtentOf(bevel, 0, 0, source.GetWidth(), source.GetHeight());
        EXPECT_EQ(extent.GetWidth(), out.GetWidth()) << c.kind;
        EXPECT_EQ(extent.GetHeight(), out.GetHeight()) << c.kind;
    }
}

namespace
{

// The normal map as the stamping definition builds it: every edge pixel, visited in row order
// from one beyond the top-left corner, stamps the centred kernel onto the pixels of the other
// side, and a pixel takes an entry only when its distance is smaller than the one it holds.
std::vector<uint32_t> StampedMap(const Painter::cPicture& picture, int32_t kind, int32_t s)
{
    const int32_t w = picture.GetWidth(), h = picture.GetHeight();
    // Entries pack z in the low byte, then y, x and the distance on top, as the stamp below writes
    // them. The start distance of 0x7F lets any closer stamp replace it.
    std::vector<uint32_t> map(static_cast<size_t>(w * h), 0x7F0000FF);
    const auto alpha = [&](int32_t x, int32_t y) { return PixelAt(picture, x, y) >> 24; };
    const auto in = [&](int32_t x, int32_t y) { return x >= 0 && x < w && y >= 0 && y < h; };
    // Inner kinds (all but 1) stamp inside pixels, and outer kinds (all but 0) stamp transparent
    // ones. Kinds 1 and 2 point the outside normals back toward the shape.
    const bool inner = kind != 1, outer = kind != 0, negate = kind == 1 || kind == 2;
    // Starting at -1 and ending at h and w makes the ring just beyond the picture count as edge,
    // so an inner bevel also forms along the picture border.
    for (int32_t a = -1; a <= h; ++a) {
        for (int32_t i = -1; i <= w; ++i) {
            const bool edgeForInner = !in(i, a) || alpha(i, a) == 0;
            for (int32_t r = 0; r <= 2 * s; ++r) {
                for (int32_t c = 0; c <= 2 * s; ++c) {
                    const int32_t tx = i + c - s, ty = a + r - s;
                    if (!in(tx, ty))
                        continue;
                    const bool targetInside = alpha(tx, ty) != 0;
                    // Inside targets take stamps only from transparent or off-picture pixels, and
                    // outside targets only from opaque ones.
                    const bool stamp = targetInside ? inner && edgeForInner : outer && !edgeForInner;
                    if (!stamp)
                        continue;
                    const int32_t dx = s - c, dy = s - r;
                    // Truncated Euclidean distance: dx 3, dy 4 gives 5, and dx 1, dy 1 gives 1.
                    const int32_t l = static_cast<int32_t>(std::sqrt(double(dx * dx + dy * dy)));
                    uint32_t& target = map[ty * w + tx];
                    // The strict comparison keeps the first of equally near stamps in row order,
                    // which is the rule the test below checks.
                    if (l >= static_cast<int32_t>(target >> 24))
                        continue;
                    // Scales the offset to length s. At l 0 both offsets are 0, so it avoids the
                    // division.
                    const int32_t xp = l ? dx * s / l : dx, yp = l ? dy * s / l : dy;
                    const int32_t m = static_cast<int32_t>(std::sqrt(double(xp * xp + yp * yp + s * s)));
                    // For s 5, dx 5, dy 0: l 5, xp 5, yp 0, m 7, so x = 90, y = 0 and z = 90.
                    int32_t x = xp * 127 / m, y = yp * 127 / m;
                    if (!targetInside && negate) {
                        x = -x;
                        y = -y;
                    }
                    target = uint32_t(uint8_t(s * 127 / m)) | uint32_t(uint8_t(y)) << 8 | uint32_t(uint8_t(x)) << 16 |
                             uint32_t(l) << 24;
                }
            }
        }
    }
    return map;
}

}  // namespace

TEST(BevelAndEmboss, NormalMapKeepsTheNearestEdgeFirstInRowOrder)
{
    // Anti-aliased shapes give many equal distances from different edge pixels.
    const Painter::cPicture source = StyleTest::MakeTextLayer(90, 60, 0xFFFFFFFF);
    for (int32_t kind = 0; kind <= 3; ++kind) {
        for (int32_t size : {1, 3, 8}) {
            std::vector<uint32_t> map;
            // The real builder fills the map the test compares with the reference.
            Style::cStyle::cBevelAndEmboss::BuildNormalMap(map, source, kind, size);
            const std::vector<uint32_t> expected = StampedMap(source, kind, size);
            ASSERT_EQ(expected.size(), map.size());
            size_t differing = 0;
            for (size_t i = 0; i < map.size(); ++i)
                differing += map[i] != expected[i];
            // Every entry must match the reference exactly, tie-breaking included.
            EXPECT_EQ(0u, differing) << "kind " << kind << " size " << size;
        }
    }
}
