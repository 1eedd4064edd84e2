#include "painter/ColorModels.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Painter::cHLS;
using Painter::cHSV;
using Painter::cYCbCr;

namespace
{

TEST(ColorModels, HueToValue)
{
    const struct {
        int m1, m2, h, expected;
    } cases[] = {
        {10, 250, 30, 130},   // 10 + 240 * 30 / 60
        {10, 250, 420, 250},  // 420 - 360 = 60
        {10, 250, -320, 170}, // -320 + 360 = 40
        {250, 10, 210, 130},  // 250 + (-240) * 30 / 60
        {10, 3, 230, 9},      // 10 + (-7) * 10 / 60, the quotient truncated toward zero to -1
        {10, 250, 360, 10},   // 360 stays 360
    };
    for (const auto& c : cases)
        EXPECT_EQ(Painter::HueToValue(c.m1, c.m2, c.h), c.expected) << c.h;
}

TEST(ColorModels, HLS)
{
    cHLS hls;
    hls.FromRGB(255, 0, 0);
    EXPECT_EQ(hls.hue, 0);
    EXPECT_EQ(hls.saturation, 255);
    EXPECT_EQ(hls.lightness, 127);
    // m2 = 127 * 510 / 255 = 254: pure red comes back one step darker.
    EXPECT_EQ(hls.ToRGB(255), 0xFFFE0000u);

    hls.FromRGB(0, 0, 0);
    EXPECT_EQ(hls.ToRGB(0x40), 0x40000000u);
    // Lightness 128 still takes the first saturation formula: 1 * 255 / 257 = 0, where the
    // second would give 1 * 255 / 253 = 1.
    hls.FromRGB(129, 128, 128);
    EXPECT_EQ(hls.lightness, 128);
    EXPECT_EQ(hls.saturation, 0);
    hls.FromRGB(0, 255, 255);
    EXPECT_EQ(hls.hue, 180);
    hls.FromRGB(255, 0, 128);  // the red branch wraps: (0 - 128) * 60 / 255 + 360 = 330
    EXPECT_EQ(hls.hue, 330);
}

TEST(ColorModels, HLSRoundTripFingerprint)
{
    // The largest channel error of ToRGB after FromRGB over every colour is a fingerprint of the
    // exact formulas: 6, first reached at (1, 178, 248) with red as the outer loop.
    int worst = -1;
    int at[3] = {};
    cHLS hls;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                hls.FromRGB(uint8_t(r), uint8_t(g), uint8_t(b));
                const uint32_t c = hls.ToRGB(255);
                const int error = std::max({std::abs(int((c >> 16) & 0xFF) - r), std::abs(int((c >> 8) & 0xFF) - g),
                                            std::abs(int(c & 0xFF) - b)});
                if (error > worst) {
                    worst = error;
                    at[0] = r;
                    at[1] = g;
                    at[2] = b;
                }
            }
    EXPECT_EQ(worst, 6);
    EXPECT_EQ(at[0], 1);
    EXPECT_EQ(at[1], 178);
    EXPECT_EQ(at[2], 248);
}

TEST(ColorModels, HSV)
{
    cHSV hsv;
    hsv.FromRGB(0, 0, 255);
    EXPECT_EQ(hsv.hue, 240);
    EXPECT_EQ(hsv.saturation, 255);
    EXPECT_EQ(hsv.value, 255);
    EXPECT_EQ(hsv.ToRGB(255), 0xFF0000FFu);
    hsv.FromRGB(0, 0, 0);
    EXPECT_EQ(hsv.saturation, 0);
    EXPECT_EQ(hsv.hue, 0);

    // Saturation 0 gives grey V whatever the hue.
    for (int16_t hue : {0, 59, 60, 150, 300, 359}) {
        cHSV grey;
        grey.hue = hue;
        grey.value = 77;
        EXPECT_EQ(grey.ToRGB(0x12), 0x124D4D4Du) << hue;
    }
    // Yellow-green: k of R = 90 - 60 = 30: (15300 - 30 * 255) * 200 / 15300 = 100.
    cHSV mid;
    mid.hue = 90;
    mid.saturation = 255;
    mid.value = 200;
    EXPECT_EQ(mid.ToRGB(255), 0xFF64C800u);
    mid.hue = 450;  // taken mod 360
    EXPECT_EQ(mid.ToRGB(255), 0xFF64C800u);
}

TEST(ColorModels, YCbCr)
{
    cYCbCr ycc;
    ycc.FromRGB(0x80FFFFFF);
    EXPECT_EQ(ycc.y, 235);
    EXPECT_EQ(ycc.cb, 128);
    EXPECT_EQ(ycc.cr, 128);
    EXPECT_EQ(ycc.alpha, 0x80);
    EXPECT_EQ(ycc.ToRGB(), 0x80FFFFFFu);
    ycc.FromRGB(0xFF000000);
    EXPECT_EQ(ycc.y, 16);
    EXPECT_EQ(ycc.ToRGB(), 0xFF000000u);
    ycc.FromRGB(0xFFFF0000);  // red: Cb = ((-9690 + 128) >> 8) + 128 = 90 (arithmetic shift)
    EXPECT_EQ(ycc.y, 82);
    EXPECT_EQ(ycc.cb, 90);
    EXPECT_EQ(ycc.cr, 240);
    // Out-of-range records are limited to 0..255.
    cYCbCr wild;
    wild.alpha = 1;
    EXPECT_EQ(wild.ToRGB(), 0x01008700u);
    wild.y = wild.cb = wild.cr = 255;
    EXPECT_EQ(wild.ToRGB(), 0x01FF7DFFu);
}

}  // namespace
