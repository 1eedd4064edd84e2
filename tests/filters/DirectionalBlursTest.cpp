/*
 * Tests the zoom, radial and motion blurs and the portrait glow against plain references, byte for
 * byte. Each reference walks every pixel: it counts the pixel itself, then adds samples at float
 * positions truncated toward zero, skipping any that fall outside the picture. Colours are
 * averaged weighted by alpha, and alpha is averaged over every counted sample. Filters are built
 * with defaults and then adjusted (Make or With), applied with ApplyFresh and compared with
 * SamePixels. The glow reference chains the Gaussian blur, a screen composite and the
 * brightness/contrast filter, and the thread tests wrap each apply in a cPoolThreads of one or
 * eight threads.
 */
#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/BrightnessContrastFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/MotionBlurFilter.h"
#include "filters/PortraitGlowFilter.h"
#include "filters/RadialBlurFilter.h"
#include "filters/ZoomBlurFilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using Quorvane::cMotionBlurFilter;
using Quorvane::cPortraitGlowFilter;
using Quorvane::cRadialBlurFilter;
using Quorvane::cZoomBlurFilter;

// ---- References written plainly from the sampling rules: one pixel at a time, every sample
// position computed and tested on its own, sums in 64 bits.

struct sSums
{
    // Colours are summed premultiplied by alpha, alpha is summed alone, and n counts every sample,
    // transparent ones included, so that alpha is a plain mean while colour is alpha-weighted.
    int64_t b = 0, g = 0, r = 0, a = 0, n = 0;
    void Add(const uint8_t* p)
    {
        // Each product is at most 255 × 255 = 65025; 64-bit totals keep thousands of samples from
        // overflowing.
        b += p[0] * p[3];
        g += p[1] * p[3];
        r += p[2] * p[3];
        a += p[3];
        n += 1;
    }
};

// Colour is the weighted sum over the alpha total, truncated. With no alpha at all the pixel's own
// colour is kept. Example: samples (200, a 255) and (100, a 0) give b 51000 and a 255, so colour
// 200 and alpha 255 ÷ 2 = 127.
void Finish(uint8_t* d, const sSums& s, const uint8_t* own)
{
    for (int c = 0; c < 3; ++c)
        d[c] = s.a > 0 ? uint8_t((c == 0 ? s.b : c == 1 ? s.g : s.r) / s.a) : own[c];
    // n is at least 1 because Reference always adds the pixel itself first.
    d[3] = uint8_t(s.a / s.n);
}

// Adds the sample at float position (fx, fy), truncated toward zero, when it lies inside.
void AddAt(sSums& s, const Painter::cPicture& p, float fx, float fy)
{
    // Truncation, unlike flooring, keeps -0.7 inside at column 0. The test is made in double
    // before any conversion to int, so a position far outside is skipped and never converted.
    const double tx = std::trunc(double(fx)), ty = std::trunc(double(fy));
    if (tx >= 0 && tx < p.GetWidth() && ty >= 0 && ty < p.GetHeight())
        s.Add(p.GetPixel(int32_t(tx), int32_t(ty)));
}

// The output is a separate picture, so every sample reads the unchanged source.
template <class Samples>
Painter::cPicture Reference(const Painter::cPicture& source, Samples&& samples)
{
    Painter::cPicture out;
    out.Create32(source.GetWidth(), source.GetHeight());
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x) {
            sSums s;
            s.Add(source.GetPixel(x, y));
            samples(s, x, y);
            Finish(out.GetPixel(x, y), s, source.GetPixel(x, y));
        }
    return out;
}

// n = (longer side ÷ 2) × amount ÷ 100 samples. Sample j scales the position toward the centre by
// t = (m − j) ÷ m. Example 37 × 23 at amount 20: m 37, n = 18 × 20 ÷ 100 = 3. The centre at 50 %
// gives trunc(18.5) = 18. An amount of 0 or below gives no samples, so the pixel is copied.
Painter::cPicture ReferenceZoom(const Painter::cPicture& source, int32_t amount, int32_t centerX, int32_t centerY)
{
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    const int32_t m = std::max(w, h);
    const int32_t n = (m / 2) * amount / 100;
    const int32_t cx = int32_t(std::trunc(double(centerX) * w / 100));
    const int32_t cy = int32_t(std::trunc(double(centerY) * h / 100));
    return Reference(source, [&](sSums& s, int32_t x, int32_t y) {
        for (int32_t j = 0; j < n; ++j) {
            // j = 0 gives t = 1, the pixel itself, so it counts twice. The offsets keep the centre
            // fixed: t·cx + cx − cx·t = cx.
            const float t = float(m - j) / float(m);
            const float offX = float(cx) - float(cx) * t;
            const float offY = float(cy) - float(cy) * t;
            AddAt(s, source, t * float(x) + offX, t * float(y) + offY);
        }
    });
}

