#include "filters/DesaturateFilter.h"

#include "filters/RowLoops.h"

#include <algorithm>

namespace Quorvane
{

cFilter* cDesaturateFilter::Clone() const { return CloneOf(*this); }

void cDesaturateFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cDesaturateFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                              Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return SequentialRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        // The HSV round trip with the saturation set to 0 gives V = max(R, G, B) in all three
        // channels exactly (ToRGB scales V by (15300 - k * 0) / 15300), so the grey is taken
        // directly instead of converting every pixel twice.
        MapRowPixels(destination, source, y, [](const uint8_t* s, uint8_t* d) {
            const uint8_t grey = std::max({s[0], s[1], s[2]});
            const uint8_t a = s[3];
            d[0] = grey;
            d[1] = grey;
            d[2] = grey;
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
