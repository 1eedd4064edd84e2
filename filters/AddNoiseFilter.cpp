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
    const bool one = monochrome != 0;
    // The two terms of (100 - amount) × c / 100 + n × amount / 100, each truncated on its own.
    uint8_t kept[256], added[255];
    for (int32_t c = 0; c < 256; ++c)
        kept[c] = static_cast<uint8_t>((100 - weight) * c / 100);
    for (int32_t n = 0; n < 255; ++n)
        added[n] = static_cast<uint8_t>(n * weight / 100);
    progress.Begin(height, 0);
    // The draws step a local copy of the generator, which goes back to the thread at the end.
    uint32_t state = 0;
    ThreadRandom::Seed(state);
    const bool done = RunSequentialRows(progress, height, [&](int32_t y) {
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
            const int32_t nr = ThreadRandom::Step(state) % 255;
            const int32_t ng = one ? nr : ThreadRandom::Step(state) % 255;
            const int32_t nb = one ? nr : ThreadRandom::Step(state) % 255;
            d[0] = static_cast<uint8_t>(kept[b] + added[nb]);
            d[1] = static_cast<uint8_t>(kept[g] + added[ng]);
            d[2] = static_cast<uint8_t>(kept[r] + added[nr]);
            d[3] = a;
        }
    });
    ThreadRandom::Seed(state);
    return done;
}

}  // namespace Quorvane
