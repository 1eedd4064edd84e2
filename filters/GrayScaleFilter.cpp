#include "filters/GrayScaleFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cGrayScaleFilter::Clone() const { return CloneOf(*this); }

void cGrayScaleFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cGrayScaleFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [](const uint8_t* s, uint8_t* d) {
            const uint32_t b = s[0], g = s[1], r = s[2];
            const uint8_t a = s[3];
            const uint8_t grey = static_cast<uint8_t>((19595 * r + 38470 * g + 7471 * b) >> 16);
            d[0] = grey;
            d[1] = grey;
            d[2] = grey;
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
