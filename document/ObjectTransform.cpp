/*
 * Builds an object's placement matrix from pivot translation, scale, shear and an optional
 * rotation, multiplied in row-vector order, then adds the position.
 */
#include "document/ObjectTransform.h"

namespace Quorvane
{

cMatrix3 cObjectTransform::BuildMatrix() const
{
    cMatrix3 m(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, -pivotX, -pivotY, 1.0f);
    const cMatrix3 scale(scaleX, 0.0f, 0.0f, 0.0f, scaleY, 0.0f, 0.0f, 0.0f, 1.0f);
    m.Multiply(m, scale);
    const cMatrix3 shear(1.0f, shearY, 0.0f, shearX, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    m.Multiply(m, shear);
    if (angle != 0.0f) {
        cMatrix3 rotation;
        rotation.SetRotation(angle);
        m.Multiply(m, rotation);
    }
    // Added after all products, so the pivot lands exactly on (x, y).
    m.m[6] += static_cast<float>(x);
    m.m[7] += static_cast<float>(y);
    return m;
}

}  // namespace Quorvane
