/*
 * Checks Painter's per-pixel blends on B, G, R, A bytes against fixed values and against a
 * reference. BlendColorOver takes its alpha from the top byte of a 0xAARRGGBB colour. BlendOver
 * scales the colour's alpha by a separate coverage byte. BlendBehind is checked only against fixed
 * cases. ReferenceOver spells out source-over, and one test compares both over calls with it for
 * all 256 × 256 pairs of source and destination alpha.
 */
#include "painter/Blend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{

using Pixel = std::array<uint8_t, 4>;  // B, G, R, A

// The source-over rule written out from its definition, without shortcuts.
Pixel ReferenceOver(Pixel d, uint32_t colour, int a)
{
    // The colour's low byte is blue, so s lines up with the B, G, R order of Pixel; the colour's
    // own alpha byte is ignored and a is passed separately.
    const int s[3] = {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
    if (a == 0)
        return d;
    if (d[3] == 0)
        return {uint8_t(s[0]), uint8_t(s[1]), uint8_t(s[2]), uint8_t(a)};
    // The result alpha is a plus the destination's share, rounded to nearest: a = 128 and dA = 255
    // give 128 + (127 * 255 + 127) / 255 = 255.
    const int outA = a + ((255 - a) * d[3] + 127) / 255;
    // w is the source's weight in the result, scaled to 255: a = 128 over an opaque destination
    // gives w = 128 * 255 / 255 = 128.
    const int w = (a * 255) / outA;
    Pixel r;
    for (int i = 0; i < 3; ++i) {
        const int q = (s[i] - d[i]) * w;
        // Rounds toward zero for both signs: s = 0, d = 255 and w = 128 give q = -32640, a step of
        // -128 and a channel of 127.
        const int truncated = q >= 0 ? q / 255 : -((-q) / 255);
        r[i] = uint8_t(d[i] + truncated);
    }
    r[3] = uint8_t(outA);
    return r;
}

Pixel Over(Pixel p, uint32_t colour)
{
    Painter::BlendColorOver(p.data(), colour);
    return p;
}

TEST(Blend, ColorOverKnownValues)
{
    // Blue channel: 255 + (0 - 255) * 128 / 255 = 127.
    EXPECT_EQ(Over({255, 255, 255, 255}, 0x80FF0000), (Pixel{127, 127, 255, 255}));
    // A transparent destination takes the colour's channels whole and its alpha, 0x80.
    EXPECT_EQ(Over({10, 20, 30, 0}, 0x80FF0000), (Pixel{0, 0, 255, 128}));
    EXPECT_EQ(Over({10, 20, 30, 40}, 0x00FF0000), (Pixel{10, 20, 30, 40}));
    // An opaque source replaces every channel, whatever the destination alpha.
    EXPECT_EQ(Over({10, 20, 30, 40}, 0xFF405060), (Pixel{0x60, 0x50, 0x40, 255}));
}

TEST(Blend, OverMatchesTheDefinitionForEveryAlphaPair)
{
    // Every alpha a over every destination alpha, with colours above and below the destination
    // (negative differences must truncate toward zero). Holds the cases dA {0, 128, 255} x
    // a {0, 1, 128, 255}.
    const std::pair<uint32_t, Pixel> colours[] = {
        {0x00FF0000, {255, 255, 0, 0}}, {0x00000000, {255, 255, 255, 0}}, {0x00FFFFFF, {0, 1, 2, 0}},
        {0x00803F01, {7, 200, 128, 0}},
    };
    for (const auto& [colour, dest] : colours) {
        for (int dA = 0; dA < 256; ++dA) {
            for (int a = 0; a < 256; ++a) {
                Pixel d = dest;
                d[3] = uint8_t(dA);
                const Pixel expected = ReferenceOver(d, colour, a);
                // The table's colours carry alpha 0, so OR-ing in a sets the source alpha; the
                // destination alpha comes from dA, not from the table.
                const uint32_t c = colour | (uint32_t(a) << 24);
                ASSERT_EQ(Over(d, c), expected) << "dA " << dA << " a " << a << " colour " << std::hex << colour;
                // Coverage scales the alpha: a * coverage / 255.
                Pixel p = d;
                // With an opaque colour, coverage a gives an effective alpha of 255 * a / 255 = a,
                // so BlendOver must give the same result as the reference.
                Painter::BlendOver(p.data(), colour | 0xFF000000u, uint8_t(a));
                ASSERT_EQ(p, expected) << "coverage " << a << " dA " << dA;
            }
        }
    }
}

TEST(Blend, OverWithCoverage)
{
    Pixel p = {1, 2, 3, 4};
    // Coverage 0 leaves the pixel untouched.
    Painter::BlendOver(p.data(), 0xFF808080, 0);
    EXPECT_EQ(p, (Pixel{1, 2, 3, 4}));
    Painter::BlendOver(p.data(), 0xFF405060, 255);
    EXPECT_EQ(p, (Pixel{0x60, 0x50, 0x40, 255}));
    // a = 128 * 128 / 255 = 64.
    Pixel q = {0, 0, 0, 0};
    Painter::BlendOver(q.data(), 0x80FFFFFF, 128);
    EXPECT_EQ(q, (Pixel{255, 255, 255, 64}));
}

TEST(Blend, Behind)
{
    struct Case {
        Pixel pixel;
        uint32_t colour;
        Pixel expected;
    };
    const Case cases[] = {
        {{10, 20, 30, 255}, 0xFFFFFFFF, {10, 20, 30, 255}},  // an opaque pixel changes nothing
        {{10, 20, 30, 100}, 0x00FFFFFF, {10, 20, 30, 100}},  // nor does a transparent colour
        {{10, 20, 30, 0}, 0x80405060, {0x60, 0x50, 0x40, 0x80}},
        // c = (255 - 100) * 200 / 255 = 121, outA = 221;
        // B = (10 * 100 + 250 * 121) / 221 = 141, G = (20 * 100 + 0) / 221 = 9, R = (3000 + 12100) / 221 = 68.
        {{10, 20, 30, 100}, 0xC86400FA, {141, 9, 68, 221}},
    };
    for (const Case& c : cases) {
        Pixel p = c.pixel;
        Painter::BlendBehind(p.data(), c.colour);
        EXPECT_EQ(p, c.expected) << std::hex << c.colour;
    }
}

}  // namespace
