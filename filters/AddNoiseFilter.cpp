#include "filters/AddNoiseFilter.h"

#include "filters/RowLoops.h"
#include "filters/ThreadRandom.h"

#include <algorithm>

namespace Quorvane
{

cFilter* cAddNoiseFilter::Clone() const { return CloneOf(*this); }

void cAddNoiseFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cAddNoiseFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                            Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    const int32_t weight = std::clamp(amount, 0, 100);
    const int32_t keep = 100 - weight;
    const bool one = monochrome != 0;
    progress.Begin(height, 0);
    ThreadRandom::Seed(0);
    return RunSequentialRows(progress, height, [&](int32_t y) {
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = destination.GetRow(y);
        for (int32_t x = 0; x < width; ++x, s += 4, d += 4) {
            const uint8_t b = s[0], g = s[1], r = s[2], a = s[3];
            if (a == 0) {
                d[0] = b;
                d[1] = g;
                d[2] = r;
                d[3] = a;
                continue;
            }
            // Red is drawn first, then green, then blue.
            const int32_t nr = ThreadRandom::Next() % 255;
            const int32_t ng = one ? nr : ThreadRandom::Next() % 255;
            const int32_t nb = one ? nr : ThreadRandom::Next() % 255;
            d[2] = static_cast<uint8_t>(keep * r / 100 + nr * weight / 100);
            d[1] = static_cast<uint8_t>(keep * g / 100 + ng * weight / 100);
            d[0] = static_cast<uint8_t>(keep * b / 100 + nb * weight / 100);
            d[3] = a;
        }
    });
}

}  // namespace Quorvane
