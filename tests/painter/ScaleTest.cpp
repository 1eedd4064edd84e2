// Scaling: the three kernels, clipping, and the area kernel against a slow reference that
// follows the rule text case by case in 64-bit arithmetic.
#include "base/ParallelFor.h"
#include "painter/MulDiv.h"
#include "painter/Picture.h"
#include "painter/Scale.h"
#include "painter/ScaleAvx2_p.h"
#include "painter/ScaleDivide_p.h"

#include "TestPictures.h"
#include "support/PoolThreads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using KwTest::cPoolThreads;
using Painter::cPicture;
using Painter::ScaleMode;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

// Packs grey level v into the blue, green and red bytes with alpha a on top, so Grey(100) is
// 0xFF646464; v and a must stay at most 255 or their bits spill into the next byte.
uint32_t Grey(uint32_t v, uint32_t a = 255)
{
    return (a << 24) | (v << 16) | (v << 8) | v;
}

// The same seed always gives the same picture. With randomAlpha each pixel takes two draws, and
// one pixel in four has its alpha cleared while keeping its colour bits. Without it each pixel
// takes one draw and its alpha is forced to 0xFF.
cPicture RandomPicture(int32_t width, int32_t height, uint32_t seed, bool randomAlpha = true)
{
    std::mt19937 random(seed);
    // The size_t cast makes width * height multiply in size_t rather than int32_t.
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (uint32_t& p : pixels) {
        p = random();
        if (!randomAlpha)
            p |= 0xFF000000u;
        else if (random() % 4 == 0)
            p &= 0x00FFFFFFu;  // fully transparent pixels with colour left in them
    }
    return MakePicture(width, height, pixels);
}

// The target starts as 0x12345678 everywhere, so any pixel the scaler leaves alone still holds
// that value. The reference passes the same value as `untouched` to match.
cPicture ScaleWhole(const cPicture& source, int32_t width, int32_t height, ScaleMode mode)
{
    cPicture target = PainterTest::MakeFilled(width, height, 0x12345678);
    target.Scale(source, mode, target.GetRect(), source.GetRect());
    return target;
}

// ---- The reference: the area rule for one output pixel of a whole-picture scale, written
// from its description with no shared state and no shortcuts.

int64_t RefMulDiv(int64_t a, int64_t b, int64_t c)
{
    // Computes a * b / c rounded to nearest by doubling before dividing: 1 * 1 / 2 gives (2 + 2) /
    // 4 = 1. It needs c > 0 and a * b >= 0; negative products would round the wrong way.
    return (2 * a * b + c) / (2 * c);  // non-negative values: nearest, halves up
}

// The channels are widened to 64 bits so that coverage times alpha times colour sums cannot
// overflow.
struct cRefPixel
{
    int64_t b, g, r, a;
};

// Splits the packed word: bits 0-7 blue, 8-15 green, 16-23 red, 24-31 alpha.
cRefPixel Px(const cPicture& p, int64_t x, int64_t y)
{
    const uint32_t v = PixelAt(p, int32_t(x), int32_t(y));
    return {v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24};
}

// A source span in 1/256ths of a source pixel, from b0 up to b1. Coverage(s) is the number of
// those units that fall in pixel s: the whole span when both ends share a pixel, the rest of the
// first pixel, the used part of the last, or 256 in between. The coverages over all pixels always
// add up to b1 - b0, which is why the alpha sums below divide by that.
struct cRefBox
{
    int64_t b0, b1;
    bool Empty() const { return b1 <= b0; }
    int64_t Coverage(int64_t s) const
    {
        if (b0 / 256 == b1 / 256)
            return b1 - b0;
        if (s == b0 / 256)
            return 256 - b0 % 256;
        if (s == b1 / 256)
            return b1 % 256;
        return 256;
    }
};

// The box of output n when S source pixels map onto D outputs: from round(n * S * 256 / D) to one
// before the next box starts. For 4 to 2, output 0 is 0..511, so pixel 0 covers 256 units and
// pixel 1 covers 255.
cRefBox RefBox(int64_t n, int64_t S, int64_t D)
{
    return {RefMulDiv(n * S, 256, D), RefMulDiv((n + 1) * S, 256, D) - 1};
}

// The two source indices an output interpolates between, with g as the far pixel's weight out of
// D.
struct cRefWalk
{
    int64_t nearIndex, farIndex, g;
};

// The walk simulated from its start up to output n.
cRefWalk RefWalk(int64_t n, int64_t S, int64_t D, bool rows)
{
    cRefWalk w{0, 0, D / 2};
    for (int64_t k = 0; k < n; ++k) {
        w.g += S;
        if (rows ? w.g >= D : w.g > D) {
            w.g -= D;
            w.nearIndex = w.farIndex;
            if (w.farIndex < S - 1)
                ++w.farIndex;
        }
    }
    return w;
}

