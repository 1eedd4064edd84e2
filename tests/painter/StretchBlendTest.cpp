
/*
 * Checks BlendPictureStretched on cRenderContext by drawing into small pictures built with the
 * PainterTest helpers and comparing the pixels read back. The cases cover bilinear sampling when
 * enlarging and sample picking when shrinking, exact weights across a row of 3000 pixels, and
 * clipping. They also cover when the mask is used, which modes or rectangles leave the target
 * unchanged, and a one-pixel source. Most cases use Grey pixels, so the lowest byte of each result
 * is the grey level the tests compare.
 */
#include "painter/Channel.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "tests/painter/TestPictures.h"

#include <gtest/gtest.h>

#include <vector>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace StretchBlendTest
{

using namespace Painter;
using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;

namespace
{

// Opaque grey with each colour byte equal to v, e.g. Grey(99) is 0xFF636363. v must stay at most
// 255 so the product does not carry into the next byte.
uint32_t Grey(uint32_t v)
{
    return 0xFF000000u | v * 0x010101u;
}

// Returns one level per column of row y: the lowest byte of each pixel, which is the grey level
// for Grey pixels.
std::vector<uint32_t> GreyRow(const cPicture& picture, int32_t y)
{
    std::vector<uint32_t> row;
    for (int32_t x = 0; x < picture.GetWidth(); ++x)
        row.push_back(PixelAt(picture, x, y) & 0xFF);
    return row;
}

}  // namespace

TEST(StretchBlendTest, BilinearSamplesOfThePartExamples)
{
    {
        cPicture target = MakeFilled(4, 1, Grey(99));
        cPicture source = MakePicture(2, 1, {Grey(0), Grey(255)});
        cRenderContext context(&target);
        context.BlendPictureStretched(&source, BlendMode::Normal, 255, cRect(0, 0, 4, 1), cRect(0, 0, 2, 1));
        // Using the weight rule of the next test, with fx = remainder * 256 / 4: column 1 samples
        // source 0 at fx 128, giving (128*256*255) >> 16 = 127. Columns 2 and 3 land on the last
        // source column, where the missing right neighbour is replaced by the pixel itself, so
        // both are 255.
        EXPECT_EQ(GreyRow(target, 0), (std::vector<uint32_t>{0, 127, 255, 255}));
    }
    {
        // Shrinking picks samples.
        cPicture target = MakeFilled(2, 1, Grey(99));
        cPicture source = MakePicture(4, 1, {Grey(1), Grey(2), Grey(3), Grey(4)});
        cRenderContext context(&target);
        context.BlendPictureStretched(&source, BlendMode::Normal, 255, cRect(0, 0, 2, 1), cRect(0, 0, 4, 1));
        // Source columns 0 and 2 are hit with zero remainder (1*4 % 2 == 0), so the expected
        // levels are exactly 1 and 3.
        EXPECT_EQ(GreyRow(target, 0), (std::vector<uint32_t>{1, 3}));
    }
    {
        // The diagonal is p whenever a neighbour is missing at the picture's last column.
        cPicture target = MakeFilled(4, 4, Grey(99));
        cPicture source = MakePicture(2, 2, {Grey(10), Grey(0), Grey(10), Grey(255)});
        cRenderContext context(&target);
        context.BlendPictureStretched(&source, BlendMode::Normal, 255, cRect(0, 0, 4, 4), cRect(0, 0, 2, 2));
        // Row 1 samples source row 0 at weight 128 toward row 1. Column 1 averages 10, 0, 10 and
        // 255 to 68. Columns 2 and 3 sit on the last column, so right and diagonal fall back to 0,
        // giving 127 and 255/4 = 63.
        EXPECT_EQ(GreyRow(target, 1), (std::vector<uint32_t>{10, 68, 127, 63}));
        // Row 3 lies on the last source row, so below and diagonal fall back to the pixel. Column
        // 1 is 10*3/4 + 255/4 = 71.
        EXPECT_EQ(GreyRow(target, 3), (std::vector<uint32_t>{10, 71, 255, 255}));
    }
}

TEST(StretchBlendTest, WeightsStayExactAcrossLongRows)
{
    // 3000 -> 3001: destination column X samples source X * 3000 / 3001 with the weight of
    // its own remainder; the source alternates 0 and 200 so that every weight shows.
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < 3000; ++i)
        pixels.push_back(Grey(i % 2 ? 200 : 0));
    cPicture source = MakePicture(3000, 1, pixels);
    cPicture target = MakeFilled(3001, 1, Grey(7));
    cRenderContext context(&target);
    context.BlendPictureStretched(&source, BlendMode::Normal, 255, cRect(0, 0, 3001, 1), cRect(0, 0, 3000, 1));
    for (int64_t x = 0; x < 3001; ++x) {
        // sx is the source column, and the remainder ex becomes a weight fx in 256ths. For
        // example, x = 1 gives sx 0, ex 3000 and fx 255, so the expected level is (255*256*200) >>
        // 16 = 199.
        const int64_t sx = x * 3000 / 3001;
        const int64_t ex = x * 3000 % 3001;
        const int32_t fx = static_cast<int32_t>(ex * 256 / 3001);
        const int32_t p = sx % 2 ? 200 : 0;
        // The right neighbour of the last source column (2999) is the pixel itself.
        const int32_t r = sx == 2999 ? p : ((sx + 1) % 2 ? 200 : 0);
        const uint32_t expected = static_cast<uint32_t>(((256 - fx) * 256 * p + fx * 256 * r) >> 16);
        ASSERT_EQ(PixelAt(target, static_cast<int32_t>(x), 0) & 0xFF, expected) << "column " << x;
    }
}

