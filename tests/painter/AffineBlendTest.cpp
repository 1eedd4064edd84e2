/*
 * Tests the affine drawing calls of cRenderContext (BlendPictureTransformed, TransformPicture,
 * TransformChannel and MultiplyAlphaTransformed) against hand-worked pixels and against
 * ReferenceDraw, a slow per-pixel model. ReferenceDraw maps each target pixel in the transformed
 * rectangle's bounding box back through the inverse matrix and hands the position to
 * ReferenceSample. ReferenceSample samples bilinearly with 4-bit weights, skips neighbours outside
 * the source and weights colours by alpha. The blending and copying families differ in their
 * origin, their edge tests and what they write, so most tests run both side by side. Several mode
 * values, singular matrices and non-finite matrices must leave the target untouched.
 */
#include "painter/AffineBlend.h"

#include "painter/Channel.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "tests/painter/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Painter;
using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;

namespace
{

// Opaque grey: multiplying by 0x010101 repeats v in the blue, green and red bytes, so Grey(128) is
// 0xFF808080; v must stay at or below 255.
uint32_t Grey(uint32_t v)
{
    return 0xFF000000u | v * 0x010101u;
}

cMatrix3 Scale(float s, float tx = 0.0f, float ty = 0.0f)
{
    // Entries 0 and 4 scale, and entries 6 and 7 translate, since ReferenceDraw computes x' =
    // m[0]x + m[3]y + m[6] and y' = m[1]x + m[4]y + m[7]; entry 8 is 1.
    return cMatrix3(s, 0, 0, 0, s, 0, tx, ty, 1);
}

// Opaque pixels that all differ.
cPicture Numbered(int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels;
    // Red, green and blue each step with the index, so the small pictures used here (15 pixels at
    // most) get distinct colours and a misplaced pixel shows.
    for (int32_t i = 0; i < width * height; ++i)
        pixels.push_back(0xFF000000u | uint32_t(i * 11 + 3) << 16 | uint32_t(i * 7) << 8 | uint32_t(250 - i * 5));
    return MakePicture(width, height, pixels);
}

// Collects what TransformChannel hands its callback: each sample and the (x, y) it was given for,
// in call order. target must be the picture the context draws into, because Record measures pixel
// pointers from its first byte.
struct cCall
{
    std::vector<uint32_t> samples;
    std::vector<std::pair<int32_t, int32_t>> at;
    const cPicture* target;
};

void Record(uint8_t* pixel, uint32_t sample, void* user)
{
    cCall& call = *static_cast<cCall*>(user);
    // The byte offset splits into row (offset / stride) and column (remainder / 4 bytes per
    // pixel); with stride 20, offset 24 gives (1, 1).
    const ptrdiff_t offset = pixel - call.target->GetPixels();
    call.at.emplace_back(static_cast<int32_t>(offset % call.target->GetStride() / 4),
                         static_cast<int32_t>(offset / call.target->GetStride()));
    call.samples.push_back(sample);
}

// The sample weighted by alpha at (sx, sy), written out plainly: 0xAARRGGBB.
uint32_t ReferenceSample(const cPicture& source, float sx, float sy)
{
    const int32_t ix = static_cast<int32_t>(std::floor(sx));
    const int32_t iy = static_cast<int32_t>(std::floor(sy));
    // wx is the left column's weight in sixteenths, truncated: sx 0.25 gives ix 0 and wx 12,
    // leaving 4 for the right neighbour, while a whole sx gives 16 and the right neighbour
    // nothing.
    const int32_t wx = static_cast<int32_t>(16.0 * (double(ix) + 1.0 - double(sx)));
    const int32_t wy = static_cast<int32_t>(16.0 * (double(iy) + 1.0 - double(sy)));
    int32_t w[4] = {wx * wy, (16 - wx) * wy, wx * (16 - wy), 0};
    // The four weights sum to 256; w[3] is taken as the remainder and equals (16 - wx) * (16 -
    // wy).
    w[3] = 256 - w[0] - w[1] - w[2];
    const int32_t nx[4] = {ix, ix + 1, ix, ix + 1};
    const int32_t ny[4] = {iy, iy, iy + 1, iy + 1};
    int32_t alpha = 0, total = 0, sum[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Neighbours outside the source add neither weight nor colour, so at an edge the alpha
        // fades while the colour stays that of the pixels inside.
        if (nx[i] < 0 || ny[i] < 0 || nx[i] >= source.GetWidth() || ny[i] >= source.GetHeight())
            continue;
        const uint32_t p = PixelAt(source, nx[i], ny[i]);
        const int32_t a = static_cast<int32_t>(p >> 24);
        // q scales the weight by alpha, so a transparent neighbour adds nothing to total and
        // cannot pull the colour toward its own: white beside transparent black at sx 0.5 gives
        // alpha 127 and colour 255, which is 0x7FFFFFFF.
        const int32_t q = w[i] * a / 255;
        alpha += w[i] * a;
        total += q;
        for (int c = 0; c < 3; ++c)
            sum[c] += q * static_cast<int32_t>((p >> (8 * c)) & 0xFF);
    }
    // Alpha is the weighted sum shifted back by 8 bits; each colour is 0 when no neighbour had any
    // alpha.
    uint32_t result = uint32_t(alpha >> 8) << 24;
    for (int c = 0; c < 3; ++c)
        result |= uint32_t(total == 0 ? 0 : sum[c] / total) << (8 * c);
    return result;
}

// What TransformPicture (copying) or BlendPictureTransformed in Normal at opacity 255 onto a
// transparent target (blending) must leave in a target filled with `background`.
cPicture ReferenceDraw(const cMatrix3& m, const cPicture& source, const cRect& r, bool blending, int32_t width,
                       int32_t height, uint32_t background)
{
    cPicture result = MakeFilled(width, height, background);
    // Corners are taken relative to the rectangle's top-left. Copying adds the rectangle's offset
    // back before mapping; blending maps the corners as they are and adds the offset to the source
    // position later instead.
    const double cx[4] = {0, double(r.right) - r.left, double(r.right) - r.left, 0};
    const double cy[4] = {0, 0, double(r.bottom) - r.top, double(r.bottom) - r.top};
    // The bounding box of the mapped corners, clipped to the target below, is the only area either
    // family may change.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const double x = cx[i] + (blending ? 0 : r.left);
        const double y = cy[i] + (blending ? 0 : r.top);
        const float px = static_cast<float>(m.m[0] * x + m.m[3] * y + m.m[6]);
        const float py = static_cast<float>(m.m[1] * x + m.m[4] * y + m.m[7]);
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    cMatrix3 inv;
    // Every matrix passed in must be invertible, otherwise the test fails here.
    EXPECT_TRUE(inv.Invert(m));
    const float* i = inv.m;
    // Blending shifts the source position by -1 along an axis the matrix flips (m[0] or m[1]
    // negative for x, m[3] or m[4] for y). A mirror with offset 3 then puts source pixel 2 at
    // target 0; copying has no shift, so its mirrored row lands one column further right.
    const double offX = blending && (m.m[0] < -0.00001f || m.m[1] < -0.00001f) ? -1 : 0;
    const double offY = blending && (m.m[3] < -0.00001f || m.m[4] < -0.00001f) ? -1 : 0;
    const double left = blending ? float(r.left) : 0.0;
    const double top = blending ? float(r.top) : 0.0;
    for (int32_t y = std::max(0, int32_t(std::floor(minY))); y < std::min(height, int32_t(std::ceil(maxY))); ++y)
        for (int32_t x = std::max(0, int32_t(std::floor(minX))); x < std::min(width, int32_t(std::ceil(maxX))); ++x) {
            // Target pixels are sampled at their integer corner, not their centre, and each
            // position passes through float before the double arithmetic.
            const double fx = float(x), fy = float(y);
            const float sx = static_cast<float>(fx * i[0] + fy * i[3] + i[6] + left + offX);
            const float sy = static_cast<float>(fx * i[1] + fy * i[4] + i[7] + top + offY);
            // Blending needs sx and sy strictly above -1, while copying also accepts -1 itself.
            // Neither test looks at r, so positions near the rectangle's edge blend in source
            // pixels beyond it.
            const bool sampled = blending ? sx > -1 && sx < source.GetWidth() && sy > -1 && sy < source.GetHeight()
                                          : sx >= -1 && sx < source.GetWidth() && sy >= -1 && sy < source.GetHeight();
            if (!sampled)
                continue;
            const uint32_t sample = ReferenceSample(source, sx, sy);
            // Copying writes every sample, transparent ones included, over the background.
            // Blending onto the transparent target modelled here skips samples with alpha 0 and
            // otherwise leaves the sample itself.
            if (!blending || sample >> 24 != 0)
                *reinterpret_cast<uint32_t*>(result.GetPixel(x, y)) = sample;
        }
    return result;
}

}  // namespace

