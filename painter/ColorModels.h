#pragma once
// Colour records converted to and from 0xAARRGGBB colours with exact integer arithmetic.
// Every division truncates toward zero.

#include <cstdint>

namespace Painter
{

// The HLS component function: h is first brought into 0..360 by one step of 360; then
// h < 60 gives m1 + (m2 - m1) * h / 60, h < 180 gives m2, h < 240 gives
// m1 + (m2 - m1) * (240 - h) / 60, anything else m1.
int32_t HueToValue(int32_t m1, int32_t m2, int32_t h);

// Hue, lightness and saturation. The lightness switch between the two saturation formulas
// sits at 128 in FromRGB and at 127 in ToRGB, so pure red comes back as (254, 0, 0).
class cHLS
{
public:
    int16_t hue = 0;         // 0..359
    uint8_t saturation = 0;  // 0..255
    uint8_t lightness = 0;   // 0..255

    cHLS() = default;
    // From a packed 0xAARRGGBB colour through FromRGB; the alpha byte is ignored.
    explicit cHLS(uint32_t colour);

    void FromRGB(uint8_t r, uint8_t g, uint8_t b);
    uint32_t ToRGB(uint8_t alpha) const;
};

// Hue, saturation and value.
class cHSV
{
public:
    int16_t hue = 0;         // 0..359
    uint8_t saturation = 0;  // 0..255
    uint8_t value = 0;       // 0..255

    void FromRGB(uint8_t r, uint8_t g, uint8_t b);
    uint32_t ToRGB(uint8_t alpha) const;
};

// BT.601 studio-range luma and chroma with the usual integer approximation. FromRGB keeps its
// results modulo 256; ToRGB limits each channel to 0..255.
class cYCbCr
{
public:
    uint8_t y = 0;   // 16..235 for in-range colours
    uint8_t cb = 0;  // 128 = no chroma
    uint8_t cr = 0;
    uint8_t alpha = 0;

    void FromRGB(uint32_t colour);
    uint32_t ToRGB() const;
};

}  // namespace Painter
