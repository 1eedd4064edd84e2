#include "filters/EdgeFilter.h"

#include "filters/Convolution_p.h"
#include "filters/RowLoops.h"

#include <cstring>
#include <new>
#include <vector>

namespace Quorvane
{

namespace
{

template <class Acc>
bool Detect(const cEdgeFilter& filter, Painter::cPicture& destination, const Painter::cPicture& source,
            Pattern::cProgress& progress)
{
    const int32_t width = source.GetWidth();
    Acc kx[9], ky[9];
    for (int32_t i = 0; i < 9; ++i) {
        kx[i] = filter.kernelX[i];
        ky[i] = filter.kernelY[i];
    }
    const int64_t offset = filter.offset;
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        std::vector<Acc> sums(8 * size_t(width));
        Acc* gx = sums.data();
        Acc* gy = gx + 4 * ptrdiff_t(width);
        WindowSums(source, y, 3, kx, gx);
        WindowSums(source, y, 3, ky, gy);
        const uint8_t* s = source.GetRow(y);
        uint8_t* d = destination.GetRow(y);
        for (ptrdiff_t x = 0; x < width; ++x) {
            uint8_t out[4];
            for (int32_t c = 0; c < 3; ++c) {
                const int64_t h = gx[4 * x + c], v = gy[4 * x + c];
                out[c] = ClampByte((h < 0 ? -h : h) + (v < 0 ? -v : v) + offset);
            }
            out[3] = s[4 * x + 3];
            std::memcpy(d + 4 * x, out, 4);
        }
    });
}

}  // namespace

cFilter* cEdgeFilter::Clone() const { return CloneOf(*this); }

void cEdgeFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

void cEdgeFilter::SetSampleParameters() { SetDefaultParameters(); }

void cEdgeFilter::SetDefaultParameters()
{
    offset = 5;
    spare = 1;
}

bool cEdgeFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                        Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    try {
        // The kernels are fields a job file may set to anything: 64-bit sums when 32 could overflow.
        if (SumsFitInt32(kernelX, 9) && SumsFitInt32(kernelY, 9))
            return Detect<int32_t>(*this, destination, source, progress);
        return Detect<int64_t>(*this, destination, source, progress);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
