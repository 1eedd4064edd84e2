/*
 * Maximum filter: the presets set the pass count and size, and Apply hands the whole picture to
 * the shared extremum passes of Morphology.
 */
#include "filters/MaximumFilter.h"

#include "filters/Morphology_p.h"

namespace Quorvane
{

cFilter* cMaximumFilter::Clone() const { return CloneOf(*this); }

void cMaximumFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cMaximumFilter::SetSampleParameters()
{
    passes = 1;
    size = 9;
}

void cMaximumFilter::SetDefaultParameters()
{
    passes = 1;
    size = 3;
}

bool cMaximumFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // Their boolean result is returned as it stands; a pair CanFilter rejects returns false first.
    return Morphology::RunExtremumPasses(destination, source, passes, true, progress);
}

}  // namespace Quorvane
