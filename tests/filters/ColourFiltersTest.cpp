/*
 * Checks the colour filters against hand-worked pixel values, against double-precision formulas
 * and against the HSV, HLS and YCbCr conversions of ColorModels. Pixels are written as 0xAARRGGBB.
 * Single pixels go through a factory and Filtered, and whole pictures through ApplyFresh, then are
 * compared with PixelAt or SamePixels. Each test builds its own filter, so no state is shared
 * between them.
 */
#include "FilterTestSupport.h"
#include "painter/TestPictures.h"

#include "filters/DesaturateFilter.h"
#include "filters/GrayScaleFilter.h"
#include "filters/HSBAdjustFilter.h"
#include "filters/HistogramEqualFilter.h"
#include "filters/InvertFilter.h"
#include "filters/PosterizeFilter.h"
#include "filters/QuantizeFilter.h"
#include "filters/RGBFilter.h"
#include "filters/SepiaFilter.h"
#include "filters/SolarizeFilter.h"
#include "painter/ColorModels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{

using namespace FilterTest;
using Quorvane::cFilter;


TEST(ColourFilters, EdgeCases)
{
    using namespace Quorvane;
    // Worked values: invert keeps alpha and maps each channel to 255 - v (0x10 -> 0xEF). Sepia of
    // grey 100 gives 135.1, 120.3 and 93.7, truncated to 0x87, 0x78 and 0x5D. Greyscale weights
    // show as 76, 149 and 29 out of 255. The default posterize is 4 levels: 0x3F -> 0, 0x40 ->
    // 0x55, 0xC0 -> 0xFF. Solarize keeps 128 and inverts 129 to 126. Quantize mask 0xE0 rescales
    // 0x20 to 0x24 (0x20 * 255 / 0xE0) and 0xE0 to 0xFF.
    const std::vector<sPixelCase> cases = {
        {"invert", With<cInvertFilter>(), {0x80FF0010, 0x00000000}, {0x8000FFEF, 0x00FFFFFF}},
        {"rgb default: opaque white only", With<cRGBFilter>(), {0xFFFFFFFF, 0xFEFFFFFF, 0xFFFFFFFE},
         {0xFF000000, 0xFEFFFFFF, 0xFFFFFFFE}},
        {"rgb keeps the source's alpha", With<cRGBFilter>([](cRGBFilter& f) {
             // The RGB filter swaps colours only on an exact match of all four bytes, so
             // 0xFEFFFFFF and 0xFFFFFFFE pass unchanged. The replacement takes the source's alpha
             // 0x40, not the destination's 0x00.
             f.sourceColor = 0x40102030;
             f.destinationColor = 0x00A0B0C0;
         }),
         {0x40102030}, {0x40A0B0C0}},
        {"sepia of white and black", With<cSepiaFilter>(), {0xFFFFFFFF, 0x7F000000}, {0xFFFFFFEE, 0x7F000000}},
        {"sepia of grey 100", With<cSepiaFilter>(), {0xFF646464}, {0xFF87785D}},
        {"grey of red, green, blue", With<cGrayScaleFilter>(), {0xFFFF0000, 0x2000FF00, 0xFF0000FF},
         {0xFF4C4C4C, 0x20959595, 0xFF1D1D1D}},
        {"desaturate to the largest channel", With<cDesaturateFilter>(), {0xFFC80A0A, 0x10000000},
         {0xFFC8C8C8, 0x10000000}},
        {"posterize 2", With<cPosterizeFilter>([](cPosterizeFilter& f) { f.levels = 2; }),
         {0xFF007F80, 0xFFFFFF00}, {0xFF0000FF, 0xFFFFFF00}},
        {"posterize 4", With<cPosterizeFilter>(), {0xFF003F40, 0xFF7F80BF, 0x80C0FF00},
         {0xFF000055, 0xFF55AAAA, 0x80FFFF00}},
        {"posterize 1 and 0 copy", With<cPosterizeFilter>([](cPosterizeFilter& f) { f.levels = 1; }),
         {0xFF123456}, {0xFF123456}},
        {"posterize -5 copies", With<cPosterizeFilter>([](cPosterizeFilter& f) { f.levels = -5; }),
         {0xFF123456}, {0xFF123456}},
        {"posterize huge", With<cPosterizeFilter>([](cPosterizeFilter& f) { f.levels = 0x7FFFFFFF; }),
         {0xFF00FFFF}, {0xFF00FEFE}},
        {"solarize 128 129 255", With<cSolarizeFilter>(), {0xFF8081FF, 0xFF000000}, {0xFF807E00, 0xFF000000}},
        {"quantize default keeps", With<cQuantizeFilter>(), {0x12345678}, {0x12345678}},
        {"quantize 224", With<cQuantizeFilter>([](cQuantizeFilter& f) { f.mask = 0xFFE0E0E0; }),
         {0xFF20E0FF, 0x7F3F1F00}, {0xFF24FFFF, 0x7F240000}},
        {"quantize sample: eight colours", With<cQuantizeFilter>([](cQuantizeFilter& f) { f.SetSampleParameters(); }),
         {0x807F80FF}, {0x8000FFFF}},
        {"quantize alpha mask 0", With<cQuantizeFilter>([](cQuantizeFilter& f) { f.mask = 0x00FFFFFF; }),
         {0xFF123456}, {0x00123456}},
        {"hsb: transparent gives zero", With<cHSBAdjustFilter>(), {0x00FF8040}, {0x00000000}},
    };
    // SCOPED_TRACE attaches the case name to any failure, since the EXPECT alone would only show
    // the pixel vectors.
    for (const sPixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = c.make();
        EXPECT_EQ(Filtered(*filter, c.input), c.expected);
    }
}

