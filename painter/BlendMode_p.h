#pragma once
// Per-pixel rules of the blend modes, as inline operations for the blending row loops.
//
// Pixels are Bgra32 bytes (B, G, R, A), straight alpha. All arithmetic is on int32 with
// divisions truncating toward zero; the divisions by the constant 255 compile to reciprocal
// multiplications that are exact for every numerator (the largest magnitude here is
// 2 * 255 * 255).
//
// Every operation has the form
//   template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
// where op is the opacity and m the mask byte (never 0: a masked loop skips mask byte 0
// before calling; unmasked calls pass 255 and the operation ignores it).

#include "painter/ColorModels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Painter
{
namespace BlendRules
{

// Effective source alpha: sA * op / 255, then * m / 255 when masked (two truncations).
template <bool kMasked> inline int32_t EffectiveAlpha(int32_t sA, int32_t op, int32_t m)
{
    int32_t a = sA * op / 255;
    if constexpr (kMasked)
        a = a * m / 255;
    return a;
}

// Steps 3 and 4 of the blend rule for a target with dA > 0 and a > 0, with blended colours
// b[0..2] for blue, green and red. With dA = 255 the general formula reduces to the short one.
inline void MixInto(uint8_t* d, const uint8_t* s, int32_t a, const int32_t* b)
{
    const int32_t dA = d[3];
    if (dA == 255) {
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>(d[c] + (b[c] - d[c]) * a / 255);
        return;
    }
    const int32_t outA = ((255 - a) * dA + 127) / 255 + a;
    const int32_t w = a * 255 / outA;
    for (int c = 0; c < 3; ++c) {
        const int32_t mixed = (255 - dA) * s[c] / 255 + dA * b[c] / 255;
        d[c] = static_cast<uint8_t>(d[c] + (mixed - d[c]) * w / 255);
    }
    d[3] = static_cast<uint8_t>(outA);
}

inline void CopyColour(uint8_t* d, const uint8_t* s, int32_t alpha)
{
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    d[3] = static_cast<uint8_t>(alpha);
}

// ---- Channel formulas: B from the same channel s of the source and d of the target.

struct cAdd
{
    static int32_t B(int32_t s, int32_t d) { return std::min(255, s + d); }
};
struct cAverage
{
    static int32_t B(int32_t s, int32_t d) { return (s + d) / 2; }
};
struct cBurn
{
    static int32_t B(int32_t s, int32_t d) { return s + d < 255 ? 0 : s + d - 255; }
};
struct cColorBurn
{
    static int32_t B(int32_t s, int32_t d) { return s == 0 ? 0 : std::max(0, 255 + ((d - 255) * 256) / s); }
};
struct cColorDodge
{
    static int32_t B(int32_t s, int32_t d) { return s == 255 ? 255 : std::min(255, (d * 256) / (255 - s)); }
};
struct cDarken
{
    static int32_t B(int32_t s, int32_t d) { return std::min(s, d); }
};
struct cDifference
{
    static int32_t B(int32_t s, int32_t d) { return std::abs(s - d); }
};
struct cExclusion
{
    static int32_t B(int32_t s, int32_t d) { return s + d - (2 * s * d) / 255; }
};
struct cHardLight
{
    static int32_t B(int32_t s, int32_t d)
    {
        return s < 128 ? (2 * s * d) / 255 : 255 - (2 * (255 - s) * (255 - d)) / 255;
    }
};
struct cLighten
{
    static int32_t B(int32_t s, int32_t d) { return std::max(s, d); }
};
struct cMultiply
{
    static int32_t B(int32_t s, int32_t d) { return (s * d) / 255; }
};
struct cNegation
{
    static int32_t B(int32_t s, int32_t d) { return 255 - std::abs(255 - s - d); }
};
struct cOverlay
{
    static int32_t B(int32_t s, int32_t d)
    {
        return d < 128 ? (2 * s * d) / 255 : 255 - (2 * (255 - s) * (255 - d)) / 255;
    }
};
struct cPinLight
{
    static int32_t B(int32_t s, int32_t d) { return s < 128 ? std::min(d, 2 * s) : std::max(d, 2 * s - 256); }
};
// A shift by 8 (a division by 256): black over black gives 1.
struct cScreen
{
    static int32_t B(int32_t s, int32_t d) { return 255 - (((255 - s) * (255 - d)) >> 8); }
};
struct cSoftLight
{
    static int32_t B(int32_t s, int32_t d)
    {
        const int32_t p = (s * d) / 255;
        const int32_t q = 255 - ((255 - s) * (255 - d)) / 255;
        return p + (d * (q - p)) / 255;
    }
};

// ---- Hue-saturation-lightness formulas: B from the whole pixels.

inline void HlsResult(const cHLS& hls, int32_t* b)
{
    const uint32_t rgb = hls.ToRGB(255);
    b[0] = static_cast<int32_t>(rgb & 0xFF);
    b[1] = static_cast<int32_t>((rgb >> 8) & 0xFF);
    b[2] = static_cast<int32_t>((rgb >> 16) & 0xFF);
}

struct cHlsColor
{
    static void B(const uint8_t* s, const uint8_t* d, int32_t* b)
    {
        cHLS hs, hd;
        hs.FromRGB(s[2], s[1], s[0]);
        hd.FromRGB(d[2], d[1], d[0]);
        hd.hue = hs.hue;
        hd.saturation = hs.saturation;
        HlsResult(hd, b);
    }
};
struct cHlsHue
{
    static void B(const uint8_t* s, const uint8_t* d, int32_t* b)
    {
        cHLS hs, hd;
        hs.FromRGB(s[2], s[1], s[0]);
        hd.FromRGB(d[2], d[1], d[0]);
        hd.hue = hs.hue;
        HlsResult(hd, b);
    }
};
struct cHlsSaturation
{
    static void B(const uint8_t* s, const uint8_t* d, int32_t* b)
    {
        cHLS hs, hd;
        hs.FromRGB(s[2], s[1], s[0]);
        hd.FromRGB(d[2], d[1], d[0]);
        hd.saturation = hs.saturation;
        HlsResult(hd, b);
    }
};
struct cHlsValue
{
    static void B(const uint8_t* s, const uint8_t* d, int32_t* b)
    {
        cHLS hs, hd;
        hs.FromRGB(s[2], s[1], s[0]);
        hd.FromRGB(d[2], d[1], d[0]);
        hd.lightness = hs.lightness;
        HlsResult(hd, b);
    }
};

// ---- Pixel operations.

// Source over (Normal): the blend rule with B = s and no mixing in step 4.
struct cNormalOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        const int32_t a = EffectiveAlpha<kMasked>(s[3], op, m);
        if (a == 0)
            return;
        const int32_t dA = d[3];
        if (dA == 0) {
            CopyColour(d, s, a);
            return;
        }
        if (dA == 255) {
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(d[c] + (s[c] - d[c]) * a / 255);
            return;
        }
        const int32_t outA = ((255 - a) * dA + 127) / 255 + a;
        const int32_t w = a * 255 / outA;
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>(d[c] + (s[c] - d[c]) * w / 255);
        d[3] = static_cast<uint8_t>(outA);
    }
};

