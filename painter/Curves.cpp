/*
 * Evaluates cubic Bezier and three-point parabola polynomials in expanded power form, and bounds
 * four points with a box.
 */
#include "painter/Curves.h"

#include <initializer_list>

namespace Painter
{

float CubicBezier(float a, float b, float c, float d, float t)
{
    const double A = a, B = b, C = c, D = d, T = t;
    const double c1 = 3.0 * (B - A);
    const double c2 = 3.0 * A - 6.0 * B + 3.0 * C;
    const double c3 = -A + 3.0 * B - 3.0 * C + D;
    // At T = 1 the three coefficients sum to D - A, so the result is D; at T = 0 it is A.
    return static_cast<float>(A + c1 * T + c2 * T * T + c3 * T * T * T);
}

cPointF CubicBezierPoint(const cPointF& p0, const cPointF& p1, const cPointF& p2, const cPointF& p3, float t)
{
    return cPointF(CubicBezier(p0.x, p1.x, p2.x, p3.x, t), CubicBezier(p0.y, p1.y, p2.y, p3.y, t));
}

float QuadraticThrough(float a, float b, float c, float t)
{
    const double A = a, B = b, C = c, T = t;
    // At T = 0.5 the terms give A + (2B - 1.5A - 0.5C) + (0.5A - B + 0.5C) = B.
    return static_cast<float>(A + (4.0 * B - 3.0 * A - C) * T + (2.0 * A - 4.0 * B + 2.0 * C) * T * T);
}

cRectF BoundingBox4(const cPointF& p0, const cPointF& p1, const cPointF& p2, const cPointF& p3)
{
    // Seeding the box with p0 avoids sentinel values.
    cRectF box(p0.x, p0.y, p0.x, p0.y);
    for (const cPointF* p : {&p1, &p2, &p3}) {
        if (p->x < box.left)
            box.left = p->x;
        if (p->x > box.right)
            box.right = p->x;
        if (p->y < box.top)
            box.top = p->y;
        if (p->y > box.bottom)
            box.bottom = p->y;
    }
    return box;
}

}  // namespace Painter
