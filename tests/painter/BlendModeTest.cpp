/*
 * Tests cRenderContext::BlendPicture against worked examples and against RefPixel, a slow
 * reference of the per-pixel blend rules. RefPixel takes source and target pixels as blue, green,
 * red, alpha bytes, an opacity and an optional mask byte, and applies its checks in a fixed order:
 * a zero mask byte, the silent modes, Erase, Replace, PaintThrough, AlphaFromGray, then the
 * general blend rule. In that rule, RefChannel or RefHls supplies the blended colour. Further
 * tests cover twin modes, mask bytes, clipping and mask placement, equal bytes on one and eight
 * pool threads, and a chart of modes 0 to 30 for checking by eye.
 */
#include "painter/BlendMode.h"

#include "painter/Channel.h"
#include "painter/ColorModels.h"
#include "painter/Picture.h"
#include "painter/RenderContext.h"
#include "tests/painter/TestPictures.h"
#include "support/PoolThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using Painter::BlendMode;
using Painter::cChannel;
using Painter::cPicture;
using Painter::cRenderContext;
using PainterTest::MakeFilled;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::PixelsOf;

namespace
{

// ---- A slow reference written straight from the per-pixel rules, one pixel at a time,
// with no shortcuts: every step as the rules state it.

int Div(int n, int d)  // truncating toward zero, spelled out
{
    // Example: Div(-7, 2) is -3, and so is Div(7, -2).
    const int q = std::abs(n) / std::abs(d);
    return (n < 0) != (d < 0) ? -q : q;
}

// One channel formula per mode. Every value that reaches it from RefPixel is listed; Normal and
// the HLS modes are handled before it is called.
int RefChannel(uint32_t mode, int s, int d)
{
    switch (mode) {
    case 1: case 9: return std::min(255, s + d);
    case 2: return Div(s + d, 2);
    case 3: case 21: return s + d < 255 ? 0 : s + d - 255;
    // ColorBurn with s 128 and d 128 gives 255 + Div(-127 * 256, 128) = 255 - 254 = 1, the worked
    // example 0xFF010101.
    case 4: return s == 0 ? 0 : std::max(0, 255 + Div((d - 255) * 256, s));
    // ColorDodge with s 127 and d 127 gives 127 * 256 / 128 = 254.
    case 6: return s == 255 ? 255 : std::min(255, Div(d * 256, 255 - s));
    case 7: return std::min(s, d);
    case 8: return std::abs(s - d);
    case 10: return s + d - Div(2 * s * d, 255);
    case 11: return s < 128 ? Div(2 * s * d, 255) : 255 - Div(2 * (255 - s) * (255 - d), 255);
    case 13: return std::max(s, d);
    case 14: return Div(s * d, 255);
    case 15: return 255 - std::abs(255 - s - d);
    case 16: return d < 128 ? Div(2 * s * d, 255) : 255 - Div(2 * (255 - s) * (255 - d), 255);
    // Below 128 the result is at most 2s, otherwise at least 2s - 256, so white over black gives
    // 254.
    case 17: return s < 128 ? std::min(d, 2 * s) : std::max(d, 2 * s - 256);
    // Screen divides by 256, so black over black gives 255 - 65025 / 256 = 1.
    case 19: return 255 - ((255 - s) * (255 - d)) / 256;
    case 20: {
        // p is the multiply result and q the screen-like one; the target value d moves the result
        // from p toward q.
        const int p = Div(s * d, 255);
        const int q = 255 - Div((255 - s) * (255 - d), 255);
        return p + Div(d * (q - p), 255);
    }
    }
    return 0;
}

bool IsHls(uint32_t mode)
{
    return mode == 5 || mode == 12 || mode == 18 || mode == 22;
}

// Colours are passed as red, green and blue from bytes 2, 1 and 0. The result keeps the target's
// components except those the mode takes from the source.
void RefHls(uint32_t mode, const uint8_t* S, const uint8_t* D, int* B)
{
    Painter::cHLS hs, hd;
    hs.FromRGB(S[2], S[1], S[0]);
    hd.FromRGB(D[2], D[1], D[0]);
    Painter::cHLS r = hd;
    if (mode == 5) {
        r.hue = hs.hue;
        r.saturation = hs.saturation;
    } else if (mode == 12) {
        r.hue = hs.hue;
    } else if (mode == 18) {
        r.saturation = hs.saturation;
    } else {
        r.lightness = hs.lightness;
    }
    const uint32_t c = r.ToRGB(255);
    B[0] = c & 0xFF;
    B[1] = (c >> 8) & 0xFF;
    B[2] = (c >> 16) & 0xFF;
}

// One pixel: D is changed in place. m < 0 means unmasked.
void RefPixel(uint32_t mode, const uint8_t* S, uint8_t* D, int op, int m)
{
    const bool masked = m >= 0;
    // A zero mask byte leaves the pixel alone in every mode, before any mode-specific rule.
    if (masked && m == 0)
        return;
    if (mode == 23 || mode == 25 || mode == 26 || mode == 27 || mode > 30)
        return;
    // a is the effective source alpha: the source alpha scaled by the opacity, then by the mask
    // byte, truncating at each step.
    int a = Div(S[3] * op, 255);
    if (masked)
        a = Div(a * m, 255);
    const int dA = D[3];
    // Erase takes a away from the target's alpha. Taking more than is there clears all four bytes;
    // taking exactly dA leaves alpha 0 but keeps the colour, so 0x80 on 0x80102030 gives
    // 0x00102030.
    if (mode == 24) {
        if (a == 0)
            return;
        if (a > dA) {
            D[0] = D[1] = D[2] = D[3] = 0;
        } else {
            D[3] = uint8_t(dA - a);
        }
        return;
    }
    // Replace copies the colour with alpha a, even when a is 0.
    if (mode == 28) {
        D[0] = S[0], D[1] = S[1], D[2] = S[2], D[3] = uint8_t(a);
        return;
    }
    // PaintThrough moves colour and alpha toward the source by the mask byte when masked and by
    // the opacity when not, and copies onto alpha 0. Unmasked, 0xC8C8C8C8 at opacity 128 over
    // 0x64000000 gives colours 200 * 128 / 255 = 100 and alpha 100 + 100 * 128 / 255 = 150, which
    // is 0x96646464.
    if (mode == 29) {
        if (masked) {
            const int a0 = Div(S[3] * op, 255);
            if (dA == 0) {
                D[0] = S[0], D[1] = S[1], D[2] = S[2], D[3] = uint8_t(Div(a0 * m, 255));
                return;
            }
            for (int c = 0; c < 3; ++c)
                D[c] = uint8_t(D[c] + Div((S[c] - D[c]) * m, 255));
            D[3] = uint8_t(dA + Div((a0 - dA) * m, 255));
        } else {
            if (dA == 0) {
                D[0] = S[0], D[1] = S[1], D[2] = S[2], D[3] = uint8_t(Div(S[3] * op, 255));
                return;
            }
            for (int c = 0; c < 3; ++c)
                D[c] = uint8_t(D[c] + Div((S[c] - D[c]) * op, 255));
            D[3] = uint8_t(dA + Div((S[3] - dA) * op, 255));
        }
        return;
    }
    if (mode == 30) {
        // The grey comes from the red byte, scaled by the mask byte when masked and by the opacity
        // otherwise. It multiplies the target's alpha, and the colours stay.
        const int g = masked ? Div(S[2] * m, 255) : Div(S[2] * op, 255);
        D[3] = uint8_t(Div(g * dA, 255));
        return;
    }
    // The blend rule (Normal and modes 1 to 22).
    const bool hls = IsHls(mode);
    // HLS modes test dA before a, so they copy onto a transparent target even at opacity 0; the
    // other modes leave the target when a is 0.
    if (hls) {
        if (dA == 0) {
            D[0] = S[0], D[1] = S[1], D[2] = S[2], D[3] = uint8_t(a);
            return;
        }
        if (a == 0)
            return;
    } else {
        if (a == 0)
            return;
        if (dA == 0) {
            D[0] = S[0], D[1] = S[1], D[2] = S[2], D[3] = uint8_t(a);
            return;
        }
    }
    int B[3];
    if (mode == 0) {
        B[0] = S[0], B[1] = S[1], B[2] = S[2];
    } else if (hls) {
        RefHls(mode, S, D, B);
    } else {
        for (int c = 0; c < 3; ++c)
            B[c] = RefChannel(mode, S[c], D[c]);
    }
    // An opaque target keeps alpha 255 and moves toward the blended colour by a; HLS modes never
    // take this shortcut.
    if (dA == 255 && !hls) {
        for (int c = 0; c < 3; ++c)
            D[c] = uint8_t(D[c] + Div((B[c] - D[c]) * a, 255));
        return;
    }
    // Example: 0x80FF0000 over 0x800000FF gives outA (127 * 128 + 127) / 255 + 128 = 192 and w =
    // 128 * 255 / 192 = 170. Red becomes 170 and blue 255 - 170 = 85, which is 0xC0AA0055.
    const int outA = Div((255 - a) * dA + 127, 255) + a;
    const int w = Div(a * 255, outA);
    for (int c = 0; c < 3; ++c) {
        // M mixes the source colour and the blended colour by the target's alpha; Normal uses the
        // source colour alone.
        const int M = mode == 0 ? S[c] : Div((255 - dA) * S[c], 255) + Div(dA * B[c], 255);
        D[c] = uint8_t(D[c] + Div((M - D[c]) * w, 255));
    }
    D[3] = uint8_t(outA);
}

uint32_t Packed(const uint8_t* p)
{
    // Byte 0 goes lowest, so the word compares directly with PixelAt's 0xAARRGGBB.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Blends one source pixel over one target pixel through BlendPicture.
uint32_t BlendOne(uint32_t source, uint32_t target, uint32_t mode, uint8_t opacity)
{
    cPicture s = MakeFilled(1, 1, source);
    cPicture d = MakeFilled(1, 1, target);
    cRenderContext rc(&d);
    rc.BlendPicture(0, 0, &s, s.GetRect(), BlendMode(mode), opacity);
    return PixelAt(d, 0, 0);
}

uint32_t Lcg(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state;
}

// Pixels with alphas and colours that reach the rules' special cases often.
cPicture RandomPicture(int32_t w, int32_t h, uint32_t seed)
{
    cPicture p = MakeFilled(w, h, 0);
    uint32_t state = seed;
    static const uint8_t kSpecial[] = {0, 1, 127, 128, 254, 255};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* px = p.GetPixel(x, y);
            for (int c = 0; c < 4; ++c) {
                const uint32_t r = Lcg(state) >> 16;
                // One byte in four comes from kSpecial, the values where the rules switch branch;
                // the rest take the generator's top byte.
                px[c] = (r & 3) == 0 ? kSpecial[(r >> 2) % 6] : uint8_t(r >> 8);
            }
        }
    return p;
}

std::vector<uint32_t> AllModes()
{
    std::vector<uint32_t> modes;
    // Values 0 to 31 plus 0xFFFFFFFF, so values past the last mode are covered as well.
    for (uint32_t m = 0; m <= 31; ++m)
        modes.push_back(m);
    modes.push_back(0xFFFFFFFFu);
    return modes;
}

}  // namespace