// The blend rule with a per-channel formula.
template <class Rule> struct cChannelOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        const int32_t a = EffectiveAlpha<kMasked>(s[3], op, m);
        if (a == 0)
            return;
        if (d[3] == 0) {
            CopyColour(d, s, a);
            return;
        }
        const int32_t b[3] = {Rule::B(s[0], d[0]), Rule::B(s[1], d[1]), Rule::B(s[2], d[2])};
        MixInto(d, s, a, b);
    }
};

// The blend rule with a hue-saturation-lightness formula: a transparent target takes the
// source colour with alpha a before a = 0 is tested.
template <class Rule> struct cHlsOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        const int32_t a = EffectiveAlpha<kMasked>(s[3], op, m);
        if (d[3] == 0) {
            CopyColour(d, s, a);
            return;
        }
        if (a == 0)
            return;
        int32_t b[3];
        Rule::B(s, d, b);
        MixInto(d, s, a, b);
    }
};

// Erase lowers the target's alpha by a; a larger a clears the pixel.
struct cEraseOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        const int32_t a = EffectiveAlpha<kMasked>(s[3], op, m);
        if (a == 0)
            return;
        if (a > d[3]) {
            d[0] = d[1] = d[2] = d[3] = 0;
            return;
        }
        d[3] = static_cast<uint8_t>(d[3] - a);
    }
};

// Replace writes the source colour with the effective alpha, whatever the target held.
struct cReplaceOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        CopyColour(d, s, EffectiveAlpha<kMasked>(s[3], op, m));
    }
};

// PaintThrough moves all four channels toward the source by a weight: the mask byte when
// masked (toward the opacity-scaled source alpha), else the opacity (toward the raw alpha).
struct cPaintThroughOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        const int32_t weight = kMasked ? m : op;
        const int32_t sourceAlpha = kMasked ? s[3] * op / 255 : s[3];
        const int32_t dA = d[3];
        if (dA == 0) {
            CopyColour(d, s, sourceAlpha * weight / 255);
            return;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>(d[c] + (s[c] - d[c]) * weight / 255);
        d[3] = static_cast<uint8_t>(dA + (sourceAlpha - dA) * weight / 255);
    }
};

// AlphaFromGray multiplies the target alpha by the source's red byte, weighted by the mask
// byte when masked (the opacity is then unused), else by the opacity.
struct cAlphaFromGrayOp
{
    template <bool kMasked> static void Pixel(uint8_t* d, const uint8_t* s, int32_t op, int32_t m)
    {
        const int32_t g = s[2] * (kMasked ? m : op) / 255;
        d[3] = static_cast<uint8_t>(g * d[3] / 255);
    }
};

}  // namespace BlendRules
}  // namespace Painter
