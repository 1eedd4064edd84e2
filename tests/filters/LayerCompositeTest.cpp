/*
 * Tests the per-pixel layer composite in three ways. It is checked against a reference written
 * from its four alpha cases, and against BlendPicture on 1 x 1 pictures. The row form must equal
 * per-pixel calls even when it writes over its bottom row. Blended gives each mode's channel rule,
 * Div supplies the truncating division that rule uses, and Reference combines both with the
 * alphas.
 */
#include "filters/LayerComposite.h"

#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

using Painter::BlendMode;

// Rounds toward zero for either sign, so Div(-7, 2) gives -3, not -4.
int Div(int n, int d)  // truncating toward zero, spelled out
{
    const int q = std::abs(n) / std::abs(d);
    return (n < 0) != (d < 0) ? -q : q;
}

// The blend functions of the composite filters, f(t, b) with t the top channel.
int Blended(BlendMode mode, int t, int b)
{
    switch (mode) {
    // The divisor is 256, so t = 0, b = 100 gives 255 - 39525 / 256 = 101, not 100.
    case BlendMode::Screen: return 255 - ((255 - t) * (255 - b)) / 256;
    case BlendMode::Darken: return std::min(t, b);
    case BlendMode::Add: return std::min(255, t + b);
    case BlendMode::Overlay: return b < 128 ? Div(2 * t * b, 255) : 255 - Div(2 * (255 - t) * (255 - b), 255);
    // A zero top channel is caught before the division and gives 0.
    case BlendMode::ColorBurn: return t == 0 ? 0 : std::max(0, 255 - Div((255 - b) * 256, t));
    case BlendMode::SoftLight:
        return Div(t * b, 255) + Div(b * (255 - Div(t * b, 255) - Div((255 - t) * (255 - b), 255)), 255);
    default: return b;
    }
}

// The composite written from its four cases, one pixel of bytes B, G, R, A.
std::vector<uint8_t> Reference(const uint8_t* t, const uint8_t* b, BlendMode mode, int opacity)
{
    // Effective top alpha, e.g. top alpha 128 at opacity 204 gives 26112 / 255 = 102.
    const int a = t[3] * opacity / 255;
    // An invisible top returns the bottom bytes unchanged, whatever the mode.
    if (a == 0)
        return {b[0], b[1], b[2], b[3]};
    // Over a transparent bottom there is nothing to blend with, so the top colour is taken as is
    // with alpha a.
    if (b[3] == 0)
        return {t[0], t[1], t[2], static_cast<uint8_t>(a)};
    std::vector<uint8_t> out(4);
    // Over an opaque bottom each channel moves from b toward the blended value by a / 255, and
    // alpha stays 255.
    if (b[3] == 255) {
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<uint8_t>(b[c] + Div((Blended(mode, t[c], b[c]) - b[c]) * a, 255));
        out[3] = 255;
        return out;
    }
    // Rounded union of the alphas, e.g. a = 102, bottom 128: (153 * 128 + 127) / 255 = 77, plus
    // 102 gives 179, and k = 26010 / 179 = 145.
    const int outA = ((255 - a) * b[3] + 127) / 255 + a;
    const int k = a * 255 / outA;
    for (int c = 0; c < 3; ++c) {
        // Mixes the plain top colour and the blended colour by bottom alpha, so the top shows
        // through where the bottom is faint.
        const int m = t[c] * (255 - b[3]) / 255 + Blended(mode, t[c], b[c]) * b[3] / 255;
        out[c] = static_cast<uint8_t>(b[c] + Div((m - b[c]) * k, 255));
    }
    out[3] = static_cast<uint8_t>(outA);
    return out;
}

// Every mode the composite filters use, over a grid of colours, alphas and opacities: the composite equals
// the rule written out and BlendPicture on 1 x 1 pictures, and the row form equals the pixel form.
TEST(LayerComposite, EqualsTheRuleAndBlendPicture)
{
    const BlendMode modes[] = {BlendMode::Screen,  BlendMode::Darken,    BlendMode::Add,
                               BlendMode::Overlay, BlendMode::ColorBurn, BlendMode::SoftLight};
    // Includes 127 and 128, either side of Overlay's switch, and the extremes 0 and 255.
    const int colours[] = {0, 1, 77, 127, 128, 200, 255};
    const int alphas[] = {0, 1, 64, 128, 254, 255};
    const int opacities[] = {0, 1, 100, 204, 255};
    for (BlendMode mode : modes)
        for (int tc : colours)
            for (int bc : colours)
                for (int ta : alphas)
                    for (int ba : alphas)
                        for (int op : opacities) {
                            // Channels differ between top and bottom so that a swapped channel
                            // would show.
                            const uint8_t top[4] = {uint8_t(tc), uint8_t(255 - tc), uint8_t(bc), uint8_t(ta)};
                            const uint8_t bottom[4] = {uint8_t(bc), uint8_t(tc), uint8_t(255 - bc), uint8_t(ba)};
                            uint8_t out[4];
                            Quorvane::LayerComposite(out, top, bottom, mode, uint8_t(op));
                            const std::vector<uint8_t> expected = Reference(top, bottom, mode, op);
                            ASSERT_EQ(std::vector<uint8_t>(out, out + 4), expected)
                                << "mode " << int(mode) << " t " << tc << "/" << ta << " b " << bc << "/" << ba
                                << " opacity " << op;

                            Painter::cPicture target;
                            target.Create32(1, 1);
                            std::memcpy(target.GetPixel(0, 0), bottom, 4);
                            Painter::cPicture source;
                            source.Create32(1, 1);
                            std::memcpy(source.GetPixel(0, 0), top, 4);
                            Painter::cRenderContext(&target).BlendPicture(0, 0, &source, source.GetRect(), mode,
                                                                          uint8_t(op));
                            ASSERT_EQ(0, std::memcmp(target.GetPixel(0, 0), out, 4));
                        }
}

TEST(LayerComposite, RowInPlaceMatchesPixels)
{
    std::vector<uint8_t> top(4 * 50), bottom(4 * 50);
    // A fixed-seed linear congruential generator whose top byte fills the pixels, so each run sees
    // the same data.
    uint32_t state = 7;
    for (auto* v : {&top, &bottom})
        for (uint8_t& byte : *v) {
            state = state * 1664525u + 1013904223u;
            byte = uint8_t(state >> 24);
        }
    std::vector<uint8_t> expected(4 * 50);
    for (int i = 0; i < 50; ++i)
        Quorvane::LayerComposite(&expected[4 * i], &top[4 * i], &bottom[4 * i], BlendMode::Screen, 204);
    // The output aliases the bottom row, testing the in-place case.
    Quorvane::LayerCompositeRow(bottom.data(), top.data(), bottom.data(), 50, BlendMode::Screen, 204);
    EXPECT_EQ(bottom, expected);
}

// The worked values: Screen's division by 256, and black at full opacity over an opaque pixel.
TEST(LayerComposite, ScreenDividesBy256)
{
    const uint8_t black[4] = {0, 0, 0, 255};
    const uint8_t bottom[4] = {255, 100, 0, 255};
    uint8_t out[4];
    // With a black top, Screen gives 255 - 255 * (255 - b) / 256, so 100 becomes 101 and 0 becomes
    // 1.
    Quorvane::LayerComposite(out, black, bottom, BlendMode::Screen, 255);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 101);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(out[3], 255);
}

}  // namespace
