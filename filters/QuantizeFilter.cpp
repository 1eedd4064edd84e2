/*
 * Apply builds four 256-entry tables from the mask, one per pixel byte, and then maps each row's
 * pixels through them.
 */
#include "filters/QuantizeFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cQuantizeFilter::Clone() const { return CloneOf(*this); }

void cQuantizeFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cQuantizeFilter::GetClassFlag() const { return true; }

void cQuantizeFilter::SetSampleParameters() { mask = 0xFF808080; }

void cQuantizeFilter::SetDefaultParameters() { mask = 0xFFFFFFFF; }

bool cQuantizeFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                            Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // One table per byte of the pixel (B, G, R, A): the masked value stretched by its mask byte.
    uint8_t tables[4][256];
    for (int32_t channel = 0; channel < 4; ++channel) {
        // Channel 0 is the lowest byte, blue, and channel 3 is alpha.
        const uint32_t m = (mask >> (8 * channel)) & 0xFF;
        for (uint32_t v = 0; v < 256; ++v)
            tables[channel][v] = m == 0 ? 0 : static_cast<uint8_t>((v & m) * 255 / m);
    }
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [&tables](const uint8_t* s, uint8_t* d) {
            // All four bytes are read before any is written, so d may point at the same pixel as
            // s.
            const uint8_t b = tables[0][s[0]], g = tables[1][s[1]], r = tables[2][s[2]], a = tables[3][s[3]];
            d[0] = b;
            d[1] = g;
            d[2] = r;
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
