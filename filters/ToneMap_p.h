#pragma once
// The kernel shared by the tritone, duotone and gradient-map filters: every pixel takes the
// colour of its grey level from a 256-entry table, laid over it with the pixel's own alpha as
// coverage.

#include "filters/RowLoops.h"
#include "painter/Blend.h"
#include "painter/Picture.h"

#include <cstdint>
#include <cstring>

namespace Quorvane
{

// The pixel s with table[(B + G + R) / 3] blended over it (BlendOver, coverage = the pixel's
// alpha), as 0xAARRGGBB.
inline uint32_t ToneMapPixel(const uint32_t table[256], const uint8_t* s)
{
    const uint32_t colour = table[(uint32_t(s[0]) + s[1] + s[2]) / 3];
    // The two common cases without the general blend: a fully opaque colour over an opaque pixel
    // simply takes the colour (both alphas 255: their AND is 255), and an effective alpha of 0
    // leaves the pixel.
    if (((colour >> 24) & s[3]) == 255)
        return colour | kAlphaMask;
    uint32_t word;
    std::memcpy(&word, s, sizeof word);
    if ((colour >> 24) * s[3] / 255 == 0)
        return word;
    uint8_t pixel[4] = {s[0], s[1], s[2], s[3]};
    Painter::BlendOver(pixel, colour, s[3]);
    std::memcpy(&word, pixel, sizeof word);
    return word;
}

// Runs the kernel over every row (parallel rows; each row reads and writes only its own pixels,
// so the destination may be the source).
inline bool ApplyToneMap(Painter::cPicture& destination, const Painter::cPicture& source, const uint32_t table[256],
                         Pattern::cProgress& progress)
{
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowToWords(destination, source, y, [table](const uint8_t* s) { return ToneMapPixel(table, s); });
    });
}

}  // namespace Quorvane