enum class RefAxis
{
    Equal,
    Enlarge,
    Shrink
};

// Compares one axis: the same size copies, fewer outputs shrink, more outputs enlarge.
RefAxis RefClassify(int64_t out, int64_t in)
{
    return out == in ? RefAxis::Equal : out < in ? RefAxis::Shrink : RefAxis::Enlarge;
}

// One row pass gives its alpha-weighted colour, its plain alpha and its total colour weight hw. hw
// stays 0 on an equal axis.
struct cRefPass
{
    int64_t c[3];
    int64_t a;
    int64_t hw;
};

// The row pass of source row y for output column j.
cRefPass RefRowPass(const cPicture& s, int64_t y, int64_t j, int64_t DW)
{
    const int64_t SW = s.GetWidth();
    cRefPass out{};
    switch (RefClassify(DW, SW)) {
    case RefAxis::Equal: {
        const cRefPixel p = Px(s, j, y);
        out = {{p.b, p.g, p.r}, p.a, 0};
        break;
    }
    case RefAxis::Enlarge: {
        const cRefWalk w = RefWalk(j, SW, DW, false);
        const cRefPixel L = Px(s, w.nearIndex, y), R = Px(s, w.farIndex, y);
        // Each weight is truncated on its own, so a pixel with low alpha can weigh 0 even though
        // its alpha still counts in out.a.
        const int64_t wL = (DW - w.g) * L.a / 255, wR = w.g * R.a / 255;
        out.hw = wL + wR;
        const int64_t lc[3] = {L.b, L.g, L.r}, rc[3] = {R.b, R.g, R.r};
        for (int k = 0; k < 3; ++k)
            out.c[k] = out.hw == 0 ? 0 : (wR * rc[k] + wL * lc[k]) / out.hw;
        out.a = ((DW - w.g) * L.a + w.g * R.a) / DW;
        break;
    }
    case RefAxis::Shrink: {
        const cRefBox box = RefBox(j, SW, DW);
        int64_t sums[3] = {0, 0, 0}, sumA = 0;
        for (int64_t x = box.b0 / 256; x <= box.b1 / 256; ++x) {
            const cRefPixel p = Px(s, x, y);
            const int64_t cov = box.Coverage(x);
            const int64_t w = cov * p.a / 255;
            out.hw += w;
            sums[0] += w * p.b;
            sums[1] += w * p.g;
            sums[2] += w * p.r;
            sumA += cov * p.a;
        }
        for (int k = 0; k < 3; ++k)
            out.c[k] = out.hw == 0 ? 0 : sums[k] / out.hw;
        out.a = sumA / (box.b1 - box.b0);
        break;
    }
    }
    return out;
}

// The inverse of Px. It does no masking, so every value must already be at most 255.
uint32_t Pack(const int64_t c[3], int64_t a)
{
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(a) << 24;
}

