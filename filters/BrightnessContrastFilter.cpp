#include "filters/BrightnessContrastFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cBrightnessContrastFilter::Clone() const { return CloneOf(*this); }

void cBrightnessContrastFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cBrightnessContrastFilter::SetSampleParameters()
{
    brightness = 60;
    contrast = 30;
}

void cBrightnessContrastFilter::SetDefaultParameters()
{
    brightness = 0;
    contrast = 0;
}

bool cBrightnessContrastFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                      Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The slope is computed in double and kept in single precision; the offset and c - 128 are
    // single-precision numbers, the product and sum double. Every level goes through the same
    // formula once, into a table. The offset is formed in 64 bits so that any brightness is safe.
    const float slope = static_cast<float>((contrast * 2.56 + 256.0) * (1.0 / 256.0));
    const float offset = static_cast<float>(int64_t(brightness) + 128);
    uint8_t table[256];
    for (int32_t c = 0; c < 256; ++c) {
        const double v = double(offset) + double(slope) * double(static_cast<float>(c - 128));
        table[c] = static_cast<uint8_t>(TruncateClamped(v, 0, 255));
    }
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughTable(destination, source, y, table); });
}

}  // namespace Quorvane
