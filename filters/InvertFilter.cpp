#include "filters/InvertFilter.h"

#include "filters/RowLoops.h"

namespace Quorvane
{

cFilter* cInvertFilter::Clone() const { return CloneOf(*this); }

void cInvertFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cInvertFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                          Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    // 255 - v of a byte is v with every bit flipped: B, G and R flip, A stays.
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        MapRowWordBlocks(destination, source, y, [](uint32_t p) { return p ^ ~kAlphaMask; });
    });
}

}  // namespace Quorvane
