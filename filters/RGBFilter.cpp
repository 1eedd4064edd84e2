#include "filters/RGBFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cRGBFilter::Clone() const { return CloneOf(*this); }

void cRGBFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cRGBFilter::SetSampleParameters()
{
    sourceColor = 0xFFFFFFFF;
    destinationColor = 0xFF000000;
}

void cRGBFilter::SetDefaultParameters() { SetSampleParameters(); }

bool cRGBFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                       Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const uint32_t from = sourceColor, to = destinationColor;
    return SequentialRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [from, to](const uint8_t* s, uint8_t* d) {
            const uint8_t b = s[0], g = s[1], r = s[2], a = s[3];
            const uint32_t colour = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
            if (colour == from) {
                d[0] = static_cast<uint8_t>(to);
                d[1] = static_cast<uint8_t>(to >> 8);
                d[2] = static_cast<uint8_t>(to >> 16);
            } else {
                d[0] = b;
                d[1] = g;
                d[2] = r;
            }
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
