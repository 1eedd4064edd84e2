/*
 * Stretches each colour channel of the source by its own measured range through per-channel lookup
 * tables, then maps every row in parallel, leaving alpha as it is.
 */
#include "filters/AutoLevelFilter.h"

#include "filters/AutoStretch_p.h"

namespace Quorvane
{

cFilter* cAutoLevelFilter::Clone() const { return CloneOf(*this); }

void cAutoLevelFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cAutoLevelFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    const int32_t height = source.GetHeight();
    progress.Begin(height, 0);
    const sStretchMeasure measure = MeasureStretch(source);
    // Tables in pixel order B, G, R; a channel that needs no stretch keeps its values.
    uint8_t tables[3][256];
    for (int32_t c = 0; c < 3; ++c) {
        // The ranges run R, G, B but the tables run B, G, R, so tables[0], the blue byte, takes
        // ranges[2].
        const sChannelRange& range = measure.ranges[2 - c];
        // A range whose high equals its low is not valid and never needs a stretch, so its channel
        // keeps the identity table.
        if (NeedsStretch(range, measure.clip))
            BuildStretchTable(range, tables[c]);
        else
            BuildIdentityTable(tables[c]);
    }
    return ParallelRowPass(progress, height, [&](int32_t y) {
        MapRowToWords(destination, source, y,
                      [&tables](const uint8_t* s) { return LookUpChannels(tables[0], tables[1], tables[2], s); });
    });
}

}  // namespace Quorvane