// Every worked example of the rules, through BlendPicture on one pixel. Colours 0xAARRGGBB.
TEST(BlendMode, WorkedExamples)
{
    struct Case
    {
        uint32_t mode;
        uint8_t opacity;
        uint32_t source;
        uint32_t target;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 255, 0x80FF0000, 0xFF0000FF, 0xFF80007F},   // half red over opaque blue
        {0, 255, 0x80FF0000, 0x800000FF, 0xC0AA0055},   // outA 192, w 170
        {0, 255, 0xC81E140A, 0x00000000, 0xC81E140A},   // onto alpha 0: copied
        {14, 255, 0xFFFF0000, 0x80FFFFFF, 0xFFFF0000},  // Multiply opaque red over half white
        {19, 255, 0xFF000000, 0xFF000000, 0xFF010101},  // Screen black over black gives 1
        {19, 255, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        {14, 255, 0xFF808080, 0xFF808080, 0xFF404040},  // Multiply 128 x 128
        {10, 255, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},  // Exclusion
        {10, 255, 0xFF808080, 0xFF808080, 0xFF808080},
        {4, 255, 0xFF000000, 0xFFFFFFFF, 0xFF000000},   // ColorBurn s = 0
        {4, 255, 0xFFFFFFFF, 0xFF000000, 0xFF000000},
        {4, 255, 0xFF808080, 0xFF808080, 0xFF010101},
        {6, 255, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF},   // ColorDodge
        {6, 255, 0xFF7F7F7F, 0xFF7F7F7F, 0xFFFEFEFE},
        {17, 255, 0xFFFFFFFF, 0xFF000000, 0xFFFEFEFE},  // PinLight 2s - 256
        {11, 255, 0xFF808080, 0xFF000000, 0xFF010101},  // HardLight
        {3, 255, 0xFFC8C8C8, 0xFF646464, 0xFF2D2D2D},   // Burn 200 with 100
        {21, 255, 0xFFC8C8C8, 0xFF646464, 0xFF2D2D2D},  // Subtract
        {3, 255, 0xFF646464, 0xFF646464, 0xFF000000},
        {5, 255, 0xFFFF0000, 0xFF808080, 0xFFFF0101},   // Color: red over grey
        {5, 255, 0x00112233, 0x00445566, 0x00112233},   // HSL modes copy onto transparent
        {12, 255, 0x00112233, 0x00445566, 0x00112233},
        {18, 255, 0x00112233, 0x00445566, 0x00112233},
        {22, 255, 0x00112233, 0x00445566, 0x00112233},
        {0, 255, 0x00112233, 0x00445566, 0x00445566},   // Normal leaves it
        {24, 255, 0xFF000000, 0x80102030, 0x00000000},  // Erase a > dA
        {24, 255, 0x80000000, 0x80102030, 0x00102030},  // a = dA
        {24, 255, 0x3C000000, 0x64102030, 0x28102030},  // 100 - 60
        {28, 128, 0xC8102030, 0xFFFFFFFF, 0x64102030},  // Replace
        {29, 128, 0xC8C8C8C8, 0x64000000, 0x96646464},  // PaintThrough unmasked
        {30, 255, 0x00800000, 0xC8112233, 0x64112233},  // AlphaFromGray
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendOne(c.source, c.target, c.mode, c.opacity), c.expected)
            << "mode " << c.mode << " source " << std::hex << c.source << " target " << c.target;

    for (uint32_t mode : {23u, 25u, 26u, 27u, 31u, 0xFFFFFFFFu})
        EXPECT_EQ(BlendOne(0xFF123456, 0x80ABCDEF, mode, 255), 0x80ABCDEFu) << mode;
}