// Inversion is its own inverse, so two passes over random pixels must restore every byte, alpha
// included.
TEST(ColourFilters, InvertTwiceGivesTheSource)
{
    const Painter::cPicture source = RandomPicture(16, 9);
    Quorvane::cInvertFilter invert;
    EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(invert, ApplyFresh(invert, source))));
}

// Every one of the 2^24 colours gets the sepia tone of the double-precision formula.
TEST(ColourFilters, SepiaOfEveryColour)
{
    // Truncates toward zero like the filter, then clamps at 255. Negative values cannot occur
    // because every weight is positive.
    auto channel = [](double wr, double wg, double wb, double r, double g, double b) {
        const int32_t v = static_cast<int32_t>(wr * r + wg * g + wb * b);
        return static_cast<uint32_t>(v > 255 ? 255 : v);
    };
    Quorvane::cSepiaFilter filter;
    Painter::cPicture source, out;
    ASSERT_TRUE(source.Create32(256, 256));
    ASSERT_TRUE(out.Create32(256, 256));
    // 256 red levels times 65536 pixels per picture cover all 2^24 RGB colours.
    for (int32_t red = 0; red < 256; ++red) {
        // One picture per red level: green by row, blue by column, the alpha varying.
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x) {
                // The alpha (x + y) & 0xFF varies across the picture, so the check also proves the
                // sepia filter passes alpha through untouched.
                const uint32_t pixel = uint32_t((x + y) & 0xFF) << 24 | uint32_t(red) << 16 | uint32_t(y) << 8 | x;
                std::memcpy(source.GetPixel(x, y), &pixel, 4);
            }
        Pattern::cProgress progress;
        ASSERT_TRUE(filter.Apply(out, source, cRect(), cRect(), progress));
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x) {
                const double r = red, g = y, b = x;
                const uint32_t expected = uint32_t((x + y) & 0xFF) << 24 | channel(0.393, 0.769, 0.189, r, g, b) << 16 |
                                          channel(0.349, 0.686, 0.168, r, g, b) << 8 |
                                          channel(0.272, 0.534, 0.131, r, g, b);
                // ASSERT stops at the first mismatch rather than reporting up to 16 million
                // failures.
                ASSERT_EQ(PainterTest::PixelAt(out, x, y), expected) << "R " << red << " G " << y << " B " << x;
            }
    }
}

