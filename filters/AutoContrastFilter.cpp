#include "filters/AutoContrastFilter.h"

#include "filters/AutoStretch_p.h"

namespace Quorvane
{

cFilter* cAutoContrastFilter::Clone() const { return CloneOf(*this); }

void cAutoContrastFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cAutoContrastFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                                Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    const sStretchMeasure measure = MeasureStretch(source);
    // The channel with the smallest scale: red against green first, then the winner against
    // blue, each taken only when strictly smaller. A channel without a scale takes no part.
    const sChannelRange* chosen = nullptr;
    for (const sChannelRange& range : measure.ranges)
        if (range.valid && (!chosen || range.scale < chosen->scale))
            chosen = &range;
    uint8_t table[256];
    if (chosen && NeedsStretch(*chosen, measure.clip))
        BuildStretchTable(*chosen, table);
    else
        BuildIdentityTable(table);
    return ParallelRowPass(progress, height, [&](int32_t y) { MapRowThroughTable(destination, source, y, table); });
}

}  // namespace Quorvane
