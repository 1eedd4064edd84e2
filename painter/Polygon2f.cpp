/*
 * Measures a polygon from its points: GetLength sums the segment lengths in order, and GetBounds
 * scans every point for the extremes. Neither reads closed.
 */
#include "painter/Polygon2f.h"

#include "base/Geometry.h"

#include <cstddef>

namespace Outline
{

float cPolygon2f::GetLength() const
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x;
        const float dy = points[i].y - points[i - 1].y;
        length += SqrtF(dx * dx + dy * dy);
    }
    return length;
}

cRectF cPolygon2f::GetBounds() const
{
    if (points.empty())
        return cRectF();
    // Starting from the first point rather than from {0, 0, 0, 0} keeps the origin out of the box;
    // a single point gives a box of zero size.
    cRectF box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const cPointF& p : points) {
        if (p.x < box.left)
            box.left = p.x;
        if (p.x > box.right)
            box.right = p.x;
        if (p.y < box.top)
            box.top = p.y;
        if (p.y > box.bottom)
            box.bottom = p.y;
    }
    return box;
}

}  // namespace Outline