// BlendPicture against the reference on random pixels: every mode value, several opacities,
// masked and unmasked.
TEST(BlendMode, MatchesReference)
{
    const int32_t w = 24, h = 24;
    const cPicture source = RandomPicture(w, h, 1);
    const cPicture base = RandomPicture(w, h, 2);
    cChannel mask(w, h);
    uint32_t state = 3;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t r = Lcg(state) >> 20;
            // About a quarter of the mask bytes are exactly 0 or 255; the rest come from the
            // generator.
            mask.GetRow(y)[x] = (r & 3) == 0 ? ((r & 4) ? 0 : 255) : uint8_t(r >> 4);
        }

    for (uint32_t mode : AllModes())
        for (int op : {0, 1, 77, 128, 254, 255})
            for (bool masked : {false, true}) {
                cPicture actual = base;
                cRenderContext rc(&actual);
                if (masked)
                    rc.SetMask(&mask, 0, 0);
                rc.BlendPicture(0, 0, &source, source.GetRect(), BlendMode(mode), uint8_t(op));

                int bad = 0;
                // At most three mismatches are reported per combination, to keep the failure
                // output short.
                for (int32_t y = 0; y < h && bad < 3; ++y)
                    for (int32_t x = 0; x < w && bad < 3; ++x) {
                        uint8_t expected[4];
                        std::copy_n(base.GetPixel(x, y), 4, expected);
                        RefPixel(mode, source.GetPixel(x, y), expected, op, masked ? mask.GetRow(y)[x] : -1);
                        if (Packed(expected) != PixelAt(actual, x, y)) {
                            ++bad;
                            ADD_FAILURE() << "mode " << mode << " op " << op << " masked " << masked << " at (" << x
                                          << ", " << y << "): source " << std::hex << Packed(source.GetPixel(x, y))
                                          << " target " << Packed(base.GetPixel(x, y)) << " expected "
                                          << Packed(expected) << " got " << PixelAt(actual, x, y);
                        }
                    }
            }
}

