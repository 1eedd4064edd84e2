#pragma once
// Straight-alpha blending of one 0xAARRGGBB colour into one Bgra32 pixel (bytes B, G, R, A).
//
// Source over, with an effective alpha a:
//   a = 0: the pixel is unchanged;
//   destination alpha 0: the pixel becomes the colour with alpha a;
//   otherwise outA = a + ((255 - a) * dA + 127) / 255, w = a * 255 / outA, and each colour
//   channel becomes d + (s - d) * w / 255 (signed, truncated toward zero); dA becomes outA.
// Destination over puts the colour behind the pixel.

#include <cstdint>

namespace Painter
{

// Source over with a = the colour's alpha.
void BlendColorOver(uint8_t* pixel, uint32_t colour);

// Source over with a = colour alpha * coverage / 255.
void BlendOver(uint8_t* pixel, uint32_t colour, uint8_t coverage);

// Destination over: nothing when the colour's alpha is 0 or the pixel is opaque; the colour
// itself when the pixel's alpha is 0; otherwise c = (255 - dA) * a / 255, outA = dA + c and
// each channel becomes (d * dA + s * c) / outA.
void BlendBehind(uint8_t* pixel, uint32_t colour);

}  // namespace Painter