// Samples lie on the circle through the pixel around the centre, one per degree, for k in [−half,
// half). theta0 points from the pixel to the centre, so the added 180° turns it back toward the
// pixel. Amount 11 gives half 5, ten samples, the same as 10; amount 1 gives half 0, no samples, a
// copy.
Painter::cPicture ReferenceRadial(const Painter::cPicture& source, int32_t amount, int32_t centerX, int32_t centerY)
{
    const int32_t w = source.GetWidth(), h = source.GetHeight();
    const int32_t cx = int32_t(std::trunc(double(centerX) * w / 100));
    const int32_t cy = int32_t(std::trunc(double(centerY) * h / 100));
    const int32_t half = amount / 2;
    return Reference(source, [&](sSums& s, int32_t x, int32_t y) {
        // The squares are taken in 64 bits so that large offsets from far centres cannot overflow.
        const int64_t dx = cx - x, dy = cy - y;
        const float dist = std::sqrt(float(dx * dx + dy * dy));
        const float theta0 = std::atan2(float(dy), float(dx));
        for (int32_t k = -half; k < half; ++k) {
            const float theta = theta0 + float(k + 180) * 3.1415927f / 180.0f;
            AddAt(s, source, std::cos(theta) * dist + float(cx), std::sin(theta) * dist + float(cy));
        }
    });
}

// 2 × radius + 1 samples spaced spacing pixels along the angle and centred on the pixel; i =
// radius lands on the pixel again. Radius 1, angle 0, spacing 1 samples x − 1, x and x + 1. A
// negative radius gives no samples. Spacing 0 puts every sample on the pixel, and either case
// returns the pixel itself.
Painter::cPicture ReferenceMotion(const Painter::cPicture& source, int32_t radius, int32_t angle, int32_t spacing)
{
    const float theta = float(angle) * 3.1415927f / 180.0f;
    const float c = std::cos(theta), sn = std::sin(theta);
    return Reference(source, [&](sSums& s, int32_t x, int32_t y) {
        for (int32_t i = 0; i <= 2 * radius; ++i) {
            const float dx = float(i - radius) * c * float(spacing);
            const float dy = float(i - radius) * sn * float(spacing);
            AddAt(s, source, float(x) + dx, float(y) + dy);
        }
    });
}

// A random picture whose alphas include whole runs of 0 and 255 besides random values.
Painter::cPicture MixedAlphaPicture(int32_t width, int32_t height, uint32_t seed)
{
    Painter::cPicture p = RandomPicture(width, height, seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* px = p.GetPixel(x, y);
            // Diagonal runs of alpha 0 and another pattern of alpha 255 exercise both the
            // zero-weight and the opaque cases; other pixels keep random alpha.
            if ((x + y) % 5 == 0)
                px[3] = 0;
            else if ((x * 3 + y) % 4 == 0)
                px[3] = 255;
        }
    return p;
}

// SetDefaultParameters runs before setup, so fields the setup leaves alone keep their defaults.
template <class T>
std::unique_ptr<T> Make(std::function<void(T&)> setup)
{
    auto filter = std::make_unique<T>();
    filter->SetDefaultParameters();
    setup(*filter);
    return filter;
}

// ---- Against the references.

TEST(DirectionalBlurs, ZoomMatchesTheSamplingRule)
{
    const Painter::cPicture source = MixedAlphaPicture(37, 23, 3);
    // The amounts go above 200, and the centres go below 0 and past 100 %.
    const int32_t cases[][3] = {{1, 50, 50},   {20, 50, 50}, {100, 0, 100}, {200, 30, 70},
                                {350, 50, 50}, {60, -300, 250}, {45, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]));
        auto filter = Make<cZoomBlurFilter>([&](auto& f) {
            f.amount = c[0];
            f.centerX = c[1];
            f.centerY = c[2];
        });
        // Above 200 the amount acts as 200.
        const Painter::cPicture expected = ReferenceZoom(source, std::min(c[0], 200), c[1], c[2]);
        EXPECT_TRUE(PainterTest::SamePixels(expected, ApplyFresh(*filter, source)));
    }
}