// Add and Dodge, Burn and Subtract: the same operation for every pair of channel values.
TEST(BlendMode, TwinModesAgreeOverAllValues)
{
    // Source column x holds value x, target row y value y, over three target alphas.
    cPicture source = MakeFilled(256, 256, 0);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            uint8_t* p = source.GetPixel(x, y);
            p[0] = p[1] = p[2] = uint8_t(x);
            // Source alpha falls from 255 to 128 down the rows, so a varies along with the
            // colours.
            p[3] = uint8_t(255 - y / 2);
        }
    // Target alphas 255, 128 and 1 exercise both the opaque shortcut and the general path.
    for (uint32_t alpha : {255u, 128u, 1u}) {
        cPicture base = MakeFilled(256, 256, 0);
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x) {
                uint8_t* p = base.GetPixel(x, y);
                p[0] = p[1] = p[2] = uint8_t(y);
                p[3] = uint8_t(alpha);
            }
        for (auto [a, b] : {std::pair{1u, 9u}, std::pair{3u, 21u}}) {
            cPicture one = base, two = base;
            cRenderContext(&one).BlendPicture(0, 0, &source, source.GetRect(), BlendMode(a), 255);
            cRenderContext(&two).BlendPicture(0, 0, &source, source.GetRect(), BlendMode(b), 255);
            EXPECT_TRUE(PainterTest::SamePixels(one, two)) << a << " vs " << b << " alpha " << alpha;
        }
    }
}

