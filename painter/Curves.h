#pragma once
// Curve evaluation and a four-point bounding box, shared by flattening, the pen and the
// affine kernels. Inputs and results are single precision; the arithmetic is done in double
// so that the result is the float nearest the exact value in nearly every case.

#include "base/PointF.h"
#include "base/RectF.h"

namespace Painter
{

// The cubic Bezier curve through P0 (t = 0) and P3 (t = 1) with the control points P1 and
// P2, per coordinate: P0 + 3(P1 - P0)t + (3P0 - 6P1 + 3P2)t^2 + (-P0 + 3P1 - 3P2 + P3)t^3.
cPointF CubicBezierPoint(const cPointF& p0, const cPointF& p1, const cPointF& p2, const cPointF& p3, float t);
// The same polynomial on one coordinate.
float CubicBezier(float a, float b, float c, float d, float t);
// The parabola through a at t = 0, b at t = 0.5 and c at t = 1:
// a + (4b - 3a - c)t + (2a - 4b + 2c)t^2.
float QuadraticThrough(float a, float b, float c, float t);
// {min x, min y, max x, max y} of the four points.
cRectF BoundingBox4(const cPointF& p0, const cPointF& p1, const cPointF& p2, const cPointF& p3);

}  // namespace Painter