// 1000 x 500 at amount 20 takes (500 × 20) ÷ 100 = 100 samples: the reference with exactly 100
// agrees on rows across the picture.
TEST(DirectionalBlurs, ZoomSampleCountFollowsTheLongerSide)
{
    // Here m is 1000 and n = 500 × 20 ÷ 100 = 100. Every seventh pixel of three rows is checked,
    // and the first mismatch stops the test with its coordinates.
    const Painter::cPicture source = MixedAlphaPicture(1000, 500, 9);
    auto filter = Make<cZoomBlurFilter>([](auto& f) { f.amount = 20; });
    const Painter::cPicture actual = ApplyFresh(*filter, source);
    const int32_t cx = 500, cy = 250;
    for (int32_t y : {0, 137, 499}) {
        for (int32_t x = 0; x < 1000; x += 7) {
            sSums s;
            s.Add(source.GetPixel(x, y));
            for (int32_t j = 0; j < 100; ++j) {
                // The divisor is the longer side, 1000, and the centre is the default half of each
                // side.
                const float t = float(1000 - j) / 1000.0f;
                AddAt(s, source, t * float(x) + (float(cx) - float(cx) * t), t * float(y) + (float(cy) - float(cy) * t));
            }
            uint8_t expected[4];
            Finish(expected, s, source.GetPixel(x, y));
            ASSERT_EQ(0, std::memcmp(expected, actual.GetPixel(x, y), 4)) << x << "," << y;
        }
    }
}

TEST(DirectionalBlurs, RadialMatchesTheSamplingRule)
{
    const Painter::cPicture source = MixedAlphaPicture(31, 26, 4);
    const int32_t cases[][3] = {{2, 50, 50}, {10, 50, 50}, {45, 20, 80}, {360, 50, 50}, {90, -150, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]));
        auto filter = Make<cRadialBlurFilter>([&](auto& f) {
            f.amount = c[0];
            f.centerX = c[1];
            f.centerY = c[2];
        });
        EXPECT_TRUE(PainterTest::SamePixels(ReferenceRadial(source, c[0], c[1], c[2]), ApplyFresh(*filter, source)));
    }
    // An odd amount loses a degree (11 is 10), and a full circle is the most (1000 is 360).
    for (const auto& [amount, same] : {std::pair{11, 10}, std::pair{1000, 360}}) {
        // Both filters are applied to the same picture, so any difference in result comes from the
        // amount alone.
        auto one = Make<cRadialBlurFilter>([&](auto& f) { f.amount = amount; });
        auto two = Make<cRadialBlurFilter>([&](auto& f) { f.amount = same; });
        EXPECT_TRUE(PainterTest::SamePixels(ApplyFresh(*one, source), ApplyFresh(*two, source))) << amount;
    }
}

TEST(DirectionalBlurs, MotionMatchesTheSamplingRule)
{
    const Painter::cPicture source = MixedAlphaPicture(33, 21, 5);
    // The cases include an angle past 360, a negative angle with negative spacing, and spacing 50,
    // which puts most samples outside.
    const int32_t cases[][3] = {{1, 0, 1},   {10, 0, 1},  {10, 20, 1}, {5, 90, 3},
                                {7, 135, 2}, {4, -45, -2}, {40, 370, 1}, {3, 33, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]));
        auto filter = Make<cMotionBlurFilter>([&](auto& f) {
            f.radius = c[0];
            f.angle = c[1];
            f.spacing = c[2];
        });
        EXPECT_TRUE(PainterTest::SamePixels(ReferenceMotion(source, c[0], c[1], c[2]), ApplyFresh(*filter, source)));
    }
}

// ---- Pictures that come back unchanged.