TEST(AffineBlendTest, IsTranslationOnlyLooksAtTheLinearPartOnly)
{
    // m[8] is 3 and still counts as translation only, but a non-zero m[5] does not; no tolerance
    // applies either, since 1.0001 already counts as a scale.
    EXPECT_TRUE(IsTranslationOnly(cMatrix3(1, 0, 0, 0, 1, 0, 2.5f, -7, 3)));
    EXPECT_FALSE(IsTranslationOnly(cMatrix3(1, 0, 0, 0, 1, 0.5f, 0, 0, 1)));
    EXPECT_FALSE(IsTranslationOnly(Scale(1.0001f)));
}

TEST(AffineBlendTest, BlendedScalesFadeTowardRightAndBottom)
{
    struct cCase
    {
        cPicture source;
        uint32_t background;
        int32_t row;
        std::vector<uint32_t> expected;  // pixels of columns 0 to 4
    };
    const uint32_t red = 0xFFFF0000u;
    // In the grey cases, row 1 column 0 samples sy 0.5 with the row below outside the source.
    // Black therefore arrives at alpha 127 and blends over grey 128 to 128 - 63 = 65.
    const cCase cases[] = {
        {MakePicture(1, 1, {red}), 0, 0, {0xFFFF0000u, 0xBFFF0000u, 0x7FFF0000u, 0x3FFF0000u, 0}},
        {MakePicture(1, 1, {red}), 0, 1, {0xBFFF0000u, 0x8FFF0000u, 0x5FFF0000u, 0x2FFF0000u, 0}},
        {MakePicture(1, 1, {red}), 0, 4, {0, 0, 0, 0, 0}},
        {MakePicture(2, 1, {Grey(0), Grey(255)}), Grey(128), 0, {Grey(0), Grey(127), Grey(255), Grey(191), Grey(128)}},
        {MakePicture(2, 1, {Grey(0), Grey(255)}), Grey(128), 1, {Grey(65), Grey(128), Grey(191), Grey(159), Grey(128)}},
        {MakePicture(2, 1, {Grey(0), Grey(255)}), Grey(128), 2, {Grey(128), Grey(128), Grey(128), Grey(128), Grey(128)}},
    };
    for (const cCase& c : cases) {
        cPicture target = MakeFilled(6, 6, c.background);
        cRenderContext context(&target);
        // One-pixel sources are scaled by 4 and two-pixel ones by 2. At scale 4, column 1 samples
        // sx 0.25 and keeps weight 12 of 16 on the only pixel, giving alpha 191 (0xBF); column 4
        // reaches sx 1 and is not sampled.
        const float s = c.source.GetWidth() == 1 ? 4.0f : 2.0f;
        context.BlendPictureTransformed(Scale(s), &c.source, BlendMode::Normal, 255, c.source.GetRect());
        std::vector<uint32_t> row;
        for (int32_t x = 0; x < 5; ++x)
            row.push_back(PixelAt(target, x, c.row));
        EXPECT_EQ(row, c.expected) << "row " << c.row;
    }
}

