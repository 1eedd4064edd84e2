#pragma once
// Pinch: inside a disc around (centerX, centerY) percent of the picture, whose radius is radius
// percent of the smaller side, every pixel samples along its direction from the centre at a
// distance scaled by sin(t × pi / 2)^(-amount / 100), t being its distance over the radius, and
// the sampled point is turned by angle degrees weighted by (1 - t)^2. Pixels outside the disc and
// the one exactly on the centre stay.

#include "filters/TransformFilter.h"

namespace Quorvane
{

class cPinchFilter : public cTransformFilter
{
public:
    // Radius of the affected disc in percent of the smaller side.
    int32_t radius = 100;
    // Rotation at the centre in degrees.
    int32_t angle = 0;
    // Strength in percent; positive values pull the picture towards the centre's surroundings.
    int32_t amount = 0;
    // Centre in percent of the width and of the height.
    int32_t centerX = 50;
    int32_t centerY = 50;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: radius 50, angle 0, amount 50; the centre is kept.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The whole picture.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    void PrepareTransform() override;
    void MapPoint(int32_t x, int32_t y, float& fx, float& fy) override;
    bool MapsPointsAlone() const override { return true; }
};

}  // namespace Quorvane