TEST(DirectionalBlurs, CopiesAndUnchangedPictures)
{
    // Each of these settings leaves no sample besides the pixel itself, so the picture must come
    // back unchanged.
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<Quorvane::cFilter>()>>> copying = {
        {"zoom 0", With<cZoomBlurFilter>([](auto& f) { f.amount = 0; })},
        {"zoom -5", With<cZoomBlurFilter>([](auto& f) { f.amount = -5; })},
        {"radial 1", With<cRadialBlurFilter>([](auto& f) { f.amount = 1; })},
        {"radial -7", With<cRadialBlurFilter>([](auto& f) { f.amount = -7; })},
        {"motion 0", With<cMotionBlurFilter>([](auto& f) { f.radius = 0; })},
        {"motion -3", With<cMotionBlurFilter>([](auto& f) { f.radius = -3; })},
        {"motion spacing 0", With<cMotionBlurFilter>([](auto& f) { f.spacing = 0; })},
    };
    const Painter::cPicture random = MixedAlphaPicture(19, 14, 6);
    for (const auto& [name, make] : copying) {
        auto filter = make();
        EXPECT_TRUE(PainterTest::SamePixels(random, ApplyFresh(*filter, random))) << name;
    }

    // One opaque colour stays itself near the edges too (outside samples are skipped), and a
    // transparent picture keeps its colours (no sample has weight).
    Painter::cPicture transparent = RandomPicture(19, 14, 7);
    // Every alpha is zero, so each pixel's weight total is zero and Finish keeps its own colour.
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 19; ++x)
            transparent.GetPixel(x, y)[3] = 0;
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<Quorvane::cFilter>()>>> blurring = {
        {"zoom", With<cZoomBlurFilter>([](auto& f) { f.amount = 200; f.centerX = 0; })},
        {"radial", With<cRadialBlurFilter>([](auto& f) { f.amount = 360; f.centerY = 10; })},
        {"motion", With<cMotionBlurFilter>([](auto& f) { f.radius = 30; f.angle = 30; })},
    };
    for (const auto& [name, make] : blurring) {
        auto filter = make();
        // Every sample inside the picture has the same colour at alpha 255, so the weighted mean
        // is that colour.
        const Painter::cPicture flat = PainterTest::MakeFilled(19, 14, 0xFF336699);
        EXPECT_TRUE(PainterTest::SamePixels(flat, ApplyFresh(*filter, flat))) << name;
        EXPECT_TRUE(PainterTest::SamePixels(transparent, ApplyFresh(*filter, transparent))) << name;
    }
}

// Hostile amounts, radii and centres finish with every sample outside skipped; the result
// matches what the held values give.
TEST(DirectionalBlurs, HostileValues)
{
    const Painter::cPicture source = MixedAlphaPicture(17, 11, 8);
    // The extreme amount and centres must neither crash nor overflow; ok reports a finished apply.
    auto zoom = Make<cZoomBlurFilter>([](auto& f) { f.amount = INT32_MAX; f.centerX = INT32_MAX; f.centerY = INT32_MIN; });
    bool ok = false;
    const Painter::cPicture zoomed = ApplyFresh(*zoom, source, &ok);
    EXPECT_TRUE(ok);
    // Every sample but the pixel itself lies outside: the pixel counted twice is the pixel.
    EXPECT_TRUE(PainterTest::SamePixels(source, zoomed));

    auto radial = Make<cRadialBlurFilter>([](auto& f) { f.amount = INT32_MAX; f.centerX = INT32_MIN; });
    ApplyFresh(*radial, source, &ok);
    EXPECT_TRUE(ok);

    // Spacing 0 must give a copy; the other spacings only have to finish.
    for (int32_t spacing : {1, 0, INT32_MAX, -7}) {
        auto motion = Make<cMotionBlurFilter>([&](auto& f) { f.radius = INT32_MAX; f.angle = 31; f.spacing = spacing; });
        const Painter::cPicture moved = ApplyFresh(*motion, source, &ok);
        EXPECT_TRUE(ok) << spacing;
        if (spacing == 0) {
            EXPECT_TRUE(PainterTest::SamePixels(source, moved));
        }
    }
    // A huge radius along a row takes every pixel of the row (twice where the line passes it
    // twice): the same as a radius just past the width.
    auto huge = Make<cMotionBlurFilter>([](auto& f) { f.radius = INT32_MAX; });
    EXPECT_TRUE(PainterTest::SamePixels(ReferenceMotion(source, 40, 0, 1), ApplyFresh(*huge, source)));
}