// Desaturation is the HSV round trip with the saturation set to 0.
TEST(ColourFilters, DesaturateIsTheHsvRoundTrip)
{
    const Painter::cPicture source = RandomPicture(64, 64, 21);
    Quorvane::cDesaturateFilter filter;
    const Painter::cPicture out = ApplyFresh(filter, source);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const uint8_t* s = source.GetPixel(x, y);
            Painter::cHSV hsv;
            // GetPixel bytes are ordered blue, green, red, alpha, matching the 0xAARRGGBB layout
            // of a little-endian uint32_t.
            hsv.FromRGB(s[2], s[1], s[0]);
            hsv.saturation = 0;
            ASSERT_EQ(PainterTest::PixelAt(out, x, y), hsv.ToRGB(s[3])) << x << "," << y;
        }
}

TEST(ColourFilters, HistogramOfOneColour)
{
    Quorvane::cHistogramEqualFilter filter;
    // With one colour, the cumulative count at its luma is the whole picture, so the luma always
    // maps to 255 while chroma is kept. A nearly transparent colour and white are included.
    for (uint32_t colour : {0xFF406080u, 0x80102030u, 0xFFFFFFFFu, 0x01000000u}) {
        SCOPED_TRACE(colour);
        Painter::cYCbCr ycc;
        ycc.FromRGB(colour);
        ycc.y = 255;  // every pixel lies at or below its own luma
        const uint32_t expected = ycc.ToRGB();
        const Painter::cPicture out = ApplyFresh(filter, PainterTest::MakeFilled(7, 5, colour));
        EXPECT_TRUE(PainterTest::SamePixels(PainterTest::MakeFilled(7, 5, expected), out));
    }
}

// Half the pixels dark, half light: the dark luma maps to half the range, the light one to 255.
TEST(ColourFilters, HistogramOfTwoLevels)
{
    Quorvane::cHistogramEqualFilter filter;
    const Painter::cPicture source =
        PainterTest::MakeFromText({"dddd", "llll"}, {{'d', 0xFF101010}, {'l', 0xFFE0E0E0}});
    const Painter::cPicture out = ApplyFresh(filter, source);
    auto through = [](uint32_t colour, uint8_t y) {
        Painter::cYCbCr ycc;
        ycc.FromRGB(colour);
        ycc.y = y;
        return ycc.ToRGB();
    };
    // Four of the eight pixels lie at or below the dark luma, so it maps to 4 * 255 / 8 = 127 in
    // integer arithmetic.
    EXPECT_EQ(PainterTest::PixelAt(out, 0, 0), through(0xFF101010, 4 * 255 / 8));
    EXPECT_EQ(PainterTest::PixelAt(out, 3, 1), through(0xFFE0E0E0, 255));
}

// Colorize replaces hue and saturation, keeps each pixel's own HLS lightness and alpha, and zeroes
// transparent pixels.
TEST(ColourFilters, ColorizeGivesTheTintWithOwnLightness)
{
    Quorvane::cHSBAdjustFilter filter;
    filter.colorize = 1;
    filter.colorizeHue = 40 + 0x10000 * 3;  // only the low 16 bits count
    filter.colorizeSaturation = 25;
    filter.colorizeLightness = 0;
    const std::vector<uint32_t> input = {0xFFC86432, 0x80204060, 0x00FFFFFF, 0xFF000000};
    const std::vector<uint32_t> output = Filtered(filter, input);
    for (size_t i = 0; i < input.size(); ++i) {
        SCOPED_TRACE(i);
        const uint8_t alpha = static_cast<uint8_t>(input[i] >> 24);
        if (alpha == 0) {
            EXPECT_EQ(output[i], 0u);
            continue;
        }
        Painter::cHLS source;
        source.FromRGB(static_cast<uint8_t>(input[i] >> 16), static_cast<uint8_t>(input[i] >> 8),
                       static_cast<uint8_t>(input[i]));
        Painter::cHLS tint;
        tint.hue = 40;
        // colorizeSaturation 25 is expected as 63, which is 25 * 255 / 100 truncated.
        tint.saturation = 63;
        tint.lightness = source.lightness;
        EXPECT_EQ(output[i], tint.ToRGB(alpha));
    }
}

