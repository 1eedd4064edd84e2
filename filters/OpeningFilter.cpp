/*
 * Opening filter: after the picture check, Apply hands the rectangles and passes to RunInTurn with
 * erosion first, so a minimum run and then a maximum run of the same pass count go through a
 * temporary picture.
 */
#include "filters/OpeningFilter.h"

#include "filters/Morphology_p.h"

namespace Quorvane
{

cFilter* cOpeningFilter::Clone() const { return CloneOf(*this); }

void cOpeningFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cOpeningFilter::SetSampleParameters() { passes = 1; }

void cOpeningFilter::SetDefaultParameters() { passes = 1; }

bool cOpeningFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                           cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    return Morphology::RunInTurn(destination, source, destinationRect, sourceRect, passes, true, progress);
}

}  // namespace Quorvane