TEST(DirectionalBlurs, AffectedRectangles)
{
    // Each expected rectangle below is the input grown equally on every side: 100 for zoom, 57 for
    // radial, 10 for motion (radius 5 × spacing 2) and 15 for glow.
    const cRect input(10, 20, 30, 60);  // centre (20, 40), longer side 40
    auto zoom = Make<cZoomBlurFilter>([](auto& f) { f.amount = 50; f.centerX = 50; f.centerY = 80; });
    // d = sqrt(30² + 40²) = 50; 50 × ((50 × 40) ÷ 100) ÷ 10 = 100.
    EXPECT_EQ(zoom->GetAffectedRect(input, 100, 100), cRect(-90, -80, 130, 160));
    // With extreme values the growth saturates at the int32 limits instead of wrapping.
    zoom->amount = INT32_MAX;
    zoom->centerX = INT32_MIN;
    EXPECT_EQ(zoom->GetAffectedRect(cRect(INT32_MIN, 0, INT32_MAX, 10), 100, 100),
              cRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    auto radial = Make<cRadialBlurFilter>([](auto& f) { f.amount = 7; f.centerX = 50; f.centerY = 80; });
    EXPECT_EQ(radial->GetAffectedRect(input, 100, 100), cRect(-47, -37, 87, 117));
    auto motion = Make<cMotionBlurFilter>([](auto& f) { f.radius = 5; f.spacing = 2; });
    EXPECT_EQ(motion->GetAffectedRect(input, 100, 100), cRect(0, 10, 40, 70));
    auto glow = Make<cPortraitGlowFilter>([](auto&) {});
    EXPECT_EQ(glow->GetAffectedRect(input, 100, 100), cRect(-5, 5, 45, 75));
}

// ---- Portrait glow.

// The composite step written from its rule: Screen (÷ 256) with α = T.a × opacity ÷ 255.
void ReferenceGlowStep(uint8_t* d, const uint8_t* t, int32_t opacity)
{
    // Opacity is strength × 255 ÷ 100, so strength 80 gives 204, and a fully opaque blurred pixel
    // then gets a = 204.
    const int32_t a = t[3] * opacity / 255;
    if (a == 0)
        return;
    // A transparent base takes the blurred colour unmixed, with alpha a.
    if (d[3] == 0) {
        d[0] = t[0], d[1] = t[1], d[2] = t[2], d[3] = uint8_t(a);
        return;
    }
    // Dividing by 256 instead of 255 makes black screened over black give 255 − 65025 ÷ 256 = 1,
    // not 0.
    auto f = [](int32_t tc, int32_t c) { return 255 - ((255 - tc) * (255 - c)) / 256; };
    // An opaque base keeps alpha 255 and moves each channel toward the screened colour by a ÷ 255.
    if (d[3] == 255) {
        for (int c = 0; c < 3; ++c)
            d[c] = uint8_t(d[c] + (f(t[c], d[c]) - d[c]) * a / 255);
        return;
    }
    // For a partly transparent base, outA is the rounded source-over alpha and k is the new
    // layer's share of it. m mixes the plain blurred colour, where the base is uncovered, with the
    // screened colour. Example bA 128, a 204: outA = 6655 ÷ 255 + 204 = 230, and k = 52020 ÷ 230 =
    // 226.
    const int32_t bA = d[3];
    const int32_t outA = ((255 - a) * bA + 127) / 255 + a;
    const int32_t k = a * 255 / outA;
    for (int c = 0; c < 3; ++c) {
        const int32_t m = t[c] * (255 - bA) / 255 + f(t[c], d[c]) * bA / 255;
        d[c] = uint8_t(d[c] + (m - d[c]) * k / 255);
    }
    d[3] = uint8_t(outA);
}

// The glow is rebuilt in three steps: a Gaussian blur of the given radius, then the composite of
// the blur over the picture, then brightness and contrast on the result.
Painter::cPicture ReferenceGlow(const Painter::cPicture& source, int32_t radius, int32_t brightness, int32_t contrast,
                                int32_t strength)
{
    Quorvane::cGaussianBlurFilter blur;
    blur.radius = float(radius);
    blur.BuildKernel();
    const Painter::cPicture blurred = ApplyFresh(blur, source);
    // The step writes in place, so it works on a copy while reading the untouched blur.
    Painter::cPicture work(source);
    for (int32_t y = 0; y < source.GetHeight(); ++y)
        for (int32_t x = 0; x < source.GetWidth(); ++x)
            ReferenceGlowStep(work.GetPixel(x, y), blurred.GetPixel(x, y), strength * 255 / 100);
    Quorvane::cBrightnessContrastFilter adjust;
    adjust.brightness = brightness;
    adjust.contrast = contrast;
    return ApplyFresh(adjust, work);
}

TEST(PortraitGlow, BlurScreenedOverThePictureThenAdjusted)
{
    const Painter::cPicture source = MixedAlphaPicture(29, 17, 10);
    // Strength 0 makes a zero, so the step leaves every pixel and only the adjustment acts.
    const int32_t cases[][4] = {{5, 5, 5, 80}, {2, 0, 0, 100}, {1, -20, 40, 35}, {3, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[3]));
        auto filter = Make<cPortraitGlowFilter>([&](auto& f) {
            f.radius = c[0];
            f.brightness = c[1];
            f.contrast = c[2];
            f.strength = c[3];
        });
        EXPECT_TRUE(PainterTest::SamePixels(ReferenceGlow(source, c[0], c[1], c[2], c[3]), ApplyFresh(*filter, source)));
    }
    // Strength 0 with a neutral adjustment gives the picture back.
    auto none = Make<cPortraitGlowFilter>([](auto& f) { f.strength = 0; f.brightness = 0; f.contrast = 0; });
    EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(*none, source)));
}

