#include "filters/SepiaFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cSepiaFilter::Clone() const { return CloneOf(*this); }

void cSepiaFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cSepiaFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                         Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return SequentialRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowPixels(destination, source, y, [](const uint8_t* s, uint8_t* d) {
            const double b = s[0], g = s[1], r = s[2];
            const uint8_t a = s[3];
            // The sums are at most 1.351 * 255, so the truncation stays in range before the clamp.
            const int32_t r2 = static_cast<int32_t>(0.393 * r + 0.769 * g + 0.189 * b);
            const int32_t g2 = static_cast<int32_t>(0.349 * r + 0.686 * g + 0.168 * b);
            const int32_t b2 = static_cast<int32_t>(0.272 * r + 0.534 * g + 0.131 * b);
            d[0] = ClampByte(b2);
            d[1] = ClampByte(g2);
            d[2] = ClampByte(r2);
            d[3] = a;
        });
    });
}

}  // namespace Quorvane
