/*
 * Outlining filter: Apply erodes a copy of the source with the minimum filter, then writes each
 * colour channel as the source value minus the eroded one, floored at 0, keeping the source alpha.
 * The erosion reports through a slave progress and the difference pass through the main range of
 * source rows.
 */
#include "filters/OutliningFilter.h"

#include "base/SlaveProgress.h"
#include "filters/MinimumFilter.h"
#include "filters/RowLoops.h"

#include <new>

namespace Quorvane
{

cFilter* cOutliningFilter::Clone() const { return CloneOf(*this); }

void cOutliningFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cOutliningFilter::SetSampleParameters() { passes = 1; }

void cOutliningFilter::SetDefaultParameters() { passes = 1; }

bool cOutliningFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                             cRect sourceRect, Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // The output rows here, the erosion's rows through the slave.
    progress.Begin(source.GetHeight(), 0);
    Pattern::cSlaveProgress slave(&progress);
    try {
        Painter::cPicture eroded(source);
        cMinimumFilter minimum;
        minimum.passes = passes;
        minimum.size = 3;
        if (!minimum.Apply(eroded, source, destinationRect, sourceRect, slave))
            return false;
        // Each pixel is read whole before it is written, so the destination may be the source.
        return ParallelRowPass(progress, source.GetHeight(), [&](int32_t y) {
            const uint8_t* e = eroded.GetRow(y);
            MapRowPixels(destination, source, y, [&e](const uint8_t* s, uint8_t* d) {
                const uint8_t alpha = s[3];
                for (int32_t c = 0; c < 3; ++c)
                    d[c] = static_cast<uint8_t>(s[c] > e[c] ? s[c] - e[c] : 0);
                d[3] = alpha;
                e += 4;
            });
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