// The own step's pixel rules, seen with a neutral adjustment: an opaque pixel stays opaque, a
// transparent one takes the blurred colours with alpha blurred alpha × 204 ÷ 255.
TEST(PortraitGlow, OpaqueAndTransparentPixels)
{
    Painter::cPicture source = MixedAlphaPicture(15, 12, 11);
    // One pixel is forced opaque and one transparent, so both branches of the step are seen.
    source.GetPixel(4, 4)[3] = 255;
    source.GetPixel(9, 7)[3] = 0;
    auto filter = Make<cPortraitGlowFilter>([](auto& f) { f.radius = 2; f.brightness = 0; f.contrast = 0; });
    const Painter::cPicture result = ApplyFresh(*filter, source);
    Quorvane::cGaussianBlurFilter blur;
    blur.radius = 2.0f;
    blur.BuildKernel();
    const Painter::cPicture blurred = ApplyFresh(blur, source);
    EXPECT_EQ(result.GetPixel(4, 4)[3], 255);
    const uint8_t* t = blurred.GetPixel(9, 7);
    const uint8_t* r = result.GetPixel(9, 7);
    EXPECT_EQ(r[3], t[3] * 204 / 255);
    // When the computed alpha is 0 the step returns early and the source colours stay, so colours
    // are compared only otherwise.
    if (r[3] > 0) {
        EXPECT_EQ(0, std::memcmp(r, t, 3));
    }
}

TEST(PortraitGlow, ProgressAndSharedPicture)
{
    const Painter::cPicture source = MixedAlphaPicture(13, 9, 12);
    auto filter = Make<cPortraitGlowFilter>([](auto&) {});
    cRecordingProgress progress;
    Painter::cPicture destination;
    destination.Create32(13, 9);
    // The progress range is four times the picture height, and the last reported position must
    // reach it.
    ASSERT_TRUE(filter->Apply(destination, source, destination.GetRect(), source.GetRect(), progress));
    EXPECT_EQ(progress.GetRange(), 4 * 9);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.back(), 4 * 9);

    // The destination may be the source.
    Painter::cPicture shared(source);
    Pattern::cProgress plain;
    // Applied in place, the result must equal the one written to a separate destination.
    ASSERT_TRUE(filter->Apply(shared, shared, shared.GetRect(), shared.GetRect(), plain));
    EXPECT_TRUE(PainterTest::SamePixels(destination, shared));
}

// ---- One and eight threads give the same bytes.

TEST(DirectionalBlurs, OneAndEightThreadsAgree)
{
    const Painter::cPicture source = MixedAlphaPicture(64, 53, 13);
    const std::vector<std::function<std::unique_ptr<Quorvane::cFilter>()>> makers = {
        With<cZoomBlurFilter>([](auto& f) { f.amount = 60; f.centerX = 30; }),
        With<cRadialBlurFilter>([](auto& f) { f.amount = 30; }),
        With<cMotionBlurFilter>([](auto& f) { f.radius = 12; f.angle = 25; f.spacing = 2; }),
        With<cPortraitGlowFilter>(),
    };
    // Each filter is made afresh inside its pool scope, so the two runs share no state besides the
    // source.
    for (size_t i = 0; i < makers.size(); ++i) {
        Painter::cPicture one, eight;
        {
            cPoolThreads threads(1);
            auto filter = makers[i]();
            one = ApplyFresh(*filter, source);
        }
        {
            cPoolThreads threads(8);
            auto filter = makers[i]();
            eight = ApplyFresh(*filter, source);
        }
        EXPECT_TRUE(PainterTest::SamePixels(one, eight)) << i;
    }
}

}  // namespace
