#include "filters/InvertFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cInvertFilter::Clone() const { return CloneOf(*this); }

void cInvertFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cInvertFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                          Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return SequentialRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [](const uint8_t* s, uint8_t* d) {
            const uint8_t b = s[0], g = s[1], r = s[2], a = s[3];
            d[0] = static_cast<uint8_t>(255 - b);
            d[1] = static_cast<uint8_t>(255 - g);
            d[2] = static_cast<uint8_t>(255 - r);
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
