#pragma once
// The numbered ways of combining a source pixel with a target pixel. The value is an unsigned
// 32-bit number that documents, layer styles and job files carry as it is: Copy, AlphaMax, RGB,
// Contour and every value above AlphaFromGray draw nothing.

#include <cstdint>

namespace Painter
{

enum class BlendMode : uint32_t
{
    Normal = 0,
    Add = 1,
    Average = 2,
    Burn = 3,  // linear burn
    ColorBurn = 4,
    Color = 5,
    ColorDodge = 6,
    Darken = 7,
    Difference = 8,
    Dodge = 9,  // exactly Add
    Exclusion = 10,
    HardLight = 11,
    Hue = 12,
    Lighten = 13,
    Multiply = 14,
    Negation = 15,
    Overlay = 16,
    PinLight = 17,
    Saturation = 18,
    Screen = 19,
    SoftLight = 20,
    Subtract = 21,  // exactly Burn
    Value = 22,
    Copy = 23,      // draws nothing
    Erase = 24,
    AlphaMax = 25,  // draws nothing
    RGB = 26,       // draws nothing
    Contour = 27,   // draws nothing
    Replace = 28,
    PaintThrough = 29,
    AlphaFromGray = 30,
};

// Composites count source pixels over count target pixels (Bgra32, consecutive) in place, each by
// the rule with which cRenderContext::BlendPicture composites one pixel without a mask; the two
// share one dispatch, so they agree for every mode. Modes that BlendPicture does not draw leave
// the target unchanged. target and source must not overlap unless they are the same pixels.
void BlendPixels(uint8_t* target, const uint8_t* source, int32_t count, BlendMode mode, uint8_t opacity);

}  // namespace Painter
