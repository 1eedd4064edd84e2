/*
 * Erosion filter: the presets set passes and size, and Apply checks the pictures, then runs the
 * shared 3 × 3 minimum passes (maximum false) over the whole picture, ignoring both rectangles and
 * size.
 */
#include "filters/MinimumFilter.h"

#include "filters/Morphology_p.h"

namespace Quorvane
{

cFilter* cMinimumFilter::Clone() const { return CloneOf(*this); }

void cMinimumFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMinimumFilter::SetSampleParameters()
{
    passes = 1;
    size = 9;
}

void cMinimumFilter::SetDefaultParameters()
{
    passes = 1;
    size = 3;
}

bool cMinimumFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return Morphology::RunExtremumPasses(destination, source, passes, false, progress);
}

}  // namespace Quorvane
