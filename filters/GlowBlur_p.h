#pragma once
// Steps shared by the filters that combine a picture with its own Gaussian blur (unsharp mask,
// glow, advanced glow).

#include "base/Narrowing.h"
#include "base/SlaveProgress.h"
#include "filters/GaussianBlurFilter.h"
#include "filters/RowLoops.h"

#include <algorithm>

namespace Quorvane
{

// progress.Begin(height, 0), then the Gaussian blur of σ radius from source into blurred (created
// here, source's size) through a slave progress, which widens the range by the blur's 2 × height.
// False when the blur was cancelled. Throws bad_alloc when a picture cannot be allocated.
inline bool BlurBehind(Painter::cPicture& blurred, const Painter::cPicture& source, float radius,
                       const cRect& destinationRect, const cRect& sourceRect, Pattern::cProgress& progress)
{
    const int32_t width = source.GetWidth();
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    Pattern::cSlaveProgress slave(&progress);
    if (width > 0 && height > 0 && !blurred.Create32(width, height))
        return false;
    cGaussianBlurFilter blur;
    blur.radius = radius;
    blur.BuildKernel();
    return blur.Apply(blurred, source, destinationRect, sourceRect, slave);
}

// The input widened on every side by the blur's reach, 3 × trunc(radius).
inline cRect WidenByBlurReach(const cRect& input, float radius)
{
    const int64_t reach = int64_t(TruncateClamped(radius, 0, 32767)) * 3;
    return cRect(SaturateToInt32(input.left - reach), SaturateToInt32(input.top - reach),
                 SaturateToInt32(input.right + reach), SaturateToInt32(input.bottom + reach));
}

}  // namespace Quorvane
