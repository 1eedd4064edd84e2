/*
 * Builds a 256-entry lookup table from gamma on each Apply, keeps it in table and as bytes, then
 * maps every source row through the byte copy into the destination, rows split across
 * ParallelRowLoop.
 */
#include "filters/GammaFilter.h"

#include "filters/RowLoops.h"

#include <cmath>

namespace Quorvane
{

cFilter* cGammaFilter::Clone() const { return CloneOf(*this); }

void cGammaFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cGammaFilter::SetSampleParameters() { gamma = 0.9f; }

void cGammaFilter::SetDefaultParameters() { gamma = 1.0f; }

bool cGammaFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                         Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // A gamma that is not a positive finite number gives the identity table.
    const bool usable = gamma > 0.0f && std::isfinite(gamma);
    const float exponent = usable ? 1.0f / gamma : 1.0f;
    uint8_t bytes[256];
    for (int32_t i = 0; i < 256; ++i) {
        if (usable) {
            const float power = std::pow(static_cast<float>(i) / 255.0f, exponent);
            // Example with gamma 0.9: i = 128 gives (128/255)^1.111 ≈ 0.465, times 255 plus 0.5 ≈
            // 119.07, truncated to 119.
            table[i] = TruncateClamped(double(power) * 255.0 + 0.5, 0, 255);
        } else {
            table[i] = i;
        }
        // Both branches keep entries in 0..255, so narrowing to bytes loses nothing.
        bytes[i] = static_cast<uint8_t>(table[i]);
    }
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughTable(destination, source, y, bytes); });
}

}  // namespace Quorvane
