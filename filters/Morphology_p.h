#pragma once
// Pieces shared by the rank and morphology filters: the luma of their brightness keys and the
// repeated 3 × 3 minimum and maximum passes.

#include "base/Progress.h"
#include "base/Rect.h"
#include "painter/Picture.h"

#include <cstdint>

namespace Quorvane::Morphology
{

// Y = ((66 R) >> 8) + ((129 G) >> 8) + ((25 B + 128) >> 8), in 0..218: each channel is shifted
// on its own, so the table holds one column per channel.
struct sLumaTable
{
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];

    sLumaTable()
    {
        for (int32_t v = 0; v < 256; ++v) {
            red[v] = static_cast<uint8_t>((66 * v) >> 8);
            green[v] = static_cast<uint8_t>((129 * v) >> 8);
            blue[v] = static_cast<uint8_t>((25 * v + 128) >> 8);
        }
    }

    // Y of the Bgra32 pixel at p.
    uint8_t operator()(const uint8_t* p) const { return static_cast<uint8_t>(blue[p[0]] + green[p[1]] + red[p[2]]); }
};

// Copies rows 0..height-1 and columns 0..width-1 of source into the same positions of
// destination (each with its own stride); nothing when they are the same pixels.
void CopyPixelRows(Painter::cPicture& destination, const Painter::cPicture& source);

// Erosion (maximum false) or dilation (maximum true) repeated passes times over 3 × 3
// neighbourhoods, keyed by alpha × Y: each pixel takes the first pixel in scan order of its
// in-picture neighbourhood with the smallest key (erosion) or with the greatest key above 0
// (dilation; the pixel itself when every key is 0). Begin(passes × height, held at the int32
// limit); the passes run one after another, each with its rows in parallel (a row reads only the
// previous pass's picture), each row polling cancellation and moving the position by one. A pass that changes no pixel ends the run (every later pass would repeat it)
// and moves the position to the end of the range. The destination is written only at the end,
// so it may be the source; when cancelled it is left untouched and the result is false.
bool RunExtremumPasses(Painter::cPicture& destination, const Painter::cPicture& source, int32_t passes, bool maximum,
                       Pattern::cProgress& progress);

// Opening (erosion first) or closing (dilation first): a 3 × 3 minimum filter and a 3 × 3 maximum filter of `passes`
// each, in that order or the other, through a temporary picture. Begin(0, 0); the two runs announce their own rows
// through a slave, which widens the range. False when cancelled or out of memory.
bool RunInTurn(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, int32_t passes, bool erodeFirst, Pattern::cProgress& progress);

}  // namespace Quorvane::Morphology