// A draw limited by clip must write exactly the pixels an unclipped draw writes inside the clip
// and leave all others alone. Sample positions must therefore come from the whole destination
// rectangle, which here also reaches outside the picture at -3, -2.
TEST(StretchBlendTest, ClippedDrawSamplesLikeUnclipped)
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 15; ++i)
        pixels.push_back(0x80000000u | (i * 17) << 16 | (i * 5) << 8 | (255 - i * 13));
    cPicture source = MakePicture(5, 3, pixels);
    cPicture whole = MakeFilled(20, 20, 0xFF204060u);
    cRenderContext wholeContext(&whole);
    wholeContext.BlendPictureStretched(&source, BlendMode::Multiply, 200, cRect(-3, -2, 14, 11), cRect(0, 0, 5, 3));

    cPicture clipped = MakeFilled(20, 20, 0xFF204060u);
    cRenderContext clippedContext(&clipped);
    clippedContext.clip = cRect(2, 3, 9, 8);
    clippedContext.BlendPictureStretched(&source, BlendMode::Multiply, 200, cRect(-3, -2, 14, 11), cRect(0, 0, 5, 3));
    cPicture expected = MakeFilled(20, 20, 0xFF204060u);
    expected.CopyRect(2, 3, whole, cRect(2, 3, 9, 8));
    EXPECT_TRUE(PainterTest::SamePixels(expected, clipped));
}

