#pragma once
// Twirl: inside a disc around (centerX, centerY) percent of the picture, whose radius is radius
// percent of the larger side, every pixel samples the point turned by angle degrees at the centre,
// the turn falling linearly to 0 at the radius. Pixels outside the disc stay; a radius of 0 pixels
// leaves every pixel, the centre's included.

#include "filters/TransformFilter.h"

namespace Quorvane
{

class cTwirlFilter : public cTransformFilter
{
public:
    // Radius of the affected disc in percent of the larger side.
    int32_t radius = 100;
    // Rotation at the centre in degrees.
    int32_t angle = 0;
    // Centre in percent of the width and of the height.
    int32_t centerX = 50;
    int32_t centerY = 50;

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Sample: radius 50, angle 50; defaults: radius 50, angle 10; both centre the disc.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The whole picture.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    void PrepareTransform() override;
    void MapPoint(int32_t x, int32_t y, float& fx, float& fy) override;
    bool MapsPointsAlone() const override { return true; }
};

}  // namespace Quorvane
