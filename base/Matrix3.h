#pragma once

#include "base/Rect.h"

// A 3x3 float matrix m0 .. m8, stored row by row. Points are row vectors multiplied from the
// left: x' = m0*x + m3*y + m6, y' = m1*x + m4*y + m7. The program builds only affine
// matrices (m2 = m5 = 0, m8 = 1). The product a x b applies a first, then b.
class cMatrix3 {
public:
    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    // The identity.
    constexpr cMatrix3() = default;
    constexpr cMatrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
        : m{m0, m1, m2, m3, m4, m5, m6, m7, m8}
    {
    }

    bool operator==(const cMatrix3&) const = default;

    // A rotation by angle radians: m0 = cos, m1 = sin, m3 = -sin, m4 = cos; exactly 0 gives
    // the exact identity.
    void SetRotation(float angle);

    // this = a x b. this may be a or b.
    void Multiply(const cMatrix3& a, const cMatrix3& b);

    // this = the inverse of source (adjugate divided by the determinant). False, this left
    // unchanged, when the determinant rounded to float is 0. source may be this.
    bool Invert(const cMatrix3& source);

    // The bounds of the rectangle's image: the four corners transformed in float, the
    // smallest and largest coordinates truncated toward zero (-0.7 gives 0).
    cRect TransformRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
};