TEST(AffineBlendTest, MirrorAndQuarterTurnInBothFamilies)
{
    // mirror maps x to 3 - x; quarter maps source (x, y) to target (3 - y, x).
    const cMatrix3 mirror(-1, 0, 0, 0, 1, 0, 3, 0, 1);
    const cMatrix3 quarter(0, 1, 0, -1, 0, 0, 3, 0, 1);
    const uint32_t back = 0x00000000u;

    cPicture row = Numbered(3, 1);
    cPicture tall = Numbered(2, 3);
    {
        cPicture target = MakeFilled(4, 1, back);
        cRenderContext context(&target);
        context.BlendPictureTransformed(mirror, &row, BlendMode::Normal, 255, row.GetRect());
        EXPECT_TRUE(SamePixels(MakePicture(4, 1, {PixelAt(row, 2, 0), PixelAt(row, 1, 0), PixelAt(row, 0, 0), back}),
                               target));
    }
    {
        cPicture target = MakeFilled(4, 1, back);
        cRenderContext context(&target);
        // Copying samples target x at source x 3 - x: column 0 misses the source and column 3 lies
        // outside the bounding box, so only source pixels 2 and 1 appear, in columns 1 and 2.
        context.TransformPicture(mirror, &row, row.GetRect());
        EXPECT_TRUE(SamePixels(MakePicture(4, 1, {back, PixelAt(row, 2, 0), PixelAt(row, 1, 0), back}), target));
    }
    {
        cPicture target = MakeFilled(4, 3, back);
        cRenderContext context(&target);
        // Here the -1 shift falls on source y because m[3] is negative, so target (2 - y, x) shows
        // source (x, y).
        context.BlendPictureTransformed(quarter, &tall, BlendMode::Normal, 255, tall.GetRect());
        cPicture expected = MakeFilled(4, 3, back);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 2; ++x)
                *reinterpret_cast<uint32_t*>(expected.GetPixel(2 - y, x)) = PixelAt(tall, x, y);
        EXPECT_TRUE(SamePixels(expected, target));
    }
    {
        cPicture target = MakeFilled(4, 3, back);
        cRenderContext context(&target);
        // Copying lands one step further along: target (tx, ty) shows source (ty, 3 - tx) for tx 1
        // and 2, and source row 0 falls outside the box.
        context.TransformPicture(quarter, &tall, tall.GetRect());
        cPicture expected = MakeFilled(4, 3, back);
        for (int32_t tx = 1; tx < 3; ++tx)
            for (int32_t ty = 0; ty < 2; ++ty)
                *reinterpret_cast<uint32_t*>(expected.GetPixel(tx, ty)) = PixelAt(tall, ty, 3 - tx);
        EXPECT_TRUE(SamePixels(expected, target));
    }
}