TEST(ColourFilters, HueDistanceOfColourRanges)
{
    using Quorvane::cHSBAdjustFilter;
    // Range k has its centre at 15 + 60k, so range 1 is centred at 75 and range 6 at 375, which
    // wraps to 15. Distance is taken around the 360-degree circle, so 255 lies 180 from 75, and
    // -10 lies 25 from 15.
    const int32_t cases[][3] = {  // hue, range, distance
        {75, 1, 0},  {105, 1, 30}, {105, 2, 30}, {135, 1, 60}, {15, 6, 0},   {0, 6, 15},
        {350, 6, 25}, {255, 1, 180}, {320, 5, 5},  {16, 1, 59},  {-10, 6, 25}, {0, 1, 75},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cHSBAdjustFilter::RangeDistance(c[0], c[1]), c[2]) << c[0] << " in range " << c[1];
}

// Zero shifts only convert to HLS and back; a range's lightness reaches hues near its centre and
// no others; the master's hue shift turns every hue.
TEST(ColourFilters, HueSaturationRanges)
{
    Quorvane::cHSBAdjustFilter filter;
    const uint32_t red = 0xFFC83232, green = 0xFF32C832;  // hues 0 and 120
    auto hlsOf = [](uint32_t colour) {
        Painter::cHLS hls;
        hls.FromRGB(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour));
        return hls;
    };
    auto roundTrip = [&](uint32_t colour) { return hlsOf(colour).ToRGB(static_cast<uint8_t>(colour >> 24)); };
    // With default parameters every shift is zero, so the output must equal a plain HLS round trip
    // of each colour.
    EXPECT_EQ(Filtered(filter, {red, green}), (std::vector<uint32_t>{roundTrip(red), roundTrip(green)}));

    filter.ranges[2].lightness = 40;  // centre 135: acts on green (distance 15), not on red (135)
    Painter::cHLS lighter = hlsOf(green);
    // The range's lightness shift is added straight onto the HLS lightness byte: green's value
    // plus 40.
    lighter.lightness = static_cast<uint8_t>(lighter.lightness + 40);
    EXPECT_EQ(Filtered(filter, {red, green}), (std::vector<uint32_t>{roundTrip(red), lighter.ToRGB(255)}));

    // Resets range 2 so that only the master hue shift in ranges[0] acts on red.
    filter.SetDefaultParameters();
    filter.ranges[0].hue = 120;
    Painter::cHLS turned = hlsOf(red);
    // Red's hue 0 turns to 120, wrapped modulo 360.
    turned.hue = static_cast<int16_t>((turned.hue + 120) % 360);
    EXPECT_EQ(Filtered(filter, {red}), (std::vector<uint32_t>{turned.ToRGB(255)}));

    // Shifts from a job file may be anything: no fault, a valid picture.
    filter.ranges[0] = {0, INT32_MIN, INT32_MAX, INT32_MIN};
    for (int k = 1; k <= 6; ++k)
        filter.ranges[k] = {k, INT32_MAX, INT32_MIN, INT32_MAX};
    filter.colorizeSaturation = INT32_MAX;
    // Only completion is checked here. The output is discarded.
    Filtered(filter, {red, green, 0xFF808080});
    filter.colorize = 1;
    filter.colorizeLightness = INT32_MIN;
    // An extreme negative colorize lightness drives red to black, while alpha 0xFF is kept.
    EXPECT_EQ(Filtered(filter, {red})[0], 0xFF000000u);
}

}  // namespace
