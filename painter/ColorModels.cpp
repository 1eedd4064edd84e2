/*
 * Converts between packed 0xAARRGGBB colours and HLS, HSV and YCbCr records using integer
 * arithmetic only. HueOf serves the FromRGB of both hue models. Hue360 brings a stored hue into
 * 0..359 before ToRGB. Pack masks each channel to its low byte, so a channel outside 0..255 wraps
 * instead of saturating. YCbCr uses weights scaled by 256, with a +128 bias before each shift.
 */
#include "painter/ColorModels.h"

#include <algorithm>

namespace Painter
{

namespace
{

// The hue shared by HLS and HSV; d = max - min is not 0. Only the red branch needs the
// modulo: the other two land in 60..180 and 180..300 by themselves.
int32_t HueOf(int32_t r, int32_t g, int32_t b, int32_t max, int32_t d)
{
    // Example: (255, 0, 128) gives max 255 and d 255; (0 - 128) * 60 / 255 = -30, and (-30 + 360)
    // % 360 = 330.
    if (r == max)
        return ((g - b) * 60 / d + 360) % 360;
    if (g == max)
        return (b - r) * 60 / d + 120;
    return (r - g) * 60 / d + 240;
}

inline int32_t Hue360(int32_t hue)
{
    // A negative hue leaves a negative remainder; for example -30 % 360 = -30, which becomes 330.
    const int32_t h = hue % 360;
    return h < 0 ? h + 360 : h;
}

inline uint32_t Pack(uint32_t alpha, int32_t r, int32_t g, int32_t b)
{
    return (alpha << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}

}  // namespace

int32_t HueToValue(int32_t m1, int32_t m2, int32_t h)
{
    // ToRGB passes h + 120 and h - 120 with h in 0..359, so its arguments lie in -120..479 and one
    // step of 360 brings them into range.
    if (h > 360)
        h -= 360;
    else if (h < 0)
        h += 360;
    if (h < 60)
        return m1 + (m2 - m1) * h / 60;
    if (h < 180)
        return m2;
    if (h < 240)
        return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}

cHLS::cHLS(uint32_t colour)
{
    FromRGB(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour));
}

void cHLS::FromRGB(uint8_t r, uint8_t g, uint8_t b)
{
    const int32_t max = std::max({r, g, b}), min = std::min({r, g, b});
    const int32_t d = max - min;
    lightness = static_cast<uint8_t>((max + min) / 2);
    if (d == 0) {
        saturation = 0;
        hue = 0;
        return;
    }
    // Pure red: max 255 and min 0 give lightness 127, saturation 255 * 255 / 255 = 255 and hue 0.
    saturation = static_cast<uint8_t>(lightness <= 128 ? d * 255 / (max + min) : d * 255 / (510 - max - min));
    hue = static_cast<int16_t>(HueOf(r, g, b, max, d));
}

uint32_t cHLS::ToRGB(uint8_t alpha) const
{
    const int32_t h = Hue360(hue);
    const int32_t l = lightness, s = saturation;
    if (s == 0)
        return Pack(alpha, l, l, l);
    // Pure red back: l 127 and s 255 give m2 = 127 * 510 / 255 = 254 and m1 = 0, so red is
    // HueToValue(0, 254, 120) = 254.
    const int32_t m2 = l <= 127 ? l * (s + 255) / 255 : l + s - s * l / 255;
    const int32_t m1 = 2 * l - m2;
    return Pack(alpha, HueToValue(m1, m2, h + 120), HueToValue(m1, m2, h), HueToValue(m1, m2, h - 120));
}

void cHSV::FromRGB(uint8_t r, uint8_t g, uint8_t b)
{
    const int32_t max = std::max({r, g, b}), min = std::min({r, g, b});
    const int32_t d = max - min;
    value = static_cast<uint8_t>(max);
    // A black pixel has max 0; the test avoids a division by zero.
    saturation = static_cast<uint8_t>(max == 0 ? 0 : d * 255 / max);
    hue = static_cast<int16_t>(d == 0 ? 0 : HueOf(r, g, b, max, d));
}

uint32_t cHSV::ToRGB(uint8_t alpha) const
{
    const int32_t h = Hue360(hue);
    // Each channel falls from V by its offset k (0..60) in steps of S / 60.
    int32_t kr, kg, kb;
    if (h < 120) {
        kr = h < 60 ? 0 : h - 60;
        kg = h <= 60 ? 60 - h : 0;
        kb = 60;
    } else if (h < 240) {
        kr = 60;
        kg = h < 180 ? 0 : h - 180;
        kb = h <= 180 ? 180 - h : 0;
    } else {
        kr = h <= 300 ? 300 - h : 0;
        kg = 60;
        kb = h < 300 ? 0 : h - 300;
    }
    const int32_t s = saturation, v = value;
    // 15300 is 60 * 255, the largest k times the largest saturation, so k 60 at full saturation
    // gives 0. Example: h 30 with S and V at 255 gives k (0, 30, 60) and channels (255, 127, 0).
    auto channel = [&](int32_t k) { return (15300 - k * s) * v / 15300; };
    return Pack(alpha, channel(kr), channel(kg), channel(kb));
}

void cYCbCr::FromRGB(uint32_t colour)
{
    const int32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    // White (255, 255, 255): the weights sum to 220, (220 * 255 + 128) >> 8 = 219, and adding 16
    // gives 235.
    y = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
    cb = static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
    cr = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
    alpha = static_cast<uint8_t>(colour >> 24);
}

uint32_t cYCbCr::ToRGB() const
{
    const int32_t c = 298 * (int32_t(y) - 16);
    const int32_t dCb = int32_t(cb) - 128, dCr = int32_t(cr) - 128;
    // White back: c = 298 * 219 = 65262, and (65262 + 128) >> 8 = 255. Clamping catches results
    // outside 0..255 from records that did not come from FromRGB.
    const int32_t r = std::clamp((c + 409 * dCr + 128) >> 8, 0, 255);
    const int32_t g = std::clamp((c - 100 * dCb - 208 * dCr + 128) >> 8, 0, 255);
    const int32_t b = std::clamp((c + 516 * dCb + 128) >> 8, 0, 255);
    return Pack(alpha, r, g, b);
}

}  // namespace Painter
