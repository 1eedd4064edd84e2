#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/AdvancedGlowFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/GlowFilter.h"
#include "filters/UnSharpMaskFilter.h"
#include "filters/UnSharpMask_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using PainterTest::PixelAt;

Painter::cPicture Blurred(const Painter::cPicture& source, float sigma)
{
    Quorvane::cGaussianBlurFilter blur;
    blur.radius = sigma;
    blur.BuildKernel();
    return ApplyFresh(blur, source);
}

uint8_t Channel(uint32_t pixel, int c) { return static_cast<uint8_t>(pixel >> (8 * c)); }

// Random colours over three bands of columns: opaque, transparent far from the opaque band (its
// blur stays transparent), and random alphas.
Painter::cPicture BandedPicture()
{
    Painter::cPicture picture = RandomPicture(36, 14, 8);
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 24; ++x)
            picture.GetPixel(x, y)[3] = x < 12 ? 255 : 0;
    return picture;
}

TEST(UnSharpMask, ChannelRule)
{
    struct sCase
    {
        int32_t s, t, amount, threshold, expected;
    };
    const sCase cases[] = {
        {200, 190, 100, 1, 210},
        {250, 200, 100, 1, 255},                // clamped
        {10, 60, 100, 1, 0},                    // clamped below
        {100, 97, 50, 3, 101},                  // |d| = threshold: sharpened, 1.5 truncated
        {100, 98, 50, 3, 100},                  // below the threshold
        {100, 103, 50, 3, 98},                  // 100 - 1.5 truncated toward zero
        {100, 90, 0, 1, 100},                   // amount 0
        {255, 0, 1000, 256, 255},               // threshold above 255: never
        {0, 255, 1000, 256, 0},                 //
        {128, 127, INT32_MAX, 0, 255},          // hostile amounts clamp
        {128, 129, INT32_MAX, INT32_MIN, 0},    //
        {128, 129, INT32_MIN, 1, 255},          //
        {128, 128, INT32_MAX, 0, 128},          // d = 0
        {200, 190, 30, 1, 203},                 // 0.3 × 10 in double is 3.0000000000000004 or 3
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Quorvane::SharpenedValue(c.s, c.t, c.amount, c.threshold), c.expected)
            << c.s << " " << c.t << " " << c.amount << " " << c.threshold;
}

// The filter applies the rule to every colour channel against the Gaussian blur of radius σ,
// keeps the source alpha, and works in place; amount 0, a threshold above 255 and a flat picture
// give the source back.
TEST(UnSharpMask, OverItsBlur)
{
    const Painter::cPicture source = RandomPicture(29, 17, 5);
    const Painter::cPicture blurred = Blurred(source, 1.5f);
    Quorvane::cUnSharpMaskFilter filter;
    filter.radius = 1.5f;
    filter.amount = 140;
    filter.threshold = 12;
    const Painter::cPicture out = ApplyFresh(filter, source);
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < 29; ++x) {
            const uint32_t s = PixelAt(source, x, y), t = PixelAt(blurred, x, y), got = PixelAt(out, x, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(Channel(got, c), Quorvane::SharpenedValue(Channel(s, c), Channel(t, c), 140, 12))
                    << x << "," << y << " channel " << c;
            ASSERT_EQ(got >> 24, s >> 24);
        }
    Painter::cPicture picture = source;
    Pattern::cProgress progress;
    EXPECT_TRUE(filter.Apply(picture, picture, cRect(), cRect(), progress));
    EXPECT_TRUE(PainterTest::SamePixels(out, picture));

    for (auto [amount, threshold] : {std::pair{0, 1}, std::pair{100, 256}}) {
        filter.amount = amount;
        filter.threshold = threshold;
        EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(filter, source)));
    }
    filter.SetDefaultParameters();
    const Painter::cPicture flat = PainterTest::MakeFilled(20, 9, 0xFF3C82C8);
    EXPECT_TRUE(PainterTest::SamePixels(flat, ApplyFresh(filter, flat)));
}

