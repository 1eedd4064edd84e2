/*
 * Tests for the pencil, dots, colour and miniature sketch filters. Each test runs a filter through
 * ApplyFresh or Apply and compares the result with a reference built from simpler filters
 * (greyscale, invert, diffuse, Gaussian blur, hue/saturation and brightness/contrast), compared
 * whole or row by row. Other tests drive every filter with extreme parameter values and check that
 * it still succeeds and reports an affected rectangle covering the picture. The last test checks
 * that pool thread counts, in-place application and cancellation do not change the outcome.
 */
#include "FilterTestSupport.h"
#include "painter/TestPictures.h"
#include "support/PoolThreads.h"

#include "filters/BrightnessContrastFilter.h"
#include "filters/DiffuseFilter.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/InvertFilter.h"
#include "filters/LayerComposite.h"
#include "filters/GrayScaleFilter.h"
#include "filters/MiniatureFilter.h"
#include "filters/SketchFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace SketchFiltersTest
{

using namespace FilterTest;
using KwTest::cPoolThreads;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;

// The int32 extremes, used as hostile values for integer parameters and colour sketch modes.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Takes the picture by value, so the caller's copy is left as it was, and sets byte 3 of every
// pixel to 255. That is the byte the transparent test clears, so the comparisons below run on
// fully opaque input.
Painter::cPicture Opaque(Painter::cPicture picture)
{
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
            picture.GetPixel(x, y)[3] = 255;
    return picture;
}

// Largest absolute byte difference over all four bytes of every pixel in row y; for example bytes
// 200 and 198 give 2. The width is read from a, so b must be at least as wide.
int MaxDifference(const Painter::cPicture& a, const Painter::cPicture& b, int32_t y)
{
    int most = 0;
    for (int32_t i = 0; i < 4 * a.GetWidth(); ++i)
        most = std::max(most, std::abs(int(a.GetRow(y)[i]) - int(b.GetRow(y)[i])));
    return most;
}

// Byte-exact comparison of row y across 4 × width bytes; the width comes from a, so both pictures
// must share it.
bool SameRow(const Painter::cPicture& a, const Painter::cPicture& b, int32_t y)
{
    return std::memcmp(a.GetRow(y), b.GetRow(y), 4 * size_t(a.GetWidth())) == 0;
}

// Each flat opaque colour, whether black, white or mid-tone, must come out pure opaque white, and
// Apply must report success.
TEST(PencilSketch, FlatOpaquePictureTurnsWhite)
{
    for (const uint32_t colour : {0xFF000000u, 0xFFFFFFFFu, 0xFF3A7FC4u, 0xFF808080u}) {
        Quorvane::cPencilSketchFilter sketch;
        sketch.SetDefaultParameters();
        bool ok = false;
        const Painter::cPicture out = ApplyFresh(sketch, PainterTest::MakeFilled(13, 9, colour), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(PixelsOf(out), std::vector<uint32_t>(13 * 9, 0xFFFFFFFFu)) << std::hex << colour;
    }
}

// With every alpha byte at 0, the pencil sketch must give exactly what the greyscale filter gives,
// so its later steps leave transparent pixels as the grey picture.
TEST(PencilSketch, TransparentPictureKeepsTheGreyPixels)
{
    Painter::cPicture source = RandomPicture(11, 8, 3);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 11; ++x)
            source.GetPixel(x, y)[3] = 0;
    Quorvane::cGrayScaleFilter grey;
    Quorvane::cPencilSketchFilter sketch;
    sketch.SetDefaultParameters();
    EXPECT_EQ(PixelsOf(ApplyFresh(sketch, source)), PixelsOf(ApplyFresh(grey, source)));
}

// A flat opaque picture has nothing to scatter, so the dots sketch, like the pencil, comes out all
// white.
TEST(DotsSketch, FlatOpaquePictureTurnsWhite)
{
    Quorvane::cDotsSketchFilter sketch;
    sketch.SetDefaultParameters();
    EXPECT_EQ(PixelsOf(ApplyFresh(sketch, PainterTest::MakeFilled(12, 10, 0xFF4060A0u))),
              std::vector<uint32_t>(12 * 10, 0xFFFFFFFFu));
}

TEST(DotsSketch, ScattersTheNegativeInPlace)
{
    // The negative is diffused with itself as the source, so moved pixels are read back: the
    // result differs from scattering an untouched copy.
    const Painter::cPicture source = Opaque(RandomPicture(23, 17, 12));
    Quorvane::cGrayScaleFilter greyScale;
    Quorvane::cInvertFilter invert;
    const Painter::cPicture grey = ApplyFresh(greyScale, source);
    const Painter::cPicture negative = ApplyFresh(invert, grey);
    // Builds the reference step by step: the grey picture, its negative scattered with edge mode 1
    // and amount 7, then added onto the grey row by row. Only the diffuse source differs between
    // the two variants.
    auto sketchOf = [&](bool inPlace) {
        Quorvane::cDiffuseFilter diffuse;
        diffuse.edgeMode = 1;
        diffuse.amount = 7;
        Painter::cPicture scattered(negative);
        Pattern::cProgress progress;
        if (inPlace)
            diffuse.Apply(scattered, scattered, scattered.GetRect(), scattered.GetRect(), progress);
        else
            diffuse.Apply(scattered, negative, scattered.GetRect(), scattered.GetRect(), progress);
        Painter::cPicture out(grey);
        // Add blend at opacity 255, with the grey row as both the bottom layer and the
        // destination.
        for (int32_t y = 0; y < out.GetHeight(); ++y)
            Quorvane::LayerCompositeRow(out.GetRow(y), scattered.GetRow(y), out.GetRow(y), out.GetWidth(),
                                        Painter::BlendMode::Add, 255);
        return PixelsOf(out);
    };
    Quorvane::cDotsSketchFilter sketch;
    sketch.amount = 7.9f;  // truncated to 7
    const std::vector<uint32_t> out = PixelsOf(ApplyFresh(sketch, source));
    EXPECT_EQ(out, sketchOf(true));
    EXPECT_NE(out, sketchOf(false));
}

// Modes 3, -1 and kMax are outside 0 to 2; each must return the source unchanged and still report
// success.
TEST(ColorSketch, ModesOutsideTheThreeCopyTheSource)
{
    const Painter::cPicture source = RandomPicture(17, 12, 5);
    for (const int32_t mode : {3, -1, kMax}) {
        Quorvane::cColorSketchFilter sketch;
        sketch.mode = mode;
        bool ok = false;
        EXPECT_EQ(PixelsOf(ApplyFresh(sketch, source, &ok)), PixelsOf(source)) << mode;
        EXPECT_TRUE(ok);
    }
}

TEST(ColorSketch, FlatPictureUnderOverlayDoublesDarkChannels)
{
    // The edges of a flat picture are black, the inverted layer white: Overlay gives 2b below 128.
    const uint32_t colour = 0xFF7F80C8u;  // red 127, green 128, blue 200
    Quorvane::cColorSketchFilter sketch;
    sketch.blur = 0;
    const std::vector<uint32_t> out = PixelsOf(ApplyFresh(sketch, PainterTest::MakeFilled(9, 7, colour)));
    // Red 127 doubles to 254 (0xFE), while green 128 and blue 200 are at or above 128 and come out
    // 255. Alpha stays 255.
    EXPECT_EQ(out, std::vector<uint32_t>(9 * 7, 0xFFFEFFFFu));
}

// Opacity is clamped to 0 to 255: kMax matches 255 and kMin matches 0.
TEST(ColorSketch, OpacityIsHeldToAByte)
{
    const Painter::cPicture source = RandomPicture(15, 10, 9);
    auto run = [&](int32_t opacity) {
        Quorvane::cColorSketchFilter sketch;
        sketch.mode = 1;
        sketch.opacity = opacity;
        return PixelsOf(ApplyFresh(sketch, source));
    };
    EXPECT_EQ(run(kMax), run(255));
    EXPECT_EQ(run(kMin), PixelsOf(source));  // opacity 0 leaves the bottom picture
}

// The miniature with saturation and contrast 0, so that its colour steps leave the blend as it is.
Painter::cPicture Miniature(const Painter::cPicture& source, int32_t size)
{
    Quorvane::cMiniatureFilter miniature;
    miniature.saturation = 0;
    miniature.contrast = 0;
    miniature.size = size;
    bool ok = false;
    Painter::cPicture out = ApplyFresh(miniature, source, &ok);
    EXPECT_TRUE(ok);
    return out;
}

// The sigma is stored as radius, and BuildKernel runs after it is set, so the kernel used by
// ApplyFresh reflects that value.
Painter::cPicture Blurred(const Painter::cPicture& source, float sigma)
{
    Quorvane::cGaussianBlurFilter blur;
    blur.radius = sigma;
    blur.BuildKernel();
    return ApplyFresh(blur, source);
}

// The miniature's colour steps with saturation and contrast 0 (the hue/saturation round trip
// through HLS is not exact, so references go through it too).
Painter::cPicture Coloured(const Painter::cPicture& picture)
{
    Quorvane::cHSBAdjustFilter hueSaturation;
    Quorvane::cBrightnessContrastFilter brightnessContrast;
    return ApplyFresh(brightnessContrast, ApplyFresh(hueSaturation, picture));
}

TEST(Miniature, RowsFarFromTheBandAreTheBlurredPicture)
{
    // 600 × 1000: L = 350, the band runs along row 500.
    const Painter::cPicture source = Opaque(RandomPicture(600, 1000, 4));
    const Painter::cPicture blurred = Coloured(Blurred(source, 8.0f));
    const Painter::cPicture out = Miniature(source, 35);
    const Painter::cPicture sharp = Coloured(source);
    // The band centre is row 500 with L = 350, so rows at or before 150 and at or after 850 must
    // equal the blurred picture byte for byte. Row 500 must stay within 2 levels of the sharp
    // picture. Row 400 lies in the transition and must match neither.
    for (int32_t y = 0; y < 1000; ++y) {
        if (y <= 150 || y >= 850) {
            ASSERT_TRUE(SameRow(out, blurred, y)) << y;
        }
    }
    EXPECT_LE(MaxDifference(out, sharp, 500), 2);
    EXPECT_FALSE(SameRow(out, blurred, 400));
    EXPECT_FALSE(SameRow(out, sharp, 400));
}

// Size 0 leaves no sharp band: the whole result equals the coloured blur with sigma 8.
TEST(Miniature, SizeZeroBlursEverything)
{
    const Painter::cPicture source = Opaque(RandomPicture(40, 30, 6));
    EXPECT_EQ(PixelsOf(Miniature(source, 0)), PixelsOf(Coloured(Blurred(source, 8.0f))));
}

TEST(Miniature, AngleTurnsTheBand)
{
    // At 90° the band runs down column 40 (L = 32): columns 0 and 79 are fully blurred, the band's
    // centre keeps the sharp picture within a few levels (the gradient table is coarse).
    const Painter::cPicture source = Opaque(RandomPicture(80, 40, 7));
    Quorvane::cMiniatureFilter miniature;
    miniature.saturation = 0;
    miniature.contrast = 0;
    miniature.size = 40;
    miniature.angle = 90;
    const Painter::cPicture out = ApplyFresh(miniature, source);
    const Painter::cPicture blurred = Coloured(Blurred(source, 8.0f));
    const Painter::cPicture sharp = Coloured(source);
    for (int32_t y = 0; y < 40; ++y) {
        EXPECT_EQ(PixelAt(out, 0, y), PixelAt(blurred, 0, y)) << y;
        EXPECT_EQ(PixelAt(out, 79, y), PixelAt(blurred, 79, y)) << y;
        // Each of the three colour channels may differ from the sharp picture by at most 8 levels
        // at the band's centre column.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(out.GetPixel(40, y)[c], sharp.GetPixel(40, y)[c], 8) << y;
    }
}

using Maker = std::function<std::unique_ptr<Quorvane::cFilter>()>;

// Each case sets NaN, infinite, negative or int32-extreme parameters. The filter must still report
// success, and its affected rectangle for the full 9 × 7 input must reach at least from column 0
// to column 9.
TEST(SketchFilters, HostileValuesAreHarmless)
{
    const std::vector<std::pair<std::string, Maker>> cases = {
        {"pencil NaN", With<Quorvane::cPencilSketchFilter>([](auto& f) { f.radius = std::nanf(""); })},
        {"pencil -5", With<Quorvane::cPencilSketchFilter>([](auto& f) { f.radius = -5.0f; })},
        {"pencil inf", With<Quorvane::cPencilSketchFilter>([](auto& f) { f.radius = INFINITY; })},
        {"dots NaN", With<Quorvane::cDotsSketchFilter>([](auto& f) { f.amount = std::nanf(""); })},
        {"dots inf", With<Quorvane::cDotsSketchFilter>([](auto& f) { f.amount = INFINITY; })},
        {"dots -inf", With<Quorvane::cDotsSketchFilter>([](auto& f) { f.amount = -INFINITY; })},
        {"dots -3.5", With<Quorvane::cDotsSketchFilter>([](auto& f) { f.amount = -3.5f; })},
        {"colour min", With<Quorvane::cColorSketchFilter>([](auto& f) { f.blur = kMin; f.opacity = kMin; f.mode = kMin; })},
        {"colour max", With<Quorvane::cColorSketchFilter>([](auto& f) { f.blur = kMax; f.opacity = kMax; f.mode = 2; })},
        {"miniature max", With<Quorvane::cMiniatureFilter>([](auto& f) {
             f.size = f.centerX = f.centerY = f.angle = f.saturation = f.contrast = kMax;
             f.blur = -3;
         })},
        {"miniature min", With<Quorvane::cMiniatureFilter>([](auto& f) {
             f.size = f.centerX = f.centerY = f.angle = f.saturation = f.contrast = f.blur = kMin;
         })},
        {"miniature size -50", With<Quorvane::cMiniatureFilter>([](auto& f) { f.size = -50; f.angle = 45; })},
    };
    const Painter::cPicture source = RandomPicture(9, 7, 2);
    // Each case builds a fresh filter from its maker, so one case's values never carry into the
    // next.
    for (const auto& [name, make] : cases) {
        auto filter = make();
        bool ok = false;
        ApplyFresh(*filter, source, &ok);
        EXPECT_TRUE(ok) << name;
        const cRect wide = filter->GetAffectedRect(cRect(0, 0, 9, 7), 9, 7);
        EXPECT_LE(wide.left, 0) << name;
        EXPECT_GE(wide.right, 9) << name;
    }
}

// For each filter, the single-thread result is the reference. A run with 8 pool threads and an
// in-place run must both match it byte for byte. A run with a progress object set to cancel after
// 1 must answer false.
TEST(SketchFilters, CancellationAndThreadsAndInPlace)
{
    const std::vector<std::pair<std::string, Maker>> cases = {
        {"pencil", With<Quorvane::cPencilSketchFilter>()},
        {"dots", With<Quorvane::cDotsSketchFilter>()},
        {"colour overlay", With<Quorvane::cColorSketchFilter>()},
        {"colour burn", With<Quorvane::cColorSketchFilter>([](auto& f) { f.mode = 1; f.opacity = 200; })},
        {"colour soft", With<Quorvane::cColorSketchFilter>([](auto& f) { f.mode = 2; f.blur = 2; })},
        {"miniature", With<Quorvane::cMiniatureFilter>([](auto& f) { f.angle = 30; f.centerX = 40; })},
    };
    const Painter::cPicture source = RandomPicture(37, 23, 11);
    for (const auto& [name, make] : cases) {
        std::vector<uint32_t> one;
        {
            // Each cPoolThreads object lives only inside its block, so the filter is made and
            // applied while that object exists.
            cPoolThreads threads(1);
            auto filter = make();
            one = PixelsOf(ApplyFresh(*filter, source));
        }
        {
            cPoolThreads threads(8);
            auto filter = make();
            EXPECT_EQ(PixelsOf(ApplyFresh(*filter, source)), one) << name;
        }
        Painter::cPicture inPlace(source);
        Pattern::cProgress plain;
        // In place: the same picture is both destination and source, and must still give the
        // single-thread result.
        EXPECT_TRUE(make()->Apply(inPlace, inPlace, inPlace.GetRect(), inPlace.GetRect(), plain)) << name;
        EXPECT_EQ(PixelsOf(inPlace), one) << name;

        Painter::cPicture destination(source);
        cRecordingProgress cancelling;
        // cancelAfter is 1, and Apply must then return false; the destination's contents are not
        // checked.
        cancelling.cancelAfter = 1;
        EXPECT_FALSE(make()->Apply(destination, source, destination.GetRect(), source.GetRect(), cancelling)) << name;
    }
}

}  // namespace SketchFiltersTest
