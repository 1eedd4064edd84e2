#include "filters/PosterizeFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cPosterizeFilter::Clone() const { return CloneOf(*this); }

void cPosterizeFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cPosterizeFilter::SetSampleParameters() { levels = 4; }

void cPosterizeFilter::SetDefaultParameters() { SetSampleParameters(); }

bool cPosterizeFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                             Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // Fewer than 2 levels would divide by zero (or by a negative count): the table stays the
    // identity and the pixels are copied.
    uint8_t table[256];
    const int64_t count = levels;
    for (int64_t i = 0; i < 256; ++i)
        table[i] = count < 2 ? static_cast<uint8_t>(i) : ClampByte((count * i) / 256 * 255 / (count - 1));
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughTable(destination, source, y, table); });
}

}  // namespace Quorvane
