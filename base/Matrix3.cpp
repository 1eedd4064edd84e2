/*
 * 3x3 float matrix operations stored row-major in m[9], with points treated as row vectors: a
 * point (x, y) maps to (x*m[0] + y*m[3] + m[6], x*m[1] + y*m[4] + m[7]), so the translation sits
 * in m[6] and m[7]. Multiply forms the row-by-column product a times b.
 */
#include "base/Matrix3.h"

#include <cmath>

#include "base/Geometry.h"

void cMatrix3::SetRotation(float angle)
{
    // A zero angle gives the default-constructed matrix, not the result of cos and sin.
    if (angle == 0.0f) {
        *this = cMatrix3();
        return;
    }
    // cos and sin in double rounded to float: the correctly rounded single-precision
    // values, the same with every C library.
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    // E.g. an angle of pi/2 gives c about 0 and s 1, which takes the point (1, 0) to about (0, 1).
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    *this = cMatrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

void cMatrix3::Multiply(const cMatrix3& a, const cMatrix3& b)
{
    // The results go to a temporary first, so a or b may be this matrix itself.
    float r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
    for (int k = 0; k < 9; ++k)
        m[k] = r[k];
}

bool cMatrix3::Invert(const cMatrix3& source)
{
    const float* s = source.m;
    // Cofactors, transposed into place (the adjugate).
    const float a0 = s[4] * s[8] - s[5] * s[7];
    const float a1 = s[2] * s[7] - s[1] * s[8];
    const float a2 = s[1] * s[5] - s[2] * s[4];
    const float a3 = s[5] * s[6] - s[3] * s[8];
    const float a4 = s[0] * s[8] - s[2] * s[6];
    const float a5 = s[2] * s[3] - s[0] * s[5];
    const float a6 = s[3] * s[7] - s[4] * s[6];
    const float a7 = s[1] * s[6] - s[0] * s[7];
    const float a8 = s[0] * s[4] - s[1] * s[3];
    // The determinant is expanded along the first row with the cofactors computed above.
    const float det = s[0] * a0 + s[1] * a3 + s[2] * a6;
    // Only an exact zero is refused; a nearly singular matrix still inverts.
    if (det == 0.0f)
        return false;
    *this = cMatrix3(a0 / det, a1 / det, a2 / det, a3 / det, a4 / det, a5 / det, a6 / det, a7 / det, a8 / det);
    return true;
}

cRect cMatrix3::TransformRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    const float xs[4] = {static_cast<float>(left), static_cast<float>(right), static_cast<float>(left),
                         static_cast<float>(right)};
    const float ys[4] = {static_cast<float>(top), static_cast<float>(top), static_cast<float>(bottom),
                         static_cast<float>(bottom)};
    // The bounds are the minimum and maximum of the four transformed corners, so a rotated
    // rectangle yields its axis-aligned bounding box; each bound is truncated toward zero, not
    // rounded outward.
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const float x = m[0] * xs[i] + m[3] * ys[i] + m[6];
        const float y = m[1] * xs[i] + m[4] * ys[i] + m[7];
        if (i == 0) {
            minX = maxX = x;
            minY = maxY = y;
            continue;
        }
        if (x < minX)
            minX = x;
        if (x > maxX)
            maxX = x;
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
    }
    return cRect(TruncToInt32(minX), TruncToInt32(minY), TruncToInt32(maxX), TruncToInt32(maxY));
}
