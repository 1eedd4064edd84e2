/*
 * Fills coverage spans with one colour composited over a two-colour checkerboard, blending each
 * covered pixel with source-over weighted by its coverage.
 */
#include "painter/ColorOnGridFill.h"

#include "painter/Blend.h"
#include "painter/Blend_p.h"
#include "painter/Picture.h"

namespace Painter
{

namespace
{

// The fill colour composited onto a copy of a grid colour.
uint32_t OverGrid(uint32_t grid, uint32_t colour)
{
    // Unpacked low byte first and repacked the same way, so the round trip keeps the 0xAARRGGBB
    // layout.
    uint8_t pixel[4] = {uint8_t(grid), uint8_t(grid >> 8), uint8_t(grid >> 16), uint8_t(grid >> 24)};
    BlendColorOver(pixel, colour);
    return uint32_t(pixel[0]) | (uint32_t(pixel[1]) << 8) | (uint32_t(pixel[2]) << 16) | (uint32_t(pixel[3]) << 24);
}

}  // namespace

void cColorOnGridFill::FillSpans(int32_t count, const cSpan* spans)
{
    cPicture* picture = target.picture;
    if (picture == nullptr || picture->IsEmpty())
        return;
    const int32_t cw = cellWidth > 0 ? cellWidth : 1;
    const int32_t ch = cellHeight > 0 ? cellHeight : 1;
    // Both cell results stay fixed for the whole call, so they are composited once here rather
    // than per pixel.
    const uint32_t even = OverGrid(evenColour, colour);
    const uint32_t odd = OverGrid(oddColour, colour);
    for (int32_t n = 0; n < count; ++n) {
        const cSpan& span = spans[n];
        int32_t x0, x1;
        if (span.coverage == 0 || !ClipSpan(span, picture->GetWidth(), picture->GetHeight(), x0, x1))
            continue;
        const int32_t rowCell = span.y / ch;
        uint8_t* p = picture->GetPixel(x0, span.y);
        for (int32_t x = x0; x < x1; ++x, p += 4) {
            // With 8-pixel cells, x 10 on row 3 gives cell 1 XOR 0 = 1, which selects the odd
            // colour.
            const uint32_t c = ((x / cw) ^ rowCell) & 1 ? odd : even;
            // The weight is the composed alpha scaled by coverage: alpha 255 at coverage 128 gives
            // 128.
            SourceOver(p, c, (c >> 24) * span.coverage / 255);
        }
    }
}

}  // namespace Painter