// A mask byte of 255 gives the unmasked result for every mode that scales by the mask; mask
// byte 0 leaves the pixel untouched in every mode; a mask without a plane draws nothing.
TEST(BlendMode, MaskBytes)
{
    const cPicture source = RandomPicture(16, 16, 7);
    const cPicture base = RandomPicture(16, 16, 8);
    cChannel full(16, 16), none(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            full.GetRow(y)[x] = 255;
            none.GetRow(y)[x] = 0;
        }
    for (uint32_t mode : AllModes()) {
        cPicture unmasked = base, masked = base, blocked = base;
        cRenderContext(&unmasked).BlendPicture(0, 0, &source, source.GetRect(), BlendMode(mode), 200);
        cRenderContext a(&masked);
        a.SetMask(&full, 0, 0);
        a.BlendPicture(0, 0, &source, source.GetRect(), BlendMode(mode), 200);
        cRenderContext b(&blocked);
        b.SetMask(&none, 0, 0);
        b.BlendPicture(0, 0, &source, source.GetRect(), BlendMode(mode), 200);
        // Only modes up to 24 and Replace are compared. PaintThrough and AlphaFromGray use the
        // mask byte in place of the opacity, so a full mask at opacity 200 gives a different
        // result there.
        if (mode <= 24 || mode == 28) {
            EXPECT_TRUE(PainterTest::SamePixels(unmasked, masked)) << mode;
        }
        EXPECT_TRUE(PainterTest::SamePixels(base, blocked)) << mode;
    }

    // maskEnabled with a channel that has no plane.
    cChannel empty;
    cPicture picture = base;
    cRenderContext rc(&picture);
    rc.SetMask(&empty, 0, 0);
    // SetMask does not enable a channel without a plane, and forcing maskEnabled on must still
    // draw nothing, even in Replace.
    EXPECT_FALSE(rc.maskEnabled);
    rc.maskEnabled = true;
    rc.BlendPicture(0, 0, &source, source.GetRect(), BlendMode::Replace, 255);
    EXPECT_TRUE(PainterTest::SamePixels(base, picture));
}

