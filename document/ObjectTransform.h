#pragma once
// The placement of one document object: a pivot in local coordinates that lands on (x, y) after
// scaling, shearing and turning.

#include "base/Matrix3.h"

#include <cstdint>

namespace Quorvane
{

class cObjectTransform
{
public:
    // The float constants the turning operations use.
    static constexpr float kHalfPi = 1.5707964f;
    static constexpr float kTwoPi = 6.2831855f;

    // The matrix of the placement (row vectors): translation by (-pivot), then scale, then
    // shear {1, shear y; shear x, 1}, then rotation by the angle (exactly 0: none); finally
    // (x, y) is added to the translation.
    cMatrix3 BuildMatrix() const;

    bool operator==(const cObjectTransform&) const = default;

    int32_t x = 0;
    int32_t y = 0;
    float angle = 0.0f;  // radians, kept in [0, 2π) by the turning operations
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};

}  // namespace Quorvane
