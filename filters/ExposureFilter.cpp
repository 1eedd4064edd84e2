#include "filters/ExposureFilter.h"

#include "filters/RowLoops.h"

#include <cmath>

namespace Quorvane
{

cFilter* cExposureFilter::Clone() const { return CloneOf(*this); }

void cExposureFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cExposureFilter::SetSampleParameters() { exposure = 1.5f; }

void cExposureFilter::SetDefaultParameters() { exposure = 0.0f; }

bool cExposureFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                            Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // x in single precision; exp in double, rounded to single precision before 1 - ...; the
    // change is held to 0..255 (an infinite exposure at level 0 gives no number: no change) and
    // a NaN exposure compares neither above nor below 0, so it leaves the levels as they are.
    const float e = exposure;
    uint8_t bytes[256];
    for (int32_t i = 0; i < 256; ++i) {
        const float x = e * static_cast<float>(i) / 255.0f;
        int32_t value = i;
        if (e > 0.0f) {
            const float fall = 1.0f - static_cast<float>(std::exp(-double(x)));
            value = i + TruncateClamped(255.0f * fall, 0, 255);
        } else if (e < 0.0f) {
            const float fall = 1.0f - static_cast<float>(std::exp(double(x)));
            value = i - TruncateClamped(255.0f * fall, 0, 255);
        }
        table[i] = ClampByte(value);
        bytes[i] = static_cast<uint8_t>(table[i]);
    }
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughTable(destination, source, y, bytes); });
}

}  // namespace Quorvane
