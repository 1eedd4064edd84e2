/*
 * Turns the shadow and highlight colours into a 256-entry colour table on every Apply, then hands
 * it to the shared tone-map routine.
 */
#include "filters/DuotoneFilter.h"

#include "filters/ToneMap_p.h"

namespace Quorvane
{

cFilter* cDuotoneFilter::Clone() const { return CloneOf(*this); }

void cDuotoneFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cDuotoneFilter::SetSampleParameters() { SetDefaultParameters(); }

void cDuotoneFilter::SetDefaultParameters()
{
    highlightColor = 0xFFFEF23C;
    shadowColor = 0xFF3266B1;
}

void cDuotoneFilter::BuildTable()
{
    for (int32_t i = 0; i < 256; ++i) {
        uint32_t entry = 0;
        for (int32_t shift = 0; shift < 32; shift += 8) {
            const int32_t shadow = static_cast<int32_t>((shadowColor >> shift) & 0xFF);
            const int32_t high = static_cast<int32_t>((highlightColor >> shift) & 0xFF);
            // Every byte, alpha included, is blended on its own, and the division truncates toward
            // zero. For shadow 0 and highlight 255 at i = 255 this gives 255 × 255 / 256 = 254,
            // one short of the highlight.
            entry |= uint32_t(shadow + (high - shadow) * i / 256) << shift;
        }
        table[i] = entry;
    }
}

bool cDuotoneFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                           Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // Built here so that a change to either colour takes effect on the next Apply.
    BuildTable();
    return ApplyToneMap(destination, source, table, progress);
}

}  // namespace Quorvane
