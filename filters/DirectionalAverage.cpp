/*
 * Copies each source row into the destination, four bytes per pixel across the source width, one
 * row per call of the parallel row loop.
 */
#include "filters/DirectionalAverage_p.h"

#include <cstring>

namespace Quorvane
{
namespace DirectionalAverage
{

bool CopyRows(Painter::cPicture& destination, const Painter::cPicture& source, Pattern::cProgress& progress)
{
    const size_t bytes = 4 * size_t(source.GetWidth());
    return ParallelRowLoop(progress, source.GetHeight(), [&](int32_t y) {
        if (bytes > 0)
            std::memcpy(destination.GetRow(y), source.GetRow(y), bytes);
    });
}

}  // namespace DirectionalAverage
}  // namespace Quorvane
