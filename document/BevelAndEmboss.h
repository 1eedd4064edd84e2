#pragma once
// Bevel and emboss: shades the layer as if raised from (or pressed into) the surface. A map of
// surface normals is built near the edges of the alpha shape, optionally softened, lit from a
// direction, and the highlight and shadow colours are mixed into the pixels.

#include "document/Style.h"

#include <cstdint>
#include <vector>

class Style::cStyle::cBevelAndEmboss : public Style::cStyle::cItem
{
public:
    cBevelAndEmboss() = default;

    cItem* Clone() const override;
    // Kinds 1, 2 and 3 grow the input rectangle by size on every side; other kinds return it.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    // 0 inner bevel, 1 outer bevel, 2 emboss, 3 pillow emboss.
    int32_t kind = 0;
    // Reach of the bevel from the edge in pixels; used within 0..127.
    int32_t size = 10;
    // Radius of the normal-map smoothing; 0 (or less) none.
    int32_t soften = 2;
    // Strength in percent.
    int32_t depth = 50;
    // Inverts the shading (pressed instead of raised).
    bool directionDown = false;
    // Light direction in degrees.
    int32_t angle = 225;
    // Light elevation in degrees.
    int32_t altitude = 45;
    // Mixed in where the surface faces the light; its alpha is the highlight strength.
    uint32_t highlightColour = 0xFFFFFFFF;
    // Mixed in where it faces away; its alpha is the shadow strength.
    uint32_t shadowColour = 0xFF000000;

    // The size as used: clamped to 0..127, so that every kernel entry fits a signed byte.
    int32_t GetUsedSize() const;
    // The light vector (x, y, z), each scaled to length 127, for the angle and altitude.
    void GetLight(int32_t& x, int32_t& y, int32_t& z) const;

    // The normal map of the kind and size (clamped to 0..127) over the picture's alpha, one
    // 32-bit entry per pixel row by row: byte 0 the normal's z, byte 1 its y, byte 2 its x
    // (signed), byte 3 the distance to the edge pixel it came from; 0x7F0000FF where no edge
    // is within reach. Each pixel within reach holds the entry of the nearest edge pixel of the
    // other side (for the inside, pixels one beyond the picture count as edge pixels); between
    // equal distances the edge pixel first in row order wins.
    static void BuildNormalMap(std::vector<uint32_t>& map, const Painter::cPicture& picture, int32_t kind,
                               int32_t size);
};