// The output pixel (j, i) of Area scaling all of s to DW x DH; `untouched` when the rule
// leaves it as it was.
uint32_t RefArea(const cPicture& s, int64_t DW, int64_t DH, int64_t j, int64_t i, uint32_t untouched)
{
    const int64_t SW = s.GetWidth(), SH = s.GetHeight();
    const RefAxis cols = RefClassify(DW, SW), rows = RefClassify(DH, SH);
    if (cols == RefAxis::Shrink && RefBox(j, SW, DW).Empty())
        return untouched;
    if (rows == RefAxis::Equal) {
        if (cols == RefAxis::Equal)
            return PixelAt(s, int32_t(j), int32_t(i));
        const cRefPass p = RefRowPass(s, i, j, DW);
        return Pack(p.c, p.a);
    }
    if (rows == RefAxis::Shrink) {
        const cRefBox box = RefBox(i, SH, DH);
        if (box.Empty())
            return untouched;
        int64_t sumT = 0, sumC[3] = {0, 0, 0}, sumA = 0;
        for (int64_t r = box.b0 / 256; r <= box.b1 / 256; ++r) {
            const int64_t m = box.Coverage(r);
            if (cols == RefAxis::Equal) {
                const cRefPixel p = Px(s, j, r);
                const int64_t t = m * p.a / 255;
                sumT += t;
                sumC[0] += t * p.b;
                sumC[1] += t * p.g;
                sumC[2] += t * p.r;
                sumA += m * p.a;
            } else if (cols == RefAxis::Enlarge) {
                const cRefPass p = RefRowPass(s, r, j, DW);
                if (p.hw != 0) {
                    const int64_t t = m * p.a / 255;
                    sumT += t;
                    for (int k = 0; k < 3; ++k)
                        sumC[k] += t * p.c[k];
                }
                sumA += m * p.a;
            } else {
                // When columns shrink, t joins sumT even when the pass has zero colour weight,
                // unlike the enlarging branch above.
                const cRefPass p = RefRowPass(s, r, j, DW);
                const int64_t t = m * p.a / 255;
                sumT += t;
                if (p.hw != 0)
                    for (int k = 0; k < 3; ++k)
                        sumC[k] += t * p.c[k];
                sumA += m * p.a;
            }
        }
        int64_t c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = sumT == 0 ? 0 : sumC[k] / sumT;
        return Pack(c, sumA / (box.b1 - box.b0));
    }
    // Rows enlarging.
    const cRefWalk w = RefWalk(i, SH, DH, true);
    const int64_t g = w.g;
    int64_t c[3], alpha;
    if (cols == RefAxis::Equal) {
        const cRefPixel U = Px(s, j, w.nearIndex), D = Px(s, j, w.farIndex);
        const int64_t tU = (DH - g) * U.a / 255, tD = g * D.a / 255;
        const int64_t uc[3] = {U.b, U.g, U.r}, dc[3] = {D.b, D.g, D.r};
        for (int k = 0; k < 3; ++k)
            c[k] = tU + tD == 0 ? 0 : (tD * dc[k] + tU * uc[k]) / (tU + tD);
        alpha = ((DH - g) * U.a + g * D.a) / DH;
    } else {
        const cRefPass U = RefRowPass(s, w.nearIndex, j, DW), D = RefRowPass(s, w.farIndex, j, DW);
        int64_t WU, WD;
        // When columns enlarge, each row pass's weight is also multiplied by its own horizontal
        // total hw, so these products run past 32 bits.
        if (cols == RefAxis::Enlarge) {
            WU = (DH - g) * U.a * U.hw / 255;
            WD = g * D.a * D.hw / 255;
        } else {
            WU = (DH - g) * U.a / 255;
            WD = g * D.a / 255;
        }
        for (int k = 0; k < 3; ++k)
            c[k] = WU + WD == 0 ? 0 : (U.c[k] * WU + D.c[k] * WD) / (WU + WD);
        alpha = ((DH - g) * U.a + g * D.a) / DH;
    }
    return Pack(c, alpha);
}

}  // namespace

