#include "filters/OpeningFilter.h"

#include "base/SlaveProgress.h"
#include "filters/MaximumFilter.h"
#include "filters/MinimumFilter.h"

#include <new>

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
    // The two runs announce their own rows through the slave, which widens this range.
    progress.Begin(0, 0);
    Pattern::cSlaveProgress slave(&progress);
    try {
        Painter::cPicture temporary(source);
        cMinimumFilter first;
        first.passes = passes;
        first.size = 3;
        if (!first.Apply(temporary, source, destinationRect, sourceRect, slave))
            return false;
        cMaximumFilter second;
        second.passes = passes;
        second.size = 3;
        return second.Apply(destination, temporary, destinationRect, sourceRect, slave);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
