#include "FilterTestSupport.h"
#include "painter/TestPictures.h"

#include "filters/AutoColorBalanceFilter.h"
#include "filters/AutoContrastFilter.h"
#include "filters/AutoLevelFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace FilterTest;
using Quorvane::cFilter;

// 100 × 60 pixels (clip 1): red cycles through 20..230, green and blue through 0..255, so every
// level of those ranges is held by at least one pixel; every third pixel is transparent.
Painter::cPicture NarrowRedPicture()
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 6000; ++i) {
        const uint32_t red = 20 + i % 211, green = i % 256, blue = (i * 7) % 256;
        const uint32_t alpha = i % 3 == 0 ? 0 : 255;
        pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
    }
    return PainterTest::MakePicture(100, 60, pixels);
}

TEST(AutoCorrectionFilters, LevelStretchesEachChannelContrastKeepsTheBalance)
{
    const Painter::cPicture source = NarrowRedPicture();
    Quorvane::cAutoLevelFilter level;
    const Painter::cPicture out = ApplyFresh(level, source);
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const uint32_t in = PainterTest::PixelAt(source, x, y);
            const int64_t red = (in >> 16) & 0xFF;
            // Scale 79579: 20 -> 0, 230 -> 254 (210 × 79579 / 65536 = 254.998); G, B and A kept,
            // transparent pixels measured and changed like the others.
            const uint32_t expected = (in & 0xFF00FFFF) | uint32_t((red - 20) * 79579 / 65536) << 16;
            ASSERT_EQ(PainterTest::PixelAt(out, x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(PainterTest::PixelAt(out, 0, 0) >> 16 & 0xFF, 0u);
    EXPECT_EQ(PainterTest::PixelAt(out, 10, 2) >> 16 & 0xFF, 254u);  // pixel 210: red 230

    // Contrast picks green (scale 65536, equal to blue's, below red's), whose range is full.
    Quorvane::cAutoContrastFilter contrast;
    EXPECT_TRUE(PainterTest::SamePixels(source, ApplyFresh(contrast, source)));
}

TEST(AutoCorrectionFilters, PicturesLeftAsTheyAre)
{
    // Under 5000 pixels the clip count is 0: every level qualifies, low 0, high 255.
    const Painter::cPicture small = RandomPicture(100, 40, 3);
    // One colour: each channel's high equals its low, so no scale exists and nothing changes.
    const Painter::cPicture flat = PainterTest::MakeFilled(100, 60, 0x80336699);
    // Lumas 50..150, none holding half the pixels: bright and dark averages are all 0 or 1 and no
    // channel is corrected.
    std::vector<uint32_t> mid;
    for (uint32_t i = 0; i < 400; ++i)
        mid.push_back(0xFF000000u | (50 + i % 101) * 0x010101u);
    const Painter::cPicture midtones = PainterTest::MakePicture(20, 20, mid);

    Quorvane::cAutoLevelFilter level;
    Quorvane::cAutoContrastFilter contrast;
    Quorvane::cAutoColorBalanceFilter balance;
    for (cFilter* filter : std::vector<cFilter*>{&level, &contrast}) {
        EXPECT_TRUE(PainterTest::SamePixels(small, ApplyFresh(*filter, small)));
        EXPECT_TRUE(PainterTest::SamePixels(flat, ApplyFresh(*filter, flat)));
    }
    EXPECT_TRUE(PainterTest::SamePixels(midtones, ApplyFresh(balance, midtones)));
}

TEST(AutoCorrectionFilters, ColourBalanceScalesTheDullChannelsOfTheBrightPixels)
{
    // Luma 205 and 0; half = 1, so top = 205 and bottom = 0: brightLimit 164, darkLimit 1. The
    // bright averages R 255, G 200, B 100 against luma 205: red is already above it and the dark
    // pixel has none, so only green and blue scale, by 205 / 200 and 205 / 100 in single
    // precision (1.0249999..., 2.0499999...): both come out 204, not 205.
    Quorvane::cAutoColorBalanceFilter balance;
    EXPECT_EQ(Filtered(balance, {0xFFFFC864, 0x40000000}), (std::vector<uint32_t>{0xFFFFCCCC, 0x40000000}));
}

}  // namespace