// The cases show halves rounding away from zero on either sign of the product or divisor: 1 * 1 /
// -2 gives -1. The last product, 2^62, needs the full 64 bits.
TEST(MulDivTest, RoundsHalvesAwayFromZeroIn64Bits)
{
    struct Case
    {
        int64_t a, b, c, expected;
    } cases[] = {
        {3, 2, 4, 2},        {-3, 2, 4, -2},       {5, 1, 2, 3},   {-5, 1, 2, -3}, {7, 1, 3, 2},
        {8, 1, 3, 3},        {1, 1, -2, -1},       {4, 256, 2, 512}, {0, 5, 7, 0},
        {int64_t(1) << 31, int64_t(1) << 31, 2, int64_t(1) << 61},  // the 32-bit form reports -1 here
    };
    for (const Case& c : cases)
        EXPECT_EQ(Painter::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(ScaleTest, InvariantDividerIsExact)
{
    // Divisors up to the largest box (256 * 32767) and beyond, numerators up to 2^31 - 1.
    std::mt19937 random(99);
    // 8388352 is 256 * 32767, the comment's largest box, and 8388353 is one past it.
    std::vector<uint32_t> divisors = {1, 2, 3, 5, 7, 255, 256, 257, 511, 65535, 65537, 8388352, 8388353, (1u << 31) - 1, 1u << 31};
    for (int k = 0; k < 200; ++k)
        divisors.push_back(1 + random() % (1u << (1 + random() % 31)));
    for (uint32_t d : divisors) {
        const Painter::cScaleDivider divide(d);
        // Numerators next to 0, d, and the multiples of d with q = 1, 255 and the largest q below
        // 2^31, each off by -1, 0 and +1.
        std::vector<uint64_t> numerators = {0, 1, d - 1, d, uint64_t(d) + 1, (1u << 31) - 1, (1u << 31) - 2};
        for (uint64_t q : {uint64_t(1), uint64_t(255), ((1u << 31) - 1) / uint64_t(d)})
            for (int64_t e : {-1, 0, 1})
                numerators.push_back(q * d + e);
        for (int k = 0; k < 2000; ++k)
            numerators.push_back(random() % (1u << 31));
        for (uint64_t n : numerators) {
            // Drops numerators of 2^31 or more, including 0 * d - 1, which wraps around when d =
            // 2^31 makes q zero.
            if (n < (1u << 31)) {
                ASSERT_EQ(divide(n), n / d) << n << " / " << d;
            }
        }
    }
}

// Mode 7 is not a named mode; it still copies at the same size, transparent pixels' colour bits
// included.
TEST(ScaleTest, SameSizeCopiesExactlyInEveryMode)
{
    const cPicture source = RandomPicture(13, 7, 1);
    for (ScaleMode mode : {ScaleMode::Nearest, ScaleMode::Bilinear, ScaleMode::Area, ScaleMode(7)})
        EXPECT_TRUE(SamePixels(source, ScaleWhole(source, 13, 7, mode))) << "mode " << int(mode);
}

// Each case is a single row, so only the column rule acts.
TEST(ScaleTest, KnownResults)
{
    struct Case
    {
        const char* name;
        ScaleMode mode;
        int32_t sourceWidth;
        std::vector<uint32_t> source;
        int32_t targetWidth;
        std::vector<uint32_t> expected;
    } cases[] = {
        // Boxes 0..511 and 512..1023: (0 * 256 + 100 * 255) / 511 and (200 * 256 + 250 * 255) / 511.
        {"area 4 to 2", ScaleMode::Area, 4, {Grey(0), Grey(100), Grey(200), Grey(250)}, 2, {Grey(49), Grey(224)}},
        // The walk reaches the last source pixel.
        {"area 2 to 4", ScaleMode::Area, 2, {Grey(0), Grey(100)}, 4, {Grey(0), Grey(0), Grey(50), Grey(100)}},
        {"area transparent box", ScaleMode::Area, 4, {0x00FFFFFF, 0x00808080, Grey(200), Grey(250)}, 2,
         {0x00000000, Grey(224)}},
        // Any mode above 1 is Area.
        {"mode 5 is area", ScaleMode(5), 4, {Grey(0), Grey(100), Grey(200), Grey(250)}, 2, {Grey(49), Grey(224)}},
        // Columns 0 * 3 / 2 and 1 * 3 / 2.
        {"nearest 3 to 2", ScaleMode::Nearest, 3, {Grey(10), Grey(20), Grey(30)}, 2, {Grey(10), Grey(20)}},
        // Fractions 0, 128, 0, 128; the last column takes its right neighbour from itself.
        {"bilinear 2 to 4", ScaleMode::Bilinear, 2, {Grey(0), Grey(200)}, 4,
         {Grey(0), Grey(100), Grey(200), Grey(200)}},
    };
    for (const Case& c : cases) {
        const cPicture source = MakePicture(c.sourceWidth, 1, c.source);
        EXPECT_TRUE(SamePixels(MakePicture(c.targetWidth, 1, c.expected), ScaleWhole(source, c.targetWidth, 1, c.mode)))
            << c.name;
    }
}

// Nearest and Bilinear only. The expected picture takes the clipped part of the whole scale and
// keeps the fill elsewhere.
TEST(ScaleTest, ClippedDestinationMatchesTheUnclippedScale)
{
    const cPicture source = RandomPicture(11, 9, 2);
    struct Case
    {
        ScaleMode mode;
        int32_t width, height;
        cRect clip;
    } cases[] = {
        {ScaleMode::Nearest, 29, 23, {5, 3, 29, 23}},  {ScaleMode::Nearest, 29, 23, {4, 7, 17, 12}},
        {ScaleMode::Nearest, 7, 5, {1, 2, 6, 4}},      {ScaleMode::Bilinear, 29, 23, {5, 3, 29, 23}},
        {ScaleMode::Bilinear, 29, 23, {13, 9, 40, 40}}, {ScaleMode::Bilinear, 7, 5, {3, 1, 7, 5}},
    };
    for (const Case& c : cases) {
        const cPicture whole = ScaleWhole(source, c.width, c.height, c.mode);
        cPicture clipped = PainterTest::MakeFilled(c.width, c.height, 0x12345678);
        clipped.SetClip(c.clip);
        clipped.Scale(source, c.mode, clipped.GetRect(), source.GetRect());
        cPicture expected = PainterTest::MakeFilled(c.width, c.height, 0x12345678);
        expected.SetClip(c.clip);
        // The copy's source rectangle is whatever clip the picture keeps, and its destination is
        // the requested clip's corner.
        expected.CopyRect(c.clip.left, c.clip.top, whole, expected.GetClip());
        EXPECT_TRUE(SamePixels(expected, clipped)) << "mode " << int(c.mode) << " clip " << c.clip.left << ","
                                                   << c.clip.top << "," << c.clip.right << "," << c.clip.bottom;
    }
}

// Area does not continue the whole picture's boxes and walks into the clip. It starts again as if
// the clip were a picture of its own.
TEST(ScaleTest, AreaIntoAClippedDestinationRestartsAtTheClippedEdge)
{
    // The clipped part equals an Area scale of the matching source rectangle into a picture of
    // the clipped part's size.
    const cPicture source = RandomPicture(23, 19, 4);
    const struct
    {
        int32_t width, height;
        cRect clip;
    } cases[] = {{61, 47, {7, 5, 40, 30}}, {9, 8, {2, 1, 9, 6}}, {23, 7, {3, 2, 20, 7}}, {40, 19, {39, 0, 40, 19}}, {5, 60, {0, 59, 5, 60}}};
    for (const auto& c : cases) {
        cPicture clipped = PainterTest::MakeFilled(c.width, c.height, 0x12345678);
        clipped.SetClip(c.clip);
        clipped.Scale(source, ScaleMode::Area, clipped.GetRect(), source.GetRect());
        const cRect& k = clipped.GetClip();
        // Source edges come from truncating division: for 9x8 clipped to {2, 1, 9, 6}, the source
        // rectangle is {5, 2, 23, 14}, scaled into a 7x5 part.
        const cRect matching(k.left * 23 / c.width, k.top * 19 / c.height, k.right * 23 / c.width, k.bottom * 19 / c.height);
        cPicture part = PainterTest::MakeFilled(k.GetWidth(), k.GetHeight(), 0x12345678);
        part.Scale(source, ScaleMode::Area, part.GetRect(), matching);
        cPicture expected = PainterTest::MakeFilled(c.width, c.height, 0x12345678);
        expected.CopyRect(k.left, k.top, part, part.GetRect());
        EXPECT_TRUE(SamePixels(expected, clipped)) << c.width << "x" << c.height;
    }
}

// Row 1, column 1 mixes all four at fraction 128: (0 + 200 + 100 + 40) / 4 = 85.
TEST(ScaleTest, BilinearNeighboursAtTheLastRowAndColumn)
{
    // Fractions 0 and 128 on both axes. Off the last row the last column repeats TL as TR and
    // BR (row 1, column 3: (200 + 200 + 40 + 200) / 4); on the last row BL and BR repeat TL
    // (row 3, column 1: (3 * 100 + 40) / 4).
    const cPicture source = MakePicture(2, 2, {Grey(0), Grey(200), Grey(100), Grey(40)});
    const cPicture expected = MakePicture(4, 4, {Grey(0),   Grey(100), Grey(200), Grey(200),  //
                                                 Grey(50),  Grey(85),  Grey(120), Grey(160),  //
                                                 Grey(100), Grey(70),  Grey(40),  Grey(40),   //
                                                 Grey(100), Grey(85),  Grey(40),  Grey(40)});
    EXPECT_TRUE(SamePixels(expected, ScaleWhole(source, 4, 4, ScaleMode::Bilinear)));
}

// Unclipped, column 1 would be Grey(100). Here it keeps Grey(0), and columns 2 and 3 keep the
// fill.
TEST(ScaleTest, BilinearNeighboursStopAtTheClippedSourceEdge)
{
    // Clipping at the right leaves the last visible column without its right neighbour: the
    // matching source rectangle ends there.
    const cPicture source = MakePicture(2, 1, {Grey(0), Grey(200)});
    cPicture target = PainterTest::MakeFilled(4, 1, 0x12345678);
    target.SetClip(cRect(0, 0, 2, 1));
    target.Scale(source, ScaleMode::Bilinear, target.GetRect(), source.GetRect());
    EXPECT_TRUE(SamePixels(MakePicture(4, 1, {Grey(0), Grey(0), 0x12345678, 0x12345678}), target));
}

// Each pair is a target rectangle then a source one: zero width, zero height, reversed, source
// wider than the picture, source starting at -1, and a target wholly off the picture. Every pair
// leaves the fill alone.
TEST(ScaleTest, RejectedRectanglesDrawNothing)
{
    const cPicture source = RandomPicture(4, 4, 3);
    const cRect cases[][2] = {
        {{0, 0, 0, 4}, {0, 0, 4, 4}},    {{0, 0, 4, 4}, {0, 0, 4, 0}},  {{4, 0, 0, 4}, {0, 0, 4, 4}},
        {{0, 0, 4, 4}, {0, 0, 5, 4}},    {{0, 0, 4, 4}, {-1, 0, 3, 4}}, {{10, 10, 14, 14}, {0, 0, 4, 4}},
    };
    for (const auto& c : cases) {
        cPicture target = PainterTest::MakeFilled(4, 4, 0x12345678);
        target.Scale(source, ScaleMode::Area, c[0], c[1]);
        EXPECT_TRUE(SamePixels(PainterTest::MakeFilled(4, 4, 0x12345678), target));
    }
}

TEST(ScaleTest, AreaMatchesTheReferenceOnEveryAxisCombination)
{
    // Every pair of width and height: equal, shrinking and enlarging on each axis.
    const int32_t widths[] = {7, 3, 16};   // equal, shrinking, enlarging
    const int32_t heights[] = {6, 2, 13};
    for (uint32_t seed = 10; seed < 16; ++seed) {
        // Random alpha, and (seeds 14 and 15) opaque pictures.
        const cPicture source = RandomPicture(7, 6, seed, seed < 14);
        for (int32_t w : widths)
            for (int32_t h : heights) {
                const cPicture actual = ScaleWhole(source, w, h, ScaleMode::Area);
                cPicture expected = PainterTest::MakeFilled(w, h, 0);
                for (int32_t i = 0; i < h; ++i)
                    for (int32_t j = 0; j < w; ++j)
                        reinterpret_cast<uint32_t*>(expected.GetRow(i))[j] = RefArea(source, w, h, j, i, 0x12345678);
                EXPECT_TRUE(SamePixels(expected, actual)) << "7x6 to " << w << "x" << h << ", seed " << seed;
            }
    }
}

TEST(ScaleTest, AreaOddRatiosMatchTheReference)
{
    // Ratios that put boundaries inside pixels and walks that wait several outputs per step.
    const int32_t sizes[][4] = {{5, 9, 2, 4}, {9, 5, 4, 2}, {3, 2, 11, 7}, {2, 3, 7, 11}, {40, 3, 3, 40}, {3, 40, 40, 3}};
    for (const auto& s : sizes) {
        const cPicture source = RandomPicture(s[0], s[1], 20 + s[2], s[0] != 40);
        const cPicture actual = ScaleWhole(source, s[2], s[3], ScaleMode::Area);
        for (int32_t i = 0; i < s[3]; ++i)
            for (int32_t j = 0; j < s[2]; ++j)
                ASSERT_EQ(PixelAt(actual, j, i), RefArea(source, s[2], s[3], j, i, 0x12345678))
                    << s[0] << "x" << s[1] << " to " << s[2] << "x" << s[3] << " at " << j << "," << i;
    }
}

// 20011 to 10000 is a ratio just above 2. Every seventh column is checked, and the last one on its
// own.
TEST(ScaleTest, AreaOutputWiderThanFixedAccumulators)
{
    // 10000 output columns from a shrinking row box: the column accumulators follow the output.
    const cPicture source = RandomPicture(20011, 3, 5);
    const cPicture actual = ScaleWhole(source, 10000, 1, ScaleMode::Area);
    for (int32_t j = 0; j < 10000; j += 7)
        ASSERT_EQ(PixelAt(actual, j, 0), RefArea(source, 10000, 1, j, 0, 0x12345678)) << "column " << j;
    EXPECT_EQ(PixelAt(actual, 9999, 0), RefArea(source, 10000, 1, 9999, 0, 0x12345678));
}

// hw can reach DW = 3000, so 3000 * 255 * 3000, about 2.3e9, is beyond 2^31.
TEST(ScaleTest, AreaLargeEnlargementMatchesThe64BitReference)
{
    // (DH - g) * aU * hwU passes 2^31 here.
    const cPicture source = RandomPicture(100, 100, 6);
    const cPicture actual = ScaleWhole(source, 3000, 3000, ScaleMode::Area);
    for (int32_t i = 0; i < 3000; i += 41)
        for (int32_t j = 0; j < 3000; j += 43)
            ASSERT_EQ(PixelAt(actual, j, i), RefArea(source, 3000, 3000, j, i, 0x12345678)) << j << "," << i;
    // The diagonal's last ten pixels reach the end of both walks.
    for (int32_t k = 2990; k < 3000; ++k)
        ASSERT_EQ(PixelAt(actual, k, k), RefArea(source, 3000, 3000, k, k, 0x12345678)) << k;
}

// The first six targets are both shrinking, both enlarging, one of each each way, and width or
// height equal. Each scale runs within the scope of a cPoolThreads of the stated count.
TEST(ScaleTest, SameBytesOnOneAndEightThreads)
{
    // Outputs large enough for the pool, on odd sizes: both axes shrinking, both enlarging, one
    // of each, one axis equal, and a clipped destination whose rows start below the top. Sources with
    // transparent pixels and opaque ones take the weighted and the opaque paths of the area kernel.
    const struct
    {
        int32_t width, height;
        cRect clip;
    } targets[] = {{257, 263, {0, 0, 257, 263}},   {1001, 677, {0, 0, 1001, 677}}, {257, 677, {0, 0, 257, 677}},
                   {1001, 263, {0, 0, 1001, 263}}, {613, 299, {0, 0, 613, 299}},   {1001, 411, {0, 0, 1001, 411}},
                   {1001, 677, {31, 97, 990, 600}}};
    for (const bool opaque : {false, true}) {
        const cPicture source = RandomPicture(613, 411, opaque ? 31 : 30, !opaque);
        for (ScaleMode mode : {ScaleMode::Nearest, ScaleMode::Bilinear, ScaleMode::Area})
            for (const auto& t : targets) {
                cPicture one = PainterTest::MakeFilled(t.width, t.height, 0x12345678);
                one.SetClip(t.clip);
                // The copy is taken before any scale, so both start from the same fill. The clip
                // is set on the copy as well, so both scales see the same destination clip.
                cPicture eight = one;
                eight.SetClip(t.clip);
                {
                    cPoolThreads threads(1);
                    one.Scale(source, mode, one.GetRect(), source.GetRect());
                }
                {
                    cPoolThreads threads(8);
                    eight.Scale(source, mode, eight.GetRect(), source.GetRect());
                }
                EXPECT_TRUE(SamePixels(one, eight)) << "mode " << int(mode) << " to " << t.width << "x" << t.height
                                                    << (opaque ? " opaque" : "");
            }
    }
}

TEST(ScaleTest, AreaOpaqueRowsMatchTheReferenceOnOneAndEightThreads)
{
    // Opaque sources with a few rows holding transparent pixels, so output rows switch between
    // the opaque row passes and the weighted ones within a band; shrinking ratios from below 2
    // to far beyond the widest column box the paired weights take (and the three sums one word
    // takes), and one equal axis.
    const struct
    {
        int32_t width, height;
    } targets[] = {{257, 263}, {613, 263}, {61, 411}, {25, 17}, {7, 5}, {401, 300}};
    cPicture source = RandomPicture(613, 411, 40, false);
    std::mt19937 random(41);
    for (int32_t y = 3; y < 411; y += 37)
        for (int32_t x = 0; x < 613; x += 1 + int32_t(random() % 50))
            reinterpret_cast<uint32_t*>(source.GetRow(y))[x] &= 0x00FFFFFFu | (random() << 24);
    for (const auto& t : targets)
        for (const int32_t threads : {1, 8}) {
            // Starts empty and is assigned inside the pool's scope, so the scale runs on that many
            // threads.
            cPicture actual;
            {
                cPoolThreads pool(threads);
                actual = ScaleWhole(source, t.width, t.height, ScaleMode::Area);
            }
            for (int32_t i = 0; i < t.height; ++i)
                for (int32_t j = 0; j < t.width; ++j)
                    ASSERT_EQ(PixelAt(actual, j, i), RefArea(source, t.width, t.height, j, i, 0x12345678))
                        << "to " << t.width << "x" << t.height << " on " << threads << " threads at " << j << "," << i;
        }
}

namespace
{

// Switches the AVX2 loops of the area scaler off for one scope.
class cWithoutAvx2
{
public:
    cWithoutAvx2() { Painter::EnableScaleAvx2(false); }
    ~cWithoutAvx2() { Painter::EnableScaleAvx2(true); }
    cWithoutAvx2(const cWithoutAvx2&) = delete;
    cWithoutAvx2& operator=(const cWithoutAvx2&) = delete;
};

}  // namespace

TEST(ScaleTest, AreaAvx2MatchesTheSse2PathOnOneAndEightThreads)
{
    // Without the AVX2 loops, the comparison would only run the SSE2 path against itself.
    if (!Painter::UseScaleAvx2())
        GTEST_SKIP() << "no AVX2 loops in this build or on this processor";
    // Odd sizes; shrinking ratios of 2, 2.5, 3 and 4, non-integer ones from just above 1 to beyond
    // the widest column box the quads take, one axis equal or enlarging, and clipped destinations
    // whose columns do not start at a multiple of eight. An opaque source takes the opaque row
    // passes; one with a few transparent pixels mixes them with the weighted ones.
    const struct
    {
        int32_t width, height;
        cRect clip;
    } targets[] = {{617, 466, {0, 0, 617, 466}},   {495, 373, {0, 0, 495, 373}},   {412, 311, {0, 0, 412, 311}},
                   {309, 233, {0, 0, 309, 233}},   {903, 681, {0, 0, 903, 681}},   {1235, 931, {0, 0, 1235, 931}},
                   {157, 119, {0, 0, 157, 119}},   {71, 53, {0, 0, 71, 53}},       {1237, 311, {0, 0, 1237, 311}},
                   {233, 933, {0, 0, 233, 933}},   {495, 1501, {0, 0, 495, 1501}}, {9, 7, {0, 0, 9, 7}},
                   {903, 681, {13, 5, 890, 677}}, {495, 373, {3, 0, 11, 373}}};
    cPicture opaque = RandomPicture(1237, 933, 50, false);
    cPicture mixed = opaque;
    std::mt19937 random(51);
    for (int32_t y = 5; y < 933; y += 41)
        for (int32_t x = 0; x < 1237; x += 1 + int32_t(random() % 200))
            reinterpret_cast<uint32_t*>(mixed.GetRow(y))[x] &= 0x00FFFFFFu | (random() << 24);
    for (const cPicture* source : {&opaque, &mixed})
        for (const auto& t : targets)
            for (const int32_t threads : {1, 8}) {
                // One pool scope covers both scales, so the two paths run on the same thread
                // count.
                cPoolThreads pool(threads);
                cPicture avx2 = PainterTest::MakeFilled(t.width, t.height, 0x12345678);
                avx2.SetClip(t.clip);
                cPicture sse2 = avx2;
                sse2.SetClip(t.clip);
                avx2.Scale(*source, ScaleMode::Area, avx2.GetRect(), source->GetRect());
                {
                    // The braces limit the switch to the SSE2 scale alone.
                    cWithoutAvx2 off;
                    sse2.Scale(*source, ScaleMode::Area, sse2.GetRect(), source->GetRect());
                }
                EXPECT_TRUE(SamePixels(sse2, avx2)) << "to " << t.width << "x" << t.height << " clip " << t.clip.left
                                                    << "," << t.clip.top << " on " << threads << " threads"
                                                    << (source == &opaque ? " opaque" : " mixed");
            }
}

namespace
{

// A photo-like card: smooth gradients, a fan of fine lines, a transparent band and a
// half-transparent disc partly over it.
cPicture MakeCard()
{
    // 900x600 and opaque. Red rises across, green rises down, and blue falls along the diagonal:
    // 1498 is 899 + 599, so blue covers the full range.
    cPicture card;
    card.Create32(900, 600);
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 900; ++x) {
            const uint32_t r = uint32_t(x * 255 / 899), g = uint32_t(y * 255 / 599), b = uint32_t((x + y) * 255 / 1498);
            reinterpret_cast<uint32_t*>(card.GetRow(y))[x] = 0xFF000000u | (r << 16) | (g << 8) | (255 - b);
        }
    for (int32_t k = 0; k <= 90; ++k) {
        const int32_t x = 300 + k * 6;
        card.DrawLine(0xFF000000, false, 10, 590, x, 300);
        card.DrawLine(0xFFFFFFFF, false, 10, 590, x + 3, 300);
    }
    for (int32_t y = 20; y < 280; y += 3)
        card.HLine(20, y, 280, (y / 3) % 2 ? 0xFF000000 : 0xFFFFFFFF);
    // Clears x 611..899, y 0..282 to fully transparent. The disc drawn next overlaps the band's
    // left part.
    card.FillRect(cRect(611, 0, 900, 283), 0x00000000);
    card.FillEllipse(0x80FF2020, true, cRect(480, 40, 780, 340));
    return card;
}

}  // namespace

TEST(ScaleTest, DumpsTheShrunkCard)
{
    const cPicture card = MakeCard();
    // 207x138 output, 23% of the card.
    const int32_t width = card.GetWidth() * 23 / 100, height = card.GetHeight() * 23 / 100;
    const struct
    {
        const char* name;
        ScaleMode mode;
    } modes[] = {{"scale-area", ScaleMode::Area}, {"scale-nearest", ScaleMode::Nearest}, {"scale-bilinear", ScaleMode::Bilinear}};
    for (const auto& m : modes) {
        cPicture small = PainterTest::MakeFilled(width, height, 0);
        small.Scale(card, m.mode, small.GetRect(), card.GetRect());
        PainterTest::dump(m.name, small);
        // Pixels inside the transparent band stay transparent in every mode.
        EXPECT_EQ(PixelAt(small, width - 3, 3) >> 24, 0u) << m.name;
    }
    PainterTest::dump("scale-card", card);
}
