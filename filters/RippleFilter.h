#pragma once
// Ripple: waves of 5 pixels' amplitude and 32 pixels' wavelength; each column moves up and down
// with the sine of its x and each row sideways with the sine of its y. No parameters.

#include "filters/TransformFilter.h"

#include <vector>

namespace Quorvane
{

class cRippleFilter : public cTransformFilter
{
public:
    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    void PrepareTransform() override;
    // (x + 5 sin(2 pi y / 32), y + 5 sin(2 pi x / 32)).
    void MapPoint(int32_t x, int32_t y, float& fx, float& fy) override;
    bool MapsPointsAlone() const override { return true; }

private:
    // 5 sin(2 pi i / 32) for the columns and the rows of the bounds, built by PrepareTransform:
    // each value is needed once per row or once per column, not once per pixel.
    std::vector<double> m_columnWaves;
    std::vector<double> m_rowWaves;
};

}  // namespace Quorvane
