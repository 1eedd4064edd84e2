/*
 * Apply returns false when CanFilter rejects the pictures. Otherwise it passes both rects and the
 * pass count to Morphology::RunInTurn and returns that call's result.
 */
#include "filters/ClosingFilter.h"

#include "filters/Morphology_p.h"

namespace Quorvane
{

cFilter* cClosingFilter::Clone() const { return CloneOf(*this); }

void cClosingFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cClosingFilter::SetSampleParameters() { passes = 1; }

void cClosingFilter::SetDefaultParameters() { passes = 1; }

bool cClosingFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                           cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The passes value is forwarded as it stands.
    return Morphology::RunInTurn(destination, source, destinationRect, sourceRect, passes, false, progress);
}

}  // namespace Quorvane