TEST(StretchBlendTest, EqualSizesUseTheMaskAndOneWiderIgnoresIt)
{
    cPicture source = MakeFilled(3, 2, 0xFFFF0000u);
    // An all-zero mask covering the target, so any pixel the mask governs must stay untouched.
    cChannel zeros;
    ASSERT_TRUE(zeros.Create(8, 8));
    zeros.Clear();

    cPicture target = MakeFilled(8, 8, 0xFF00FF00u);
    cRenderContext context(&target);
    context.SetMask(&zeros, 0, 0);
    // A 3x2 area from a 3x2 source: equal sizes go through the mask and nothing changes.
    context.BlendPictureStretched(&source, BlendMode::Normal, 255, cRect(1, 1, 4, 3), cRect(0, 0, 3, 2));
    EXPECT_TRUE(PainterTest::SamePixels(MakeFilled(8, 8, 0xFF00FF00u), target));

    // Four columns wide from three: the stretched path ignores the mask and paints columns 1 to 4,
    // while column 5 is outside the right edge and keeps its green.
    context.BlendPictureStretched(&source, BlendMode::Normal, 255, cRect(1, 1, 5, 3), cRect(0, 0, 3, 2));
    EXPECT_EQ(PixelAt(target, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 4, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(target, 5, 2), 0xFF00FF00u);
}

TEST(StretchBlendTest, ModesWithoutStretchedRuleAndBadRectanglesDrawNothing)
{
    cPicture source = MakeFilled(2, 2, 0xFF808080u);
    // The target alpha 0xC8 is not opaque, so a write by any mode shows in the comparison.
    const cPicture untouched = MakeFilled(6, 6, 0xC8102030u);
    struct cCase
    {
        BlendMode mode;
        cRect dest;
        cRect src;
    } cases[] = {
        {BlendMode::Replace, cRect(0, 0, 5, 5), cRect(0, 0, 2, 2)},
        {BlendMode::AlphaFromGray, cRect(0, 0, 5, 5), cRect(0, 0, 2, 2)},
        {BlendMode::Copy, cRect(0, 0, 5, 5), cRect(0, 0, 2, 2)},
        {static_cast<BlendMode>(0xFFFFFFFFu), cRect(0, 0, 5, 5), cRect(0, 0, 2, 2)},
        {BlendMode::Normal, cRect(0, 0, 0, 5), cRect(0, 0, 2, 2)},
        {BlendMode::Normal, cRect(5, 0, 0, 5), cRect(0, 0, 2, 2)},
        {BlendMode::Normal, cRect(0, 0, 5, 5), cRect(1, 0, 3, 2)},  // leaves the source
        {BlendMode::Normal, cRect(0, 0, 5, 5), cRect(2, 0, 1, 2)},  // inverted
        {BlendMode::Normal, cRect(6, 0, 9, 5), cRect(0, 0, 2, 2)},  // outside the clip
    };
    for (const cCase& c : cases) {
        cPicture target = untouched;
        cRenderContext context(&target);
        context.BlendPictureStretched(&source, c.mode, 255, c.dest, c.src);
        // The message prints the mode as a number so the out-of-range value can be told apart.
        EXPECT_TRUE(PainterTest::SamePixels(untouched, target)) << static_cast<uint32_t>(c.mode);
    }
    // With equal sizes Replace takes effect.
    cPicture target = untouched;
    cRenderContext context(&target);
    context.BlendPictureStretched(&source, BlendMode::Replace, 255, cRect(0, 0, 2, 2), cRect(0, 0, 2, 2));
    EXPECT_EQ(PixelAt(target, 1, 1), 0xFF808080u);
}

TEST(StretchBlendTest, OnePixelSourceFillsTheAreaByTheRule)
{
    // A 1x1 source, so every destination pixel samples the same colour.
    cPicture source = MakePicture(1, 1, {0xFF0A141Eu});
    cPicture target = MakeFilled(7, 5, 0x40FFFFFFu);
    cRenderContext context(&target);
    // Over a target with alpha 0x40, the area must become exactly the source colour while the
    // border keeps the fill.
    context.BlendPictureStretched(&source, BlendMode::PaintThrough, 255, cRect(1, 1, 6, 4), cRect(0, 0, 1, 1));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(PixelAt(target, x, y), (x >= 1 && x < 6 && y >= 1 && y < 4) ? 0xFF0A141Eu : 0x40FFFFFFu)
                << x << "," << y;

    // Erase takes the sampled alpha only.
    cPicture erased = MakeFilled(4, 1, 0xFF112233u);
    cRenderContext eraseContext(&erased);
    cPicture half = MakePicture(1, 1, {0x80FFFFFFu});
    eraseContext.BlendPictureStretched(&half, BlendMode::Erase, 255, cRect(0, 0, 4, 1), cRect(0, 0, 1, 1));
    // The result 0x7F112233 keeps the colour bytes, and its alpha 0x7F matches 0xFF minus the
    // source alpha 0x80.
    EXPECT_EQ(PixelAt(erased, 3, 0), 0x7F112233u);
}

}  // namespace StretchBlendTest
