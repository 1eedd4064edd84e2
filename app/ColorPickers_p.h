#pragma once
// What the colour pickers' paintings share.
#include <cstdint>
#include "painter/Picture.h"

// Stores colourAt(x, y), an 0xAARRGGBB colour, into every pixel of a working-format picture.
template <class ColourAt>
void FillPixels(Painter::cPicture& picture, ColourAt colourAt)
{
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        uint8_t* pixel = picture.GetPixel(0, y);
        for (int32_t x = 0; x < picture.GetWidth(); ++x, pixel += 4) {
            const uint32_t colour = colourAt(x, y);
            pixel[0] = uint8_t(colour);
            pixel[1] = uint8_t(colour >> 8);
            pixel[2] = uint8_t(colour >> 16);
            pixel[3] = uint8_t(colour >> 24);
        }
    }
}