TEST(GlowFilter, AddsTheBrightenedBlur)
{
    const Painter::cPicture source = BandedPicture();
    const Painter::cPicture blurred = Blurred(source, 1.0f);
    Quorvane::cGlowFilter glow;
    glow.radius = 1.0f;

    // Strength 0 adds black: an opaque picture stays as it is.
    glow.strength = 0;
    Painter::cPicture opaque = source;
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 36; ++x)
            opaque.GetPixel(x, y)[3] = 255;
    EXPECT_TRUE(PainterTest::SamePixels(opaque, ApplyFresh(glow, opaque)));

    // Strength 25: over opaque pixels c + ((min(c + t, 255) - c) × T.a) / 255, which is min(c + t, 255)
    // where the blur is opaque; where the blur is transparent nothing changes; over a transparent
    // source pixel the glow pixel itself with the blurred alpha.
    glow.strength = 25;
    const Painter::cPicture out = ApplyFresh(glow, source);
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 36; ++x) {
            const uint32_t s = PixelAt(source, x, y), t = PixelAt(blurred, x, y), got = PixelAt(out, x, y);
            if (s >> 24 == 255) {
                for (int c = 0; c < 3; ++c) {
                    const int32_t sum = std::min(Channel(s, c) + Channel(t, c), 255);
                    ASSERT_EQ(Channel(got, c), t >> 24 == 255 ? sum : Channel(s, c) + (sum - Channel(s, c)) * int32_t(t >> 24) / 255)
                        << x << "," << y;
                }
                ASSERT_EQ(got >> 24, 255u);
            } else if (t >> 24 == 0) {
                ASSERT_EQ(got, s) << x << "," << y;
            } else if (s >> 24 == 0) {
                ASSERT_EQ(got, t) << x << "," << y;
            }
        }

    // Strength 100: four times the blur, limited to 255, over a transparent source pixel; hostile
    // strengths give black (no change) or full white.
    glow.strength = 100;
    const uint32_t t = PixelAt(blurred, 13, 5);
    uint32_t expected = t & 0xFF000000;
    for (int c = 0; c < 3; ++c)
        expected |= uint32_t(std::min(4 * Channel(t, c), 255)) << (8 * c);
    EXPECT_EQ(PixelAt(ApplyFresh(glow, source), 13, 5), expected);
    glow.strength = INT32_MIN;
    EXPECT_TRUE(PainterTest::SamePixels(opaque, ApplyFresh(glow, opaque)));
    glow.strength = INT32_MAX;
    EXPECT_EQ(PixelAt(ApplyFresh(glow, source), 3, 3), 0xFFFFFFFFu);
}

TEST(AdvancedGlowFilter, DarkenThenScreenOverTheSource)
{
    const Painter::cPicture source = BandedPicture();
    const Painter::cPicture blurred = Blurred(source, 1.0f);
    Quorvane::cAdvancedGlowFilter glow;
    glow.radius = 1.0f;

    glow.screenAmount = 0;
    EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(glow, source)));
    glow.screenAmount = -7;
    EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(glow, source)));

    // Darkening off: the source screened over itself; opaque pixels c + ((f - c) × screen) / 255
    // with f = 255 - (255 - c)² / 256.
    glow.darkenAmount = 0;
    glow.screenAmount = 200;
    Painter::cPicture out = ApplyFresh(glow, source);
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const uint32_t s = PixelAt(source, x, y), got = PixelAt(out, x, y);
            for (int c = 0; c < 3; ++c) {
                const int32_t v = Channel(s, c);
                const int32_t f = 255 - (255 - v) * (255 - v) / 256;
                ASSERT_EQ(Channel(got, c), v + (f - v) * 200 / 255) << x << "," << y;
            }
        }

    // Over a transparent source pixel: the darkening stage's pixel (the blurred colours with
    // alpha T.a × darken / 255) with alpha D.a × screen / 255; a transparent blur changes nothing.
    glow.darkenAmount = 200;
    glow.screenAmount = 100;
    out = ApplyFresh(glow, source);
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 12; x < 24; ++x) {
            const uint32_t t = PixelAt(blurred, x, y), got = PixelAt(out, x, y);
            const uint32_t darkAlpha = (t >> 24) * 200 / 255;
            if (darkAlpha == 0)
                ASSERT_EQ(got, PixelAt(source, x, y)) << x << "," << y;
            else
                ASSERT_EQ(got, (t & 0xFFFFFF) | (darkAlpha * 100 / 255) << 24) << x << "," << y;
        }

    // Hostile amounts act as 0..255.
    glow.darkenAmount = INT32_MAX;
    glow.screenAmount = 1000;
    Quorvane::cAdvancedGlowFilter full;
    full.radius = 1.0f;
    EXPECT_TRUE(PainterTest::SamePixels(ApplyFresh(full, source), ApplyFresh(glow, source)));
}

