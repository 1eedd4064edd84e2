/*
 * Solarizes by mapping colour bytes through a 256-entry table built on each call, with the rows
 * run through ParallelRowLoop.
 */
#include "filters/SolarizeFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cSolarizeFilter::Clone() const { return CloneOf(*this); }

void cSolarizeFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cSolarizeFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                            Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    uint8_t table[256];
    for (int32_t i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(i > 128 ? 255 - i : i);
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughTable(destination, source, y, table); });
}

}  // namespace Quorvane
