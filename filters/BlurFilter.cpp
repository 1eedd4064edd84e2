/*
 * Blurs by handing a fixed 3 × 3 kernel to a new convolution engine on each call.
 */
#include "filters/BlurFilter.h"

#include "base/Narrowing.h"
#include "filters/SpatialFilter.h"

#include <algorithm>
#include <cstdint>

namespace Quorvane
{

cFilter* cBlurFilter::Clone() const { return CloneOf(*this); }

void cBlurFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

cRect cBlurFilter::GetAffectedRect(const cRect& input, int32_t, int32_t) const
{
    // Widening in 64 bits and then saturating keeps an edge that sits at an int32 limit at that
    // limit instead of overflowing.
    return cRect(SaturateToInt32(int64_t(input.left) - 1), SaturateToInt32(int64_t(input.top) - 1),
                 SaturateToInt32(int64_t(input.right) + 1), SaturateToInt32(int64_t(input.bottom) + 1));
}

bool cBlurFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                        cRect sourceRect, Pattern::cProgress& progress)
{
    // The weights sum to 14, the divisor passed below.
    static const int32_t kBlur[9] = {1, 2, 1, 2, 2, 2, 1, 2, 1};
    cSpatialFilter engine;
    engine.SetKernel(kBlur, 14, false, false);
    return engine.Apply(destination, source, destinationRect, sourceRect, progress);
}

}  // namespace Quorvane
