#pragma once
// Inline forms of the blend rules for the picture's own row loops.

#include <cstdint>

namespace Painter
{

// Source over with effective alpha a (0..255) and the colour's B, G and R.
inline void SourceOver(uint8_t* p, uint32_t colour, uint32_t a)
{
    if (a == 0)
        return;
    const int32_t sB = colour & 0xFF;
    const int32_t sG = (colour >> 8) & 0xFF;
    const int32_t sR = (colour >> 16) & 0xFF;
    const int32_t dA = p[3];
    if (dA == 0 || a == 255) {
        // An empty pixel takes the colour; a full alpha gives the colour with outA = 255.
        p[0] = static_cast<uint8_t>(sB);
        p[1] = static_cast<uint8_t>(sG);
        p[2] = static_cast<uint8_t>(sR);
        p[3] = static_cast<uint8_t>(a);
        return;
    }
    int32_t outA;
    int32_t w;
    if (dA == 255) {
        outA = 255;
        w = static_cast<int32_t>(a);
    } else {
        outA = static_cast<int32_t>(a) + ((255 - static_cast<int32_t>(a)) * dA + 127) / 255;
        w = static_cast<int32_t>(a) * 255 / outA;
    }
    // (s - d) is often negative: the division truncates toward zero, as plain / does.
    p[0] = static_cast<uint8_t>(p[0] + (sB - p[0]) * w / 255);
    p[1] = static_cast<uint8_t>(p[1] + (sG - p[1]) * w / 255);
    p[2] = static_cast<uint8_t>(p[2] + (sR - p[2]) * w / 255);
    p[3] = static_cast<uint8_t>(outA);
}

inline void DestinationOver(uint8_t* p, uint32_t colour)
{
    const uint32_t a = colour >> 24;
    const uint32_t dA = p[3];
    if (a == 0 || dA == 255)
        return;
    if (dA == 0) {
        p[0] = static_cast<uint8_t>(colour);
        p[1] = static_cast<uint8_t>(colour >> 8);
        p[2] = static_cast<uint8_t>(colour >> 16);
        p[3] = static_cast<uint8_t>(a);
        return;
    }
    const uint32_t c = (255 - dA) * a / 255;
    const uint32_t outA = dA + c;
    p[0] = static_cast<uint8_t>((p[0] * dA + (colour & 0xFF) * c) / outA);
    p[1] = static_cast<uint8_t>((p[1] * dA + ((colour >> 8) & 0xFF) * c) / outA);
    p[2] = static_cast<uint8_t>((p[2] * dA + ((colour >> 16) & 0xFF) * c) / outA);
    p[3] = static_cast<uint8_t>(outA);
}

}  // namespace Painter