TEST(AffineBlendTest, CopyingFamilyReplacesAndHandsPlainSamples)
{
    cPicture source = MakePicture(2, 1, {0xFFFFFFFFu, 0x00000000u});
    cPicture target = MakeFilled(5, 3, 0xFF123456u);
    cRenderContext context(&target);
    // Copying replaces the whole 4 by 2 bounding box, transparent samples included, and leaves row
    // 2 and column 4 alone. Pixel (1, 1) keeps a quarter of the white pixel's weight, which gives
    // alpha 63 (0x3F).
    context.TransformPicture(Scale(2), &source, source.GetRect());
    EXPECT_TRUE(SamePixels(MakePicture(5, 3,
                                       {0xFFFFFFFFu, 0x7FFFFFFFu, 0, 0, 0xFF123456u,  //
                                        0x7FFFFFFFu, 0x3FFFFFFFu, 0, 0, 0xFF123456u,  //
                                        0xFF123456u, 0xFF123456u, 0xFF123456u, 0xFF123456u, 0xFF123456u}),
                           target));

    cPicture channelTarget = MakeFilled(5, 3, 0xFF123456u);
    cRenderContext channelContext(&channelTarget);
    cCall call{{}, {}, &channelTarget};
    // The channel family's samples are not weighted by alpha: halfway between white and
    // transparent black it gives 0x7F7F7F7F, where the picture family gave 0x7FFFFFFF. Calls come
    // row by row over the same 4 by 2 box, and the target itself is never written.
    channelContext.TransformChannel(Scale(2), &source, Record, &call, source.GetRect());
    EXPECT_EQ(call.samples, (std::vector<uint32_t>{0xFFFFFFFFu, 0x7F7F7F7Fu, 0, 0, 0x7FFFFFFFu, 0x3FBFBFBFu, 0, 0}));
    EXPECT_EQ(call.at.front(), std::make_pair(0, 0));
    EXPECT_EQ(call.at.back(), std::make_pair(3, 1));
    EXPECT_TRUE(SamePixels(MakeFilled(5, 3, 0xFF123456u), channelTarget));

    cPicture one = MakePicture(1, 1, {0xC81E140Au});
    cCall single{{}, {}, &channelTarget};
    // A neighbour outside the source only halves the alpha, from 200 to 100, and leaves the colour
    // alone, unlike the transparent neighbour inside the source above.
    channelContext.TransformChannel(Scale(2), &one, Record, &single, one.GetRect());
    ASSERT_GE(single.samples.size(), 2u);
    EXPECT_EQ(single.samples[0], 0xC81E140Au);
    EXPECT_EQ(single.samples[1], 0x641E140Au);
}