// The clip area (and the mask's placed rectangle) shifts and shrinks the source rectangle.
TEST(BlendMode, ClippingShiftsTheSource)
{
    // Source pixel (x, y) has blue x and green y, opaque; Replace shows which pixel landed where.
    cPicture source = MakeFilled(8, 8, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            uint8_t* p = source.GetPixel(x, y);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[3] = 255;
        }
    const uint32_t kBack = 0x11223344;

    cPicture target = MakeFilled(10, 10, kBack);
    cRenderContext rc(&target);
    // The clip keeps target columns 2 to 5 and rows 3 to 7; the background stays everywhere else.
    rc.clip = cRect(2, 3, 6, 8);
    rc.BlendPicture(-1, 1, &source, cRect(1, 1, 8, 8), BlendMode::Replace, 255);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            // Target x comes from source 1 + (x + 1), target y from 1 + (y - 1).
            const uint32_t expected = inside ? 0xFF000000u | uint32_t(y) << 8 | uint32_t(x + 2) : kBack;
            EXPECT_EQ(PixelAt(target, x, y), expected) << x << ", " << y;
        }

    // With a mask, the mask's placed rectangle cuts the area too, and the mask is read at
    // the target position minus its placement.
    cPicture masked = MakeFilled(10, 10, kBack);
    cChannel mask(3, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 3; ++x)
            mask.GetRow(y)[x] = (x == 1 && y == 2) ? 0 : 255;
    cRenderContext mc(&masked);
    // A 3 by 3 mask placed at (4, 5) limits drawing to columns 4 to 6 and rows 5 to 7. Its zero at
    // (1, 2) leaves target (5, 7) alone.
    mc.SetMask(&mask, 4, 5);
    mc.BlendPicture(0, 0, &source, source.GetRect(), BlendMode::Replace, 255);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool inside = x >= 4 && x < 7 && y >= 5 && y < 8 && !(x == 5 && y == 7);
            const uint32_t expected = inside ? 0xFF000000u | uint32_t(y) << 8 | uint32_t(x) : kBack;
            EXPECT_EQ(PixelAt(masked, x, y), expected) << x << ", " << y;
        }

    // A destination wholly outside draws nothing.
    cPicture untouched = MakeFilled(10, 10, kBack);
    cRenderContext uc(&untouched);
    // x 10 starts at the target's right edge, and x -8 ends at its left edge for this 8-pixel-wide
    // source.
    uc.BlendPicture(10, 0, &source, source.GetRect(), BlendMode::Replace, 255);
    uc.BlendPicture(-8, 0, &source, source.GetRect(), BlendMode::Replace, 255);
    EXPECT_TRUE(PainterTest::SamePixels(MakeFilled(10, 10, kBack), untouched));
}

