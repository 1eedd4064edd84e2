#pragma once

#include <cstdint>
#include <vector>

#include "base/PointF.h"

// A natural cubic spline through points sorted by increasing x (the curves adjustment's
// tone curves). Whoever changes the points empties secondDerivatives, which Evaluate
// rebuilds on its next call. All arithmetic is single precision.
class cSpline {
public:
    // 1: evaluation left of the first point gives its y, right of the last point the
    // last point's y; otherwise the end intervals are extrapolated.
    int32_t clamp = 0;
    std::vector<cPointF> points;
    // One per point once prepared; empty until then.
    std::vector<float> secondDerivatives;

    // Computes the second derivatives of the natural spline through the points.
    void Prepare();

    // The spline's value at x; prepares first when needed. A spline that cannot be
    // evaluated (fewer than two points, or two points whose x values would divide by
    // zero) gives the first point's y, or 0 without points.
    float Evaluate(float x);

private:
    bool IsDegenerate() const;
};
