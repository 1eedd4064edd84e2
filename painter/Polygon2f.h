#pragma once
// A polyline or polygon of float points (target pixels, y growing downward): the result of
// flattening a contour, the input of the pen and of polygon filling.

#include "base/PointF.h"
#include "base/RectF.h"

#include <vector>

namespace Outline
{

class cPolygon2f
{
public:
    // The sum of the distances between consecutive points, each sqrt(dx^2 + dy^2) in single
    // precision; the closing edge of a closed polygon is not counted. 0 for fewer than two
    // points.
    float GetLength() const;
    // The smallest rectangle holding every point; {0, 0, 0, 0} when there is none.
    cRectF GetBounds() const;

    std::vector<cPointF> points;
    bool closed = false;
};

}  // namespace Outline