TEST(AffineBlendTest, MultiplyAlphaScalesTheTargetAlphaByTheGrey)
{
    cPicture source = MakePicture(1, 1, {0xFF808080u});
    cPicture target = MakeFilled(5, 5, 0xC8102030u);
    cRenderContext context(&target);
    // Translation (1, 1) at scale 2 covers columns and rows 1 and 2, where 200 times grey 128 over
    // 255 truncates to 100 (0x64). Column 2 is sampled half outside the source yet gets the same
    // value, so partial coverage does not weaken the product.
    context.MultiplyAlphaTransformed(Scale(2, 1, 1), &source, 255, source.GetRect());
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(target, x, y), (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? 0x64102030u : 0xC8102030u)
                << x << "," << y;
}

TEST(AffineBlendTest, TranslationsCutTowardZeroAndKeepTheMask)
{
    cPicture source = MakePicture(1, 1, {0xFF0000FFu});
    const struct
    {
        float tx, ty;
        int32_t x, y;
    } cases[] = {{2.7f, -0.5f, 2, 0}, {-0.7f, 1.9f, 0, 1}};
    for (const auto& c : cases) {
        cPicture blended = MakeFilled(4, 4, 0);
        cRenderContext context(&blended);
        context.BlendPictureTransformed(cMatrix3(1, 0, 0, 0, 1, 0, c.tx, c.ty, 1), &source, BlendMode::Normal, 255,
                                source.GetRect());
        cPicture copied = MakeFilled(4, 4, 0);
        cRenderContext copyContext(&copied);
        copyContext.TransformPicture(cMatrix3(1, 0, 0, 0, 1, 0, c.tx, c.ty, 1), &source, source.GetRect());
        cPicture expected = MakeFilled(4, 4, 0);
        *reinterpret_cast<uint32_t*>(expected.GetPixel(c.x, c.y)) = 0xFF0000FFu;
        EXPECT_TRUE(SamePixels(expected, blended));
        EXPECT_TRUE(SamePixels(expected, copied));
    }

    cChannel zeros;
    ASSERT_TRUE(zeros.Create(6, 6));
    zeros.Clear();
    cPicture square = MakeFilled(2, 2, 0xFF00FF00u);
    cPicture masked = MakeFilled(6, 6, 0);
    cRenderContext maskedContext(&masked);
    // An all-zero mask blocks the whole translated draw.
    maskedContext.SetMask(&zeros, 0, 0);
    maskedContext.BlendPictureTransformed(cMatrix3(1, 0, 0, 0, 1, 0, 1, 1, 1), &square, BlendMode::Normal, 255,
                            square.GetRect());
    EXPECT_TRUE(SamePixels(MakeFilled(6, 6, 0), masked));

    // With the same all-zero mask still set, the scaled draw must leave exactly what an unmasked
    // one leaves, including the green at (0, 0).
    maskedContext.BlendPictureTransformed(Scale(1.5f), &square, BlendMode::Normal, 255, square.GetRect());
    cPicture unmasked = MakeFilled(6, 6, 0);
    cRenderContext plainContext(&unmasked);
    plainContext.BlendPictureTransformed(Scale(1.5f), &square, BlendMode::Normal, 255, square.GetRect());
    EXPECT_TRUE(SamePixels(unmasked, masked));
    EXPECT_EQ(PixelAt(masked, 0, 0), 0xFF00FF00u);
}