// The three filters by their defaults.
const std::vector<std::pair<const char*, std::function<std::unique_ptr<Quorvane::cFilter>()>>> kGlowMakers = {
    {"unsharp", With<Quorvane::cUnSharpMaskFilter>()},
    {"glow", With<Quorvane::cGlowFilter>()},
    {"advanced glow", With<Quorvane::cAdvancedGlowFilter>()},
};

// 1 and 8 threads agree. Progress: the slave's Begin (restating position 0), the blur's 2H rows,
// then H rows of the filter's own. Cancelled during the blur nothing is written; during the own
// rows they stop at the next row.
TEST(GlowFilters, ThreadsProgressAndCancellation)
{
    const Painter::cPicture source = RandomPicture(31, 40, 12);
    const uint32_t sentinel = 0x12345678;
    for (const auto& [name, make] : kGlowMakers) {
        SCOPED_TRACE(name);
        auto filter = make();
        Painter::cPicture single;
        {
            cPoolThreads pool(1);
            single = ApplyFresh(*filter, source);
        }
        {
            cPoolThreads pool(8);
            EXPECT_TRUE(PainterTest::SamePixels(single, ApplyFresh(*filter, source)));
        }

        cRecordingProgress progress;
        Painter::cPicture destination = PainterTest::MakeFilled(31, 40, sentinel);
        EXPECT_TRUE(filter->Apply(destination, source, cRect(), cRect(), progress));
        EXPECT_EQ(progress.GetRange(), 120);
        EXPECT_EQ(progress.GetPos(), 120);
        EXPECT_EQ(progress.positions.size(), 121u);

        cPoolThreads pool(1);
        for (int32_t cancelAfter : {30, 85}) {
            cRecordingProgress cancelling;
            cancelling.cancelAfter = cancelAfter;
            destination.Fill(sentinel);
            EXPECT_FALSE(filter->Apply(destination, source, cRect(), cRect(), cancelling));
            // The own rows whose positions were recorded ran; the next one stopped.
            const int32_t written = std::max(cancelAfter - 81, 0);
            for (int32_t y = 0; y < 40; ++y)
                ASSERT_EQ(PixelAt(destination, 7, y), y < written ? PixelAt(single, 7, y) : sentinel) << "row " << y;
        }
    }
}

// Radii that the kernel cannot take (the Gaussian copies or limits them) still finish with a picture.
TEST(GlowFilters, HostileRadii)
{
    const Painter::cPicture source = RandomPicture(5, 4);
    for (float radius : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         1e30f}) {
        Quorvane::cUnSharpMaskFilter unsharp;
        Quorvane::cGlowFilter glow;
        Quorvane::cAdvancedGlowFilter advanced;
        unsharp.radius = glow.radius = advanced.radius = radius;
        for (Quorvane::cFilter* filter : {static_cast<Quorvane::cFilter*>(&unsharp),
                                          static_cast<Quorvane::cFilter*>(&glow),
                                          static_cast<Quorvane::cFilter*>(&advanced)}) {
            bool ok = false;
            ApplyFresh(*filter, source, &ok);
            EXPECT_TRUE(ok) << radius;
        }
    }
}

TEST(GlowFilters, AffectedRectangles)
{
    Quorvane::cGlowFilter glow;
    glow.radius = 2.5f;
    EXPECT_EQ(glow.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(4, 14, 36, 46));
    Quorvane::cAdvancedGlowFilter advanced;
    advanced.radius = 1e30f;
    EXPECT_EQ(advanced.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100).left, 10 - 3 * 32767);
    Quorvane::cUnSharpMaskFilter unsharp;
    EXPECT_EQ(unsharp.GetAffectedRect(cRect(10, 20, 30, 40), 100, 100), cRect(10, 20, 30, 40));
}

}  // namespace
