#include "base/ViewMapping.h"

namespace {

// |c - origin| < 2^32 and |size| <= 2^31, so the product stays below 2^63, and quotient
// plus offset stays inside int64 as well: no step can overflow.
inline int32_t MapCoordinate(int32_t c, int32_t origin, int32_t size, int32_t destSize, int32_t destOrigin)
{
    const int64_t q = (int64_t(c) - origin) * destSize / size;
    return static_cast<int32_t>(q + destOrigin);
}

}  // namespace

cRect MapRectToView(const cViewMappingData& view, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return cRect(MapCoordinate(left, view.sourceX, view.sourceWidth, view.destWidth, view.destX),
                 MapCoordinate(top, view.sourceY, view.sourceHeight, view.destHeight, view.destY),
                 MapCoordinate(right, view.sourceX, view.sourceWidth, view.destWidth, view.destX),
                 MapCoordinate(bottom, view.sourceY, view.sourceHeight, view.destHeight, view.destY));
}