TEST(AffineBlendTest, ModesThatDrawNothingAndSingularMatrices)
{
    cPicture source = MakeFilled(2, 2, 0xFF808080u);
    const cPicture untouched = MakeFilled(6, 6, 0xC8102030u);
    // Mode values 23, 25 to 27, 31 and 0xFFFFFFFF draw nothing.
    const uint32_t silent[] = {23, 25, 26, 27, 31, 0xFFFFFFFFu};
    for (uint32_t mode : silent) {
        cPicture target = untouched;
        cRenderContext context(&target);
        context.BlendPictureTransformed(Scale(2), &source, static_cast<BlendMode>(mode), 255, source.GetRect());
        EXPECT_TRUE(SamePixels(untouched, target)) << mode;
    }
    // Rows (1, 2) and (2, 4) are proportional, so the matrix has no inverse. Each entry point must
    // then draw nothing and never call the callback.
    const cMatrix3 singular(1, 2, 0, 2, 4, 0, 1, 0, 1);
    cPicture target = untouched;
    cRenderContext context(&target);
    context.BlendPictureTransformed(singular, &source, BlendMode::Normal, 255, source.GetRect());
    context.MultiplyAlphaTransformed(singular, &source, 255, source.GetRect());
    context.TransformPicture(singular, &source, source.GetRect());
    int calls = 0;
    context.TransformChannel(singular, &source, [](uint8_t*, uint32_t, void* user) { ++*static_cast<int*>(user); },
                     &calls, source.GetRect());
    EXPECT_TRUE(SamePixels(untouched, target));
    EXPECT_EQ(calls, 0);

    // Replace writes alpha 0 at opacity 0; AlphaFromGray takes effect.
    context.BlendPictureTransformed(Scale(2), &source, BlendMode::Replace, 0, source.GetRect());
    EXPECT_EQ(PixelAt(target, 0, 0), 0x00808080u);
    cPicture grey = untouched;
    cRenderContext greyContext(&grey);
    greyContext.BlendPictureTransformed(Scale(2), &source, BlendMode::AlphaFromGray, 255, source.GetRect());
    // AlphaFromGray multiplies target alpha 200 by the source grey 128, which truncates to 100
    // (0x64); the colours are untouched.
    EXPECT_EQ(PixelAt(grey, 0, 0), 0x64102030u);
}

