/*
 * Sharpens through a spatial filter set up on each call, whose subtract and add flags cancel, so
 * each byte is just the clamped weighted window sum.
 */
#include "filters/SharpenEdgeFilter.h"

#include "filters/SpatialFilter.h"

namespace Quorvane
{

cFilter* cSharpenEdgeFilter::Clone() const { return CloneOf(*this); }

void cSharpenEdgeFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cSharpenEdgeFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                        cRect sourceRect, Pattern::cProgress& progress)
{
    static const int32_t kSharpen[9] = {0, -2, 0, -2, 18, -2, 0, -2, 0};
    cSpatialFilter engine;
    // The truncated weights sum to exactly 65536, so a flat area of 100 stays 100.
    engine.SetKernel(kSharpen, 10, true, true);
    return engine.Apply(destination, source, destinationRect, sourceRect, progress);
}

}  // namespace Quorvane
