#include "base/ViewMapping.h"

namespace {

// |c - origin| < 2^32 and |size| <= 2^31, so the product stays below 2^63, and quotient
// plus offset stays inside int64 as well: no step can overflow. divisor is never 0 here.
inline int32_t MapCoordinate(int32_t c, int32_t origin, int32_t size, int32_t divisor, int32_t offset)
{
    const int64_t q = (int64_t(c) - origin) * size / divisor;
    return static_cast<int32_t>(q + offset);
}

// One rectangle from the `from` side of a mapping to its `to` side (each an origin and a size per axis); the empty
// rectangle when a size of the `from` side, the divisor, is 0.
cRect MapRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t fromX, int32_t fromY,
              int32_t fromWidth, int32_t fromHeight, int32_t toX, int32_t toY, int32_t toWidth, int32_t toHeight)
{
    if (fromWidth == 0 || fromHeight == 0)
        return cRect();
    return cRect(MapCoordinate(left, fromX, toWidth, fromWidth, toX), MapCoordinate(top, fromY, toHeight, fromHeight, toY),
                 MapCoordinate(right, fromX, toWidth, fromWidth, toX),
                 MapCoordinate(bottom, fromY, toHeight, fromHeight, toY));
}

}  // namespace

cRect MapRectToView(const cViewMappingData& view, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return MapRect(left, top, right, bottom, view.sourceX, view.sourceY, view.sourceWidth, view.sourceHeight,
                   view.destX, view.destY, view.destWidth, view.destHeight);
}

cRect MapRectFromView(const cViewMappingData& view, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return MapRect(left, top, right, bottom, view.destX, view.destY, view.destWidth, view.destHeight, view.sourceX,
                   view.sourceY, view.sourceWidth, view.sourceHeight);
}