TEST(AffineBlendTest, HueModesColourTransparentPixelsEvenAtOpacityZero)
{
    cPicture source = MakeFilled(2, 2, 0xFF0080FFu);
    // These four modes copy the source colour onto a transparent target even though opacity 0
    // makes its alpha 0. Normal at opacity 0 leaves the target's colour bytes as they were.
    for (BlendMode mode : {BlendMode::Color, BlendMode::Hue, BlendMode::Saturation, BlendMode::Value}) {
        cPicture target = MakeFilled(4, 4, 0);
        cRenderContext context(&target);
        context.BlendPictureTransformed(Scale(2), &source, mode, 0, source.GetRect());
        EXPECT_EQ(PixelAt(target, 0, 0), 0x000080FFu);
    }
    cPicture target = MakeFilled(4, 4, 0x00112233u);
    cRenderContext context(&target);
    context.BlendPictureTransformed(Scale(2), &source, BlendMode::Normal, 0, source.GetRect());
    EXPECT_EQ(PixelAt(target, 0, 0), 0x00112233u);
}

TEST(AffineBlendTest, SamplingReachesBeyondTheSourceRectangle)
{
    cPicture source = MakePicture(3, 1, {Grey(0), Grey(100), Grey(200)});
    cPicture target = MakeFilled(3, 1, 0);
    cRenderContext context(&target);
    // cRect(1, 0, 2, 1) holds only pixel 1. Target 0 samples source x 1, and target 2 lies past
    // the rectangle's 2-pixel image.
    context.BlendPictureTransformed(Scale(2), &source, BlendMode::Normal, 255, cRect(1, 0, 2, 1));
    EXPECT_EQ(PixelAt(target, 0, 0), Grey(100));
    EXPECT_EQ(PixelAt(target, 1, 0), Grey(150));  // half of the pixel right of the rectangle
    EXPECT_EQ(PixelAt(target, 2, 0), 0u);
}

TEST(AffineBlendTest, SamplesMatchThePlainFormulaInBothFamilies)
{
    // Opaque on the left (four opaque neighbours), translucent and transparent pixels on the
    // right, so that both ways of weighting by alpha are compared.
    std::vector<uint32_t> pixels;
    // The generator's seed is fixed so the picture is the same on every run; colour bytes come
    // from its upper bits.
    uint32_t state = 99;
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint32_t alpha = x < 5 ? 255u : (x == 7 ? 0u : (state >> 24));
            pixels.push_back(alpha << 24 | (state >> 8 & 0xFFFFFFu));
        }
    const cPicture source = MakePicture(9, 6, pixels);
    cMatrix3 turn;
    turn.SetRotation(0.52f);
    cMatrix3 turned;
    turned.Multiply(Scale(1.7f), turn);
    // turned is scale 1.7 times the turn, then moved by (9.3, 1.6).
    turned.Multiply(turned, cMatrix3(1, 0, 0, 0, 1, 0, 9.3f, 1.6f, 1));
    const cMatrix3 matrices[] = {
        turned,
        cMatrix3(1.3f, 0.4f, 0, 0.7f, -1.1f, 0, 2.2f, 12.5f, 1),  // sheared and mirrored
        cMatrix3(-0.8f, 0, 0, 0, 2.4f, 0, 15.1f, 0.3f, 1),
    };
    // The inner rectangle shrinks the drawn area while samples at its edges still read pixels
    // outside it.
    const cRect rects[] = {cRect(0, 0, 9, 6), cRect(2, 1, 8, 5)};
    for (const cMatrix3& m : matrices)
        for (const cRect& r : rects)
            for (bool blending : {false, true}) {
                // Blending must start from the transparent target that ReferenceDraw models;
                // copying gets a non-zero background, so any pixel it should not touch shows.
                const uint32_t background = blending ? 0u : 0x5A3C2D1Eu;
                cPicture target = MakeFilled(26, 24, background);
                cRenderContext context(&target);
                if (blending)
                    context.BlendPictureTransformed(m, &source, BlendMode::Normal, 255, r);
                else
                    context.TransformPicture(m, &source, r);
                EXPECT_TRUE(SamePixels(ReferenceDraw(m, source, r, blending, 26, 24, background), target))
                    << "m0 " << m.m[0] << " rect left " << r.left << (blending ? " blending" : " copying");
            }
}