// Areas large enough for the pool: the same bytes on 1 and 8 threads, masked or not, placed and
// clipped; a picture blended into itself one row down keeps the row order on 8 threads.
TEST(BlendMode, LargeAreasOnOneAndEightThreads)
{
    const cPicture source = RandomPicture(401, 263, 4);
    const cPicture base = RandomPicture(409, 270, 5);
    cChannel mask(409, 270);
    uint32_t state = 6;
    for (int32_t y = 0; y < 270; ++y)
        for (int32_t x = 0; x < 409; ++x)
            mask.GetRow(y)[x] = uint8_t(Lcg(state) >> 24);
    auto blend = [&](int32_t threads, BlendMode mode, bool masked) {
        KwTest::cPoolThreads pool(threads);
        cPicture target = base;
        cRenderContext rc(&target);
        rc.clip = cRect(1, 2, 407, 268);
        if (masked)
            rc.SetMask(&mask, 0, 0);
        // At (3, -1) the source's row 0 falls above the target, and the clip trims a border as
        // well.
        rc.BlendPicture(3, -1, &source, source.GetRect(), mode, 200);
        return target;
    };
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Overlay, BlendMode::SoftLight, BlendMode::Hue,
                           BlendMode::Erase, BlendMode::Replace})
        for (bool masked : {false, true})
            EXPECT_TRUE(PainterTest::SamePixels(blend(1, mode, masked), blend(8, mode, masked)))
                << "mode " << int(mode) << (masked ? " masked" : "");

    auto intoItself = [&](int32_t threads) {
        KwTest::cPoolThreads pool(threads);
        cPicture picture = base;
        // Each row reads the row above in the same picture, which the draw may already have
        // changed. Equal bytes on 1 and 8 threads therefore show that every row saw the row above
        // in the same state.
        cRenderContext(&picture).BlendPicture(0, 1, &picture, picture.GetRect(), BlendMode::Overlay, 255);
        return picture;
    };
    EXPECT_TRUE(PainterTest::SamePixels(intoItself(1), intoItself(8)));
}

// Outside check: a colour ramp at 75 % over a grey ramp, one tile per mode 0 to 30.
TEST(BlendMode, Chart)
{
    const int32_t tile = 64, columns = 8, gap = 4;
    cPicture chart = MakeFilled(columns * (tile + gap), 4 * (tile + gap), 0xFFFFFFFF);
    cPicture ramp = MakeFilled(tile, tile, 0);
    for (int32_t y = 0; y < tile; ++y)
        for (int32_t x = 0; x < tile; ++x) {
            Painter::cHLS hls;
            // Hue runs from 0 to 359 across the tile and lightness from 40 to 220 down it, at full
            // saturation.
            hls.hue = int16_t(x * 359 / (tile - 1));
            hls.saturation = 255;
            hls.lightness = uint8_t(40 + y * 180 / (tile - 1));
            const uint32_t c = hls.ToRGB(255);
            uint8_t* p = ramp.GetPixel(x, y);
            p[0] = uint8_t(c), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c >> 16), p[3] = 255;
        }
    cRenderContext rc(&chart);
    for (uint32_t mode = 0; mode <= 30; ++mode) {
        // Mode m goes in column m % 8 and row m / 8, so the four rows of eight tiles hold modes 0
        // to 30.
        const int32_t left = int32_t(mode % columns) * (tile + gap), top = int32_t(mode / columns) * (tile + gap);
        for (int32_t y = 0; y < tile; ++y)
            for (int32_t x = 0; x < tile; ++x) {
                uint8_t* p = chart.GetPixel(left + x, top + y);
                // Each tile first gets a grey ramp, from black at the top to white at the bottom,
                // under the colour ramp.
                p[0] = p[1] = p[2] = uint8_t(y * 255 / (tile - 1));
                p[3] = 255;
            }
        rc.BlendPicture(left, top, &ramp, ramp.GetRect(), BlendMode(mode), 191);
    }
    // Copy leaves the grey ramp as it was.
    EXPECT_EQ(PixelAt(chart, 7 * (tile + gap) + 10, 2 * (tile + gap) + tile - 1), 0xFFFFFFFFu);
    PainterTest::dump("blend-chart", chart);
}
