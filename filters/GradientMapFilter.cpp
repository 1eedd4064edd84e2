/*
 * Apply refills the 256-entry table from the gradient every time and passes it to the shared
 * tone-map step.
 */
#include "filters/GradientMapFilter.h"

#include "filters/ToneMap_p.h"

#include <new>

namespace Quorvane
{

cGradientMapFilter::cGradientMapFilter() : table(256, 0)
{
    Painter::cGradation::cColorStop black, white;
    black.position = 0;
    black.colour = 0x000000;
    white.position = 255;
    white.colour = 0xFFFFFF;
    gradient.colorStops = {black, white};
}

cFilter* cGradientMapFilter::Clone() const { return CloneOf(*this); }

void cGradientMapFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cGradientMapFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                               Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    try {
        // Restores exactly 256 entries, whatever size Assign or a caller left, before BuildTable
        // writes 256 colours into it. A failed allocation returns false.
        table.assign(256, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    gradient.BuildTable(table.data(), 256);
    return ApplyToneMap(destination, source, table.data(), progress);
}

}  // namespace Quorvane