TEST(AffineBlendTest, TurnsAndMirrorsReproduceRotateAndFlip)
{
    const cPicture source = Numbered(5, 3);
    const float w = 5.0f;
    const float h = 3.0f;
    struct cCase
    {
        const char* name;
        cMatrix3 matrix;
        int kind;  // 0 clockwise, 1 counter-clockwise, 2 half turn, 3 horizontal, 4 vertical
    } cases[] = {
        {"90", cMatrix3(0, 1, 0, -1, 0, 0, h, 0, 1), 0},
        {"270", cMatrix3(0, -1, 0, 1, 0, 0, 0, w, 1), 1},
        {"180", cMatrix3(-1, 0, 0, 0, -1, 0, w, h, 1), 2},
        {"mirror x", cMatrix3(-1, 0, 0, 0, 1, 0, w, 0, 1), 3},
        {"mirror y", cMatrix3(1, 0, 0, 0, -1, 0, 0, h, 1), 4},
    };
    // Each matrix puts an exact turn or flip at the origin of a target the size of the result.
    // Blending's -1 shift on flipped axes must then reproduce Rotate90 and Flip pixel for pixel.
    for (const cCase& c : cases) {
        cPicture expected;
        if (c.kind < 2) {
            // Rotate90 writes into a picture already created with the width and height swapped.
            ASSERT_TRUE(expected.Create32(3, 5));
            expected.Rotate90(source, c.kind == 0);
        } else {
            expected = source;
            // Case 3 passes (true, false) and case 4 (false, true), so the first argument flips
            // horizontally; the half turn passes both.
            expected.Flip(c.kind != 4, c.kind != 3);
        }
        cPicture target = MakeFilled(expected.GetWidth(), expected.GetHeight(), 0);
        cRenderContext context(&target);
        context.BlendPictureTransformed(c.matrix, &source, BlendMode::Normal, 255, source.GetRect());
        EXPECT_TRUE(SamePixels(expected, target)) << c.name;
    }
}

TEST(AffineBlendTest, ExtremeMatricesDrawNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Scales and translations far beyond the target, translations near the int32 limits, and NaN
    // or infinite entries must all leave the target untouched through every entry point.
    const cMatrix3 matrices[] = {
        Scale(1e30f),
        cMatrix3(0.5f, 0, 0, 0, 0.5f, 0, 1e30f, -1e30f, 1),
        cMatrix3(1, 0, 0, 0, 1, 0, 1e30f, 0, 1),
        cMatrix3(1, 0, 0, 0, 1, 0, 2.1e9f, -2.1e9f, 1),  // the shortcuts, near the ends of int32
        cMatrix3(1, 0, 0, 0, 1, 0, nan, 0, 1),
        cMatrix3(nan, 0, 0, 0, 2, 0, 0, 0, 1),
        cMatrix3(2, 0, 0, 0, 2, 0, inf, 0, 1),
        cMatrix3(nan, nan, nan, nan, nan, nan, nan, nan, nan),
    };
    cPicture source = MakeFilled(3, 3, 0xFFFFFFFFu);
    const cPicture untouched = MakeFilled(8, 8, 0x80402010u);
    for (const cMatrix3& m : matrices) {
        cPicture target = untouched;
        cRenderContext context(&target);
        context.BlendPictureTransformed(m, &source, BlendMode::Normal, 255, source.GetRect());
        context.MultiplyAlphaTransformed(m, &source, 255, source.GetRect());
        context.TransformPicture(m, &source, source.GetRect());
        context.TransformChannel(m, &source, MaskToGray, nullptr, source.GetRect());
        EXPECT_TRUE(SamePixels(untouched, target)) << m.m[0] << " " << m.m[6];
    }
}
