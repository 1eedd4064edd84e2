/*
 * Computes and evaluates a natural cubic spline. Prepare solves the tridiagonal system for the
 * second derivatives, with zero at both ends. Evaluate bisects to the interval around x and blends
 * its two end values with those derivatives. IsDegenerate keeps both away from fewer than two
 * points and from zero x differences.
 */
#include "base/Spline.h"

#include <cstddef>

bool cSpline::IsDegenerate() const
{
    const std::size_t n = points.size();
    if (n < 2)
        return true;
    // Exactly the differences that Prepare and Evaluate divide by.
    for (std::size_t i = 1; i < n; ++i)
        if (points[i].x - points[i - 1].x == 0.0f)
            return true;
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (points[i + 1].x - points[i - 1].x == 0.0f)
            return true;
    return false;
}

void cSpline::Prepare()
{
    const std::size_t n = points.size();
    // Zeroing first means even a degenerate spline holds one derivative per point, which satisfies
    // Evaluate's size check.
    secondDerivatives.assign(n, 0.0f);
    if (IsDegenerate())
        return;

    std::vector<float> u(n, 0.0f);
    std::vector<float>& y2 = secondDerivatives;
    const cPointF* p = points.data();
    // Forward sweep of the tridiagonal elimination: y2 temporarily holds the elimination factors,
    // and u holds the reduced right-hand side.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float sig = (p[i].x - p[i - 1].x) / (p[i + 1].x - p[i - 1].x);
        const float q = sig * y2[i - 1] + 2.0f;
        y2[i] = (sig - 1.0f) / q;
        const float slopes = (p[i + 1].y - p[i].y) / (p[i + 1].x - p[i].x) - (p[i].y - p[i - 1].y) / (p[i].x - p[i - 1].x);
        u[i] = (6.0f * slopes / (p[i + 1].x - p[i - 1].x) - sig * u[i - 1]) / q;
    }
    // Natural end condition: the last second derivative is zero.
    y2[n - 1] = 0.0f;
    // Back-substitution for k = n-2 down to 0, written so the unsigned index never wraps. y2[0]
    // ends at 0 because both y2[0] and u[0] are 0.
    for (std::size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

float cSpline::Evaluate(float x)
{
    // A cache whose size does not match the points (points changed without emptying it)
    // is rebuilt rather than read out of bounds.
    if (secondDerivatives.size() != points.size())
        Prepare();
    if (points.empty())
        return 0.0f;
    if (IsDegenerate())
        return points[0].y;

    const std::size_t n = points.size();
    const cPointF* p = points.data();
    if (clamp == 1) {
        if (x < p[0].x)
            return p[0].y;
        if (x > p[n - 1].x)
            return p[n - 1].y;
    }

    // Bisection leaves lo and hi adjacent with p[lo].x <= x < p[hi].x inside the range. Outside
    // it, the end interval is kept, so unclamped values extrapolate that interval's cubic.
    std::size_t lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (hi + lo) / 2;
        if (x < p[mid].x)
            hi = mid;
        else
            lo = mid;
    }

    const float* y2 = secondDerivatives.data();
    const float h = p[hi].x - p[lo].x;
    const float a = (p[hi].x - x) / h;
    const float b = (x - p[lo].x) / h;
    // At x = p[lo].x, a is 1 and b is 0, both cubic terms vanish, and the result is exactly
    // p[lo].y.
    return a * p[lo].y + b * p[hi].y + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * (h * h) / 6.0f;
}
